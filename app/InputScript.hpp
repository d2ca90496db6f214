#pragma once
// A script of timed pointer events for a run (--input FILE): one event a line, "SECONDS down|move|up X Y", the
// seconds counted in unscaled time from the first scene's start, X and Y in world units. Empty lines and lines
// starting with '#' are skipped; the times must not go backwards. Each event is turned into a screen position by
// the main camera of the moment and injected as a real pointer event, so it takes the player's way (the play
// area, aiming, release, buttons).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/system/Input.hpp"

namespace spearstand {

class InputScript {
  public:
    struct Event {
        double seconds = 0.0;
        engine::Input::EventType type = engine::Input::EventType::Down;
        engine::Vector2 world;
    };

    /// The script in `text`, or nothing with one line naming the faulty line (its number and content) in `error`.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    /// The same for a file; an unreadable file is an error too.
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

    /// Injects every event due by `secondsSinceStart` that was not injected yet. Events need a main camera; while
    /// there is none they wait.
    void InjectDue(double secondsSinceStart);

    const std::vector<Event>& events() const { return events_; }
    std::size_t injected() const { return next_; }

  private:
    std::vector<Event> events_;
    std::size_t next_ = 0;
};

}  // namespace spearstand
