/*
 * Typed lookups over a JSON object that collect problems instead of stopping at the first. The
 * public readers go through Get, directly or by way of RawNumber or another reader; it marks the
 * key as read and finds the value, and the reader then checks type and range. A failed check adds
 * a line to the shared RecipeErrors and yields an empty result or the fallback, so the caller can
 * carry on and gather further errors. Finish compares the object's keys with those marked, so it
 * has to come after the last read.
 */
#include "tools/synth/JsonFields.hpp"

#include <cmath>

#include <fmt/format.h>

namespace synth {
namespace {

std::string Describe(Range range) {
    return fmt::format("{} {} and at most {}", range.aboveMin ? "above" : "at least", range.min, range.max);
}

const char* TypeName(const nlohmann::json& value) {
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_boolean()) return "true/false";
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    return "null";
}

}  // namespace

// An empty field stands for the root object, whose path is empty.
void RecipeErrors::Add(std::string_view field, std::string_view problem) {
    lines_.push_back(fmt::format("{}: {}: {}", source_, field.empty() ? "(top level)" : field, problem));
}

// Keeps a pointer to value and a reference to errors, so both must outlive this reader. A value
// that is not an object is reported once here; object_ then stays null and later reads return
// nothing without adding further errors.
JsonFields::JsonFields(const nlohmann::json& value, std::string path, RecipeErrors& errors)
    : object_(value.is_object() ? &value : nullptr), path_(std::move(path)), errors_(errors) {
    if (!object_) errors_.Add(path_, fmt::format("expected an object, found {}", TypeName(value)));
}

bool JsonFields::Has(const char* key) const { return object_ && object_->contains(key); }

// With path "a" the key "b" becomes "a.b"; at the root it stays "b".
std::string JsonFields::Path(std::string_view key) const {
    return path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
}

const nlohmann::json* JsonFields::Get(const char* key, bool required) {
    if (!object_) return nullptr;
    // Marked before the lookup and before any type check, so a key with a bad value is not
    // reported a second time by Finish as unknown.
    read_.insert(key);
    auto it = object_->find(key);
    if (it == object_->end()) {
        if (required) errors_.Add(Path(key), "missing");
        return nullptr;
    }
    return &*it;
}

std::optional<double> JsonFields::RawNumber(const char* key, bool required, Range range) {
    const nlohmann::json* value = Get(key, required);
    if (!value) return std::nullopt;
    if (!value->is_number()) {
        errors_.Add(Path(key), fmt::format("expected a number, found {}", TypeName(*value)));
        return std::nullopt;
    }
    const double v = value->get<double>();
    const bool low = range.aboveMin ? v <= range.min : v < range.min;
    // NaN compares false against both bounds and would slip through them, hence the explicit
    // finiteness test. With min 0, a value of 0 is rejected when aboveMin is set and accepted
    // otherwise.
    if (!std::isfinite(v) || low || v > range.max) {
        errors_.Add(Path(key), fmt::format("{} is out of range (must be {})", v, Describe(range)));
        return std::nullopt;
    }
    return v;
}

std::optional<float> JsonFields::Number(const char* key, Range range) {
    if (auto v = RawNumber(key, true, range)) return static_cast<float>(*v);
    return std::nullopt;
}

// A bad value still records an error even though the fallback is returned; the fallback itself is
// not checked against range.
float JsonFields::Number(const char* key, float fallback, Range range) {
    return OptionalNumber(key, range).value_or(fallback);
}

std::optional<float> JsonFields::OptionalNumber(const char* key, Range range) {
    if (auto v = RawNumber(key, false, range)) return static_cast<float>(*v);
    return std::nullopt;
}

std::optional<int> JsonFields::Integer(const char* key, int min, int max) {
    const nlohmann::json* value = Get(key, true);
    if (!value) return std::nullopt;
    if (!value->is_number_integer()) {
        errors_.Add(Path(key), fmt::format("expected a whole number, found {}", TypeName(*value)));
        return std::nullopt;
    }
    // Compared at the wider type before narrowing: 4294967297 cast straight to int would typically
    // become 1 and could pass the range check.
    const auto v = value->get<long long>();
    if (v < min || v > max) {
        errors_.Add(Path(key), fmt::format("{} is out of range (must be {} to {})", v, min, max));
        return std::nullopt;
    }
    return static_cast<int>(v);
}

int JsonFields::Integer(const char* key, int fallback, int min, int max) {
    // The overload without a fallback treats a missing key as an error, so absence has to be
    // settled first.
    if (!Has(key)) {
        read_.insert(key);
        return fallback;
    }
    return Integer(key, min, max).value_or(fallback);
}

bool JsonFields::Bool(const char* key, bool fallback) {
    const nlohmann::json* value = Get(key, false);
    if (!value) return fallback;
    if (!value->is_boolean()) {
        errors_.Add(Path(key), fmt::format("expected true or false, found {}", TypeName(*value)));
        return fallback;
    }
    return value->get<bool>();
}

std::optional<std::string> JsonFields::String(const char* key) {
    const nlohmann::json* value = Get(key, true);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        errors_.Add(Path(key), fmt::format("expected a string, found {}", TypeName(*value)));
        return std::nullopt;
    }
    return value->get<std::string>();
}

const nlohmann::json* JsonFields::Object(const char* key, bool required) {
    const nlohmann::json* value = Get(key, required);
    if (value && !value->is_object()) {
        errors_.Add(Path(key), fmt::format("expected an object, found {}", TypeName(*value)));
        return nullptr;
    }
    return value;
}

const nlohmann::json* JsonFields::Array(const char* key, bool required) {
    const nlohmann::json* value = Get(key, required);
    if (value && !value->is_array()) {
        errors_.Add(Path(key), fmt::format("expected an array, found {}", TypeName(*value)));
        return nullptr;
    }
    return value;
}

void JsonFields::Forbid(const char* key, std::string_view reason) {
    if (!object_) return;
    // Counts as read, so a forbidden key gets only the given reason and not "unknown field" as
    // well.
    read_.insert(key);
    if (object_->contains(key)) errors_.Add(Path(key), reason);
}

void JsonFields::Finish() {
    if (!object_) return;
    for (const auto& item : object_->items()) {
        if (!read_.contains(item.key())) errors_.Add(Path(item.key()), "unknown field");
    }
}

}  // namespace synth
