#pragma once
// Reads one authored JSON file field by field for the content loaders. Every problem is collected as a
// ContentError naming the file, the field path ("LIST_ENEMY[3].eArcherMoveStyle") and what was expected, so a
// loader reports all it found, not only the first; a read that fails leaves its output untouched and the loader
// goes on with the next field. Key-by-key reads of one object go through JsonObject (JsonObject.hpp).
//
// The document itself is refused, with one error, when it is larger than kMaxDocumentBytes, is not UTF-8, ends
// early (a truncated file), nests deeper than kMaxDepth or is not JSON.

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/system/ContentError.hpp"

namespace engine {

using Json = nlohmann::json;

class JsonObject;

/// Whether a field must be there. An optional field that is absent is no error and leaves the output as it was.
enum class Presence { Required, Optional };
/// Whether a string field may be "".
enum class Emptiness { NotEmpty, MayBeEmpty };

/// Inclusive integer bounds.
struct IntRange {
    long long min = -2147483648LL;
    long long max = 2147483647LL;
};

/// Inclusive bounds, or exclusive at the bottom when aboveMin (a length or a mass that must be positive). Numbers
/// must be finite in any case.
struct NumberRange {
    double min = -1e9;
    double max = 1e9;
    bool aboveMin = false;
};

/// One name of an enumeration as the files spell it.
template <class E>
struct NamedValue {
    std::string_view name;
    E value;
};

class JsonReader {
  public:
    static constexpr std::size_t kMaxDocumentBytes = 4u << 20;
    static constexpr int kMaxDepth = 64;
    /// The longest array a read accepts unless the caller gives its own cap.
    static constexpr std::size_t kDefaultMaxArray = 1024;

    /// `file` names the file in every error.
    explicit JsonReader(std::string file);

    const std::string& file() const { return file_; }

    /// Reads the whole file into `text`; false (and one error) when it cannot be read or is too large.
    bool ReadFile(const std::filesystem::path& path, std::string& text);
    /// Parses the document into `out`; false (and one error saying why) when it is refused.
    bool Parse(std::string_view text, Json& out);

    void Error(std::string field, std::string message);
    bool ok() const { return errors_.empty(); }
    std::size_t errorCount() const { return errors_.size(); }
    const std::vector<ContentError>& errors() const { return errors_; }
    std::vector<ContentError> TakeErrors() { return std::move(errors_); }
    /// The errors as "file: field: message" lines, for loaders that report text.
    std::vector<std::string> TakeErrorLines();

    /// "path.key" ("key" at the top).
    static std::string Key(std::string_view path, std::string_view key);
    /// "path[index]".
    static std::string Index(std::string_view path, std::size_t index);
    /// Quoted for a message: "name".
    static std::string Quote(std::string_view text);
    /// A number for a message, as printf's %g writes it.
    static std::string Describe(double number);

    /// The object `value` with its path; when `value` is not an object that is reported and the view is invalid.
    JsonObject Object(const Json& value, std::string path);

    // Typed reads of one value; `field` is its path. Each reports a value of the wrong type or range.
    bool IsObject(const Json& value, const std::string& field);
    bool Int(const Json& value, const std::string& field, int& out, IntRange range = {});
    bool Number(const Json& value, const std::string& field, double& out, NumberRange range = {});
    bool Number(const Json& value, const std::string& field, float& out, NumberRange range = {});
    bool Bool(const Json& value, const std::string& field, bool& out);
    bool String(const Json& value, const std::string& field, std::string& out,
                Emptiness emptiness = Emptiness::NotEmpty);
    /// [x, y], two finite numbers.
    bool Point(const Json& value, const std::string& field, Vector2& out, NumberRange range = {});
    /// "#RRGGBB" or "#RRGGBBAA".
    bool Colour(const Json& value, const std::string& field, Color& out);
    /// An array of at most `maxSize` elements.
    bool Array(const Json& value, const std::string& field, std::size_t maxSize = kDefaultMaxArray);
    /// A name out of `names` (a range of entries with `name` and `value`, NamedValue or a name table of the
    /// game's); an unknown one is reported with the choices.
    template <class E, class Names>
    bool Enum(const Json& value, const std::string& field, E& out, const Names& names);
    template <class E>
    bool Enum(const Json& value, const std::string& field, E& out, std::initializer_list<NamedValue<E>> names) {
        return Enum(value, field, out, std::span<const NamedValue<E>>(names.begin(), names.size()));
    }

    /// Reports every key of `object` (whose path is `path`) that is not among `keys`.
    void OnlyKnown(const Json& object, const std::string& path, std::initializer_list<std::string_view> keys);

    /// "expected <what>, found <type of value>".
    void Expected(const std::string& field, std::string_view what, const Json& value);

  private:
    std::string file_;
    std::vector<ContentError> errors_;
};

template <class E, class Names>
bool JsonReader::Enum(const Json& value, const std::string& field, E& out, const Names& names) {
    std::string name;
    if (!String(value, field, name)) return false;
    std::string choices;
    for (const auto& entry : names) {
        if (entry.name == name) {
            out = entry.value;
            return true;
        }
        if (!choices.empty()) choices += ", ";
        choices += entry.name;
    }
    Error(field, "unknown name " + Quote(name) + " (expected one of " + choices + ")");
    return false;
}

}  // namespace engine
