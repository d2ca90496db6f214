#pragma once
// Field-by-field reading of a JSON document with messages that name the source and the field. Used by the
// animation loaders only; not part of the engine's interface.

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim_detail {

using Json = nlohmann::json;

class JsonFields {
  public:
    JsonFields(std::string_view source, std::vector<std::string>& errors) : source_(source), errors_(errors) {}

    /// Appends "<source>: <field>: <problem>" (or "<source>: <problem>" for the document itself).
    void Error(std::string_view field, std::string_view problem);
    std::size_t errorCount() const { return errors_.size(); }

    static std::string Key(std::string_view field, std::string_view key);
    static std::string Index(std::string_view field, std::size_t index);
    static std::string Number(double value);

    /// Parses the text; reports invalid JSON and returns false.
    bool Parse(std::string_view text, Json& out);
    /// Reports `value` when it is not an object.
    bool RequireObject(const Json& value, std::string_view field);
    /// Reports every key of `object` not in `allowed` ("note" is always allowed, for authors' remarks).
    void CheckKeys(const Json& object, std::string_view field, std::initializer_list<std::string_view> allowed);

    /// The member, or nullptr; a missing required member is reported.
    const Json* Member(const Json& object, std::string_view field, std::string_view key, bool required);
    std::optional<double> NumberMember(const Json& object, std::string_view field, std::string_view key, bool required);
    std::optional<bool> BoolMember(const Json& object, std::string_view field, std::string_view key, bool required);
    std::optional<std::string> StringMember(const Json& object, std::string_view field, std::string_view key,
                                            bool required);
    /// The member when it is an array; anything else is reported.
    const Json* ArrayMember(const Json& object, std::string_view field, std::string_view key, bool required);

    /// A finite number, else reported.
    std::optional<double> AsNumber(const Json& value, std::string_view field);

  private:
    std::string source_;
    std::vector<std::string>& errors_;
};

}  // namespace engine::anim_detail
