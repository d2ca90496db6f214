/*
 * Looks up the fields of one JSON object by key and passes each value with its path to the
 * JsonReader, which checks it and records what is wrong. The typed reads run through Read and
 * Value, which note the key in read_. RejectUnread compares the object's keys with that list, so
 * it has to come after all the reads.
 */
#include "engine/system/JsonObject.hpp"

#include <algorithm>

namespace engine {

bool JsonObject::Has(std::string_view key) const { return object_ && object_->contains(key); }

// The key is noted before the lookup, so an absent optional field still counts as asked for. A
// JSON null counts as present and is returned like any other value; the typed reads then reject
// its type.
const Json* JsonObject::Value(std::string_view key, Presence presence) {
    if (!object_) return nullptr;
    Allow(key);
    const auto found = object_->find(key);
    if (found == object_->end()) {
        if (presence == Presence::Required) reader_->Error(Path(key), "missing");
        return nullptr;
    }
    return &*found;
}

// False means absent or rejected, and `out` is written just on success. A caller can therefore put
// the default in `out` before an optional read.
bool JsonObject::Int(std::string_view key, int& out, IntRange range, Presence presence) {
    return Read(key, presence,
                [&](const Json& value, const std::string& field) { return reader_->Int(value, field, out, range); });
}

bool JsonObject::Number(std::string_view key, float& out, NumberRange range, Presence presence) {
    return Read(key, presence,
                [&](const Json& value, const std::string& field) { return reader_->Number(value, field, out, range); });
}

bool JsonObject::Number(std::string_view key, double& out, NumberRange range, Presence presence) {
    return Read(key, presence,
                [&](const Json& value, const std::string& field) { return reader_->Number(value, field, out, range); });
}

bool JsonObject::Bool(std::string_view key, bool& out, Presence presence) {
    return Read(key, presence,
                [&](const Json& value, const std::string& field) { return reader_->Bool(value, field, out); });
}

bool JsonObject::String(std::string_view key, std::string& out, Presence presence, Emptiness emptiness) {
    return Read(key, presence, [&](const Json& value, const std::string& field) {
        return reader_->String(value, field, out, emptiness);
    });
}

bool JsonObject::Point(std::string_view key, Vector2& out, Presence presence, NumberRange range) {
    return Read(key, presence,
                [&](const Json& value, const std::string& field) { return reader_->Point(value, field, out, range); });
}

bool JsonObject::Colour(std::string_view key, Color& out, Presence presence) {
    return Read(key, presence,
                [&](const Json& value, const std::string& field) { return reader_->Colour(value, field, out); });
}

const Json* JsonObject::Array(std::string_view key, Presence presence, std::size_t maxSize) {
    const Json* value = Value(key, presence);
    if (!value || !reader_->Array(*value, Path(key), maxSize)) return nullptr;
    return value;
}

JsonObject JsonObject::Object(std::string_view key, Presence presence) {
    const Json* value = Value(key, presence);
    // The invalid view keeps the reader but no object, so reads through it stay silent: a missing
    // parent gives one error, not one more for each child.
    if (!value) return JsonObject(*reader_);
    return reader_->Object(*value, Path(key));
}

void JsonObject::OnlyKnown(std::initializer_list<std::string_view> keys) {
    if (!object_) return;
    for (std::string_view key : keys) Allow(key);
    reader_->OnlyKnown(*object_, path_, keys);
}

void JsonObject::RejectUnread() {
    if (!object_) return;
    // Has does not mark a key as read, so a field that was tested with Has alone is still reported
    // here.
    for (const auto& item : object_->items()) {
        if (std::find(read_.begin(), read_.end(), item.key()) == read_.end())
            reader_->Error(Path(item.key()), "unknown field");
    }
}

void JsonObject::Forbid(std::string_view key, std::string_view reason) {
    if (!object_) return;
    // Marked even though it is forbidden, or RejectUnread would report the same key a second time.
    Allow(key);
    if (object_->contains(key)) reader_->Error(Path(key), std::string(reason));
}

void JsonObject::Allow(std::string_view key) {
    // The key is copied into read_, so the caller's view need not outlive the call. The search
    // keeps repeated reads from adding duplicates.
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.emplace_back(key);
}

}  // namespace engine
