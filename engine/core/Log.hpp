#pragma once
// Diagnostic lines: printed to standard error and kept by any active capture so tests can assert them.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes one plain line to standard error and to every active LogCapture.
void Log(std::string_view line);

/// While alive, collects every logged line (tests read them back). Captures nest.
class LogCapture {
  public:
    /// quiet: keep the lines off standard error while capturing.
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view line) const;
    /// How many captured lines equal `line` exactly.
    int Count(std::string_view line) const;
    void Clear() { lines_.clear(); }

  private:
    friend void Log(std::string_view line);
    std::vector<std::string> lines_;
    bool quiet_;
    LogCapture* outer_;
};

}  // namespace engine
