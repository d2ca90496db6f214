/*
 * Reads typed values out of a JSON document and gathers readable complaints as it goes, so one
 * pass can report several mistakes. Parse produces the document, and the typed member readers then
 * find a field through Member and check its type. Failures pass through Error into a list that the
 * caller owns and must keep alive as long as this object. An empty result means either absent or
 * malformed; comparing errorCount before and after tells the two apart.
 */
#include "engine/anim/JsonFields.hpp"

#include <cmath>
#include <cstdio>

namespace engine::anim_detail {

void JsonFields::Error(std::string_view field, std::string_view problem) {
    std::string line = source_;
    line += ": ";
    if (!field.empty()) {
        line += field;
        line += ": ";
    }
    line += problem;
    errors_.push_back(std::move(line));
}

// An empty field stands for the document itself, so Key("", "fps") gives "fps" without a leading
// dot, while Key("tracks[2]", "path") gives "tracks[2].path".
std::string JsonFields::Key(std::string_view field, std::string_view key) {
    std::string out(field);
    if (!out.empty()) out += '.';
    out += key;
    return out;
}

std::string JsonFields::Index(std::string_view field, std::size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}

// Meant for message text, not for round trips: %g keeps six significant digits, so 0.25 prints as
// "0.25" but 1234567 as "1.23457e+06".
std::string JsonFields::Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

bool JsonFields::Parse(std::string_view text, Json& out) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        Error("", std::string("is not valid JSON (") + e.what() + ")");
        return false;
    }
}

bool JsonFields::RequireObject(const Json& value, std::string_view field) {
    if (value.is_object()) return true;
    Error(field, "must be an object");
    return false;
}

void JsonFields::CheckKeys(const Json& object, std::string_view field,
                           std::initializer_list<std::string_view> allowed) {
    // Expects an object, since it.key() throws on the elements of an array; call RequireObject
    // first.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (key == "note") continue;
        bool known = false;
        for (std::string_view a : allowed) known = known || a == key;
        if (!known) Error(Key(field, key), "is not a known field");
    }
}

const Json* JsonFields::Member(const Json& object, std::string_view field, std::string_view key, bool required) {
    // A member whose value is JSON null still counts as found, so it fails the later type check
    // even when it is optional. The returned pointer refers into the document and lasts only while
    // that is neither changed nor destroyed.
    const auto it = object.find(key);
    if (it == object.end()) {
        if (required) Error(Key(field, key), "is missing");
        return nullptr;
    }
    return &*it;
}

std::optional<double> JsonFields::AsNumber(const Json& value, std::string_view field) {
    // Integers and floating-point numbers both pass and come back as double; a quoted "1" or a
    // boolean does not.
    if (!value.is_number()) {
        Error(field, "must be a number");
        return std::nullopt;
    }
    const double v = value.get<double>();
    if (!std::isfinite(v)) {
        Error(field, "must be a finite number");
        return std::nullopt;
    }
    return v;
}

std::optional<double> JsonFields::NumberMember(const Json& object, std::string_view field, std::string_view key,
                                               bool required) {
    const Json* value = Member(object, field, key, required);
    if (!value) return std::nullopt;
    return AsNumber(*value, Key(field, key));
}

std::optional<bool> JsonFields::BoolMember(const Json& object, std::string_view field, std::string_view key,
                                           bool required) {
    const Json* value = Member(object, field, key, required);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) {
        Error(Key(field, key), "must be true or false");
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::string> JsonFields::StringMember(const Json& object, std::string_view field, std::string_view key,
                                                    bool required) {
    const Json* value = Member(object, field, key, required);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        Error(Key(field, key), "must be a string");
        return std::nullopt;
    }
    return value->get<std::string>();
}

const Json* JsonFields::ArrayMember(const Json& object, std::string_view field, std::string_view key, bool required) {
    const Json* value = Member(object, field, key, required);
    if (!value) return nullptr;
    if (!value->is_array()) {
        Error(Key(field, key), "must be an array");
        return nullptr;
    }
    return value;
}

}  // namespace engine::anim_detail
