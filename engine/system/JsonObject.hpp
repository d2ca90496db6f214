#pragma once
// One object of a document being read by a JsonReader, with its path: key-by-key typed reads that report to the
// reader. A view: the reader and the JSON value must outlive it. An invalid view (the value was no object, or a
// required child was missing) reads nothing and reports nothing more.
//
// Unknown keys are caught one of two ways: OnlyKnown with the list of the format's keys, or RejectUnread after
// the reads, for formats whose keys depend on other fields; either way a misspelt optional field is an error
// instead of silently taking its default.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/JsonReader.hpp"

namespace engine {

class JsonObject {
  public:
    /// An invalid view.
    explicit JsonObject(JsonReader& reader) : reader_(&reader) {}
    JsonObject(JsonReader& reader, const Json& object, std::string path)
        : reader_(&reader), object_(&object), path_(std::move(path)) {}

    bool valid() const { return object_ != nullptr; }
    const std::string& path() const { return path_; }
    /// The path of one of its fields.
    std::string Path(std::string_view key) const { return JsonReader::Key(path_, key); }
    JsonReader& reader() const { return *reader_; }
    const Json* json() const { return object_; }

    bool Has(std::string_view key) const;
    /// The raw value; a missing required one is reported. Marks the key as read.
    const Json* Value(std::string_view key, Presence presence = Presence::Required);

    bool Int(std::string_view key, int& out, IntRange range = {}, Presence presence = Presence::Required);
    bool Number(std::string_view key, float& out, NumberRange range = {}, Presence presence = Presence::Required);
    bool Number(std::string_view key, double& out, NumberRange range = {}, Presence presence = Presence::Required);
    bool Bool(std::string_view key, bool& out, Presence presence = Presence::Required);
    bool String(std::string_view key, std::string& out, Presence presence = Presence::Required,
                Emptiness emptiness = Emptiness::NotEmpty);
    bool Point(std::string_view key, Vector2& out, Presence presence = Presence::Required, NumberRange range = {});
    bool Colour(std::string_view key, Color& out, Presence presence = Presence::Required);
    template <class E>
    bool Enum(std::string_view key, E& out, std::initializer_list<NamedValue<E>> names,
              Presence presence = Presence::Required) {
        return Enum(key, out, std::span<const NamedValue<E>>(names.begin(), names.size()), presence);
    }
    template <class E, class Names>
    bool Enum(std::string_view key, E& out, const Names& names, Presence presence = Presence::Required) {
        return Read(key, presence, [&](const Json& value, const std::string& field) {
            return reader_->Enum(value, field, out, names);
        });
    }

    /// The array under `key` when it holds at most `maxSize` elements, else nullptr (and reported).
    const Json* Array(std::string_view key, Presence presence = Presence::Required,
                      std::size_t maxSize = JsonReader::kDefaultMaxArray);
    /// The object under `key` as a view; invalid when it is missing (reported if required) or not an object.
    JsonObject Object(std::string_view key, Presence presence = Presence::Required);

    /// Reports every key that is not among `keys`.
    void OnlyKnown(std::initializer_list<std::string_view> keys);
    /// Reports every key that no read has asked for (OnlyKnown's keys count as asked for).
    void RejectUnread();
    /// Reports `key` with `reason` when it is present, and counts it as read.
    void Forbid(std::string_view key, std::string_view reason);
    /// Counts `key` as read without reading it (a remark for people, say).
    void Allow(std::string_view key);

  private:
    // Runs `read(value, field)` on the value of `key` when there is one.
    template <class ReadValue>
    bool Read(std::string_view key, Presence presence, ReadValue read) {
        const Json* value = Value(key, presence);
        return value && read(*value, Path(key));
    }

    JsonReader* reader_;
    const Json* object_ = nullptr;
    std::string path_;
    std::vector<std::string> read_;
};

/// The records of a document whose root is `{ "<key>": { "<name>": {...}, ... } }`, each read by
/// `read(name, value, path)`, in the document's key order. The root may hold nothing else, and the object at least
/// one and at most `maxRecords` records; what is wrong is reported to `reader`.
template <class Record, class ReadRecord>
std::vector<Record> ReadNamedRecords(JsonReader& reader, const Json& document, std::string_view key,
                                     std::size_t maxRecords, ReadRecord read) {
    std::vector<Record> records;
    JsonObject root = reader.Object(document, "");
    if (!root.valid()) return records;
    root.OnlyKnown({key});
    JsonObject list = root.Object(key);
    if (!list.valid()) return records;
    if (list.json()->empty()) reader.Error(std::string(key), "needs at least one template");
    if (list.json()->size() > maxRecords) reader.Error(std::string(key), "too many templates");
    for (const auto& [name, value] : list.json()->items()) records.push_back(read(name, value, list.Path(name)));
    return records;
}

}  // namespace engine
