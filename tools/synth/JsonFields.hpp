#pragma once
// Field-by-field reading of recipe JSON that reports every problem with its file and field, for the loader's
// .cpp files only (it pulls in the JSON library).

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace synth {

/// Every problem found in one source, each line "<source>: <field>: <problem>".
class RecipeErrors {
  public:
    explicit RecipeErrors(std::string source) : source_(std::move(source)) {}
    void Add(std::string_view field, std::string_view problem);
    const std::vector<std::string>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }

  private:
    std::string source_;
    std::vector<std::string> lines_;
};

/// Inclusive bounds, or exclusive at the bottom when aboveMin (for lengths and frequencies that must be positive).
struct Range {
    double min;
    double max;
    bool aboveMin = false;
};

/// Reads one JSON object. Keys that no call asked about are reported by Finish as unknown, which is how a
/// misspelt optional field is caught instead of silently taking its default.
class JsonFields {
  public:
    JsonFields(const nlohmann::json& value, std::string path, RecipeErrors& errors);

    bool valid() const { return object_ != nullptr; }
    bool Has(const char* key) const;
    std::string Path(std::string_view key) const;
    RecipeErrors& errors() { return errors_; }

    std::optional<float> Number(const char* key, Range range);
    float Number(const char* key, float fallback, Range range);
    std::optional<float> OptionalNumber(const char* key, Range range);
    std::optional<int> Integer(const char* key, int min, int max);
    int Integer(const char* key, int fallback, int min, int max);
    bool Bool(const char* key, bool fallback);
    std::optional<std::string> String(const char* key);
    /// The object or array under key; nullptr (and an error when required) if it is missing or of another type.
    const nlohmann::json* Object(const char* key, bool required);
    const nlohmann::json* Array(const char* key, bool required);
    /// The value of key looked up among names; an unknown or mistyped value is reported with the choices.
    template <class E>
    std::optional<E> Choice(const char* key, std::initializer_list<std::pair<std::string_view, E>> names);
    /// The raw value under key, of any type; nullptr (and an error when required) if missing.
    const nlohmann::json* Value(const char* key, bool required) { return Get(key, required); }
    /// Reports key as an error with this reason when it is present.
    void Forbid(const char* key, std::string_view reason);
    void Finish();

  private:
    const nlohmann::json* Get(const char* key, bool required);
    std::optional<double> RawNumber(const char* key, bool required, Range range);

    const nlohmann::json* object_;
    std::string path_;
    RecipeErrors& errors_;
    std::set<std::string, std::less<>> read_;
};

template <class E>
std::optional<E> JsonFields::Choice(const char* key, std::initializer_list<std::pair<std::string_view, E>> names) {
    const std::optional<std::string> text = String(key);
    if (!text) return std::nullopt;
    std::string known;
    for (const auto& [name, value] : names) {
        if (name == *text) return value;
        known += known.empty() ? "" : ", ";
        known += name;
    }
    errors_.Add(Path(key), "unknown value \"" + *text + "\" (expected one of " + known + ")");
    return std::nullopt;
}

}  // namespace synth
