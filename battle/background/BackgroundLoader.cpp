/*
 * Reads one background's JSON into a BackgroundData, collecting errors in a JsonReader on the way.
 * LoadFile reads the text and passes it with a label to Parse, which checks the root and calls
 * ParseLayer for each entry. Parsing goes on past a bad field so that one run reports further
 * problems too; the half-filled record is then dropped. FileFor and CheckSprites stand apart: one
 * maps a name to a path before reading, the other runs on a finished record.
 */
#include "battle/background/BackgroundLoader.hpp"

#include "engine/system/Application.hpp"
#include "engine/system/JsonObject.hpp"
#include "engine/system/JsonReader.hpp"

namespace game {
namespace {

using engine::JsonObject;
using engine::JsonReader;
using engine::Presence;

constexpr engine::IntRange kSortingOrders{-32000, 32000};
constexpr engine::NumberRange kDriftSpeed{0.0, 5.0};
constexpr engine::NumberRange kPosition{-1e4, 1e4};
constexpr std::size_t kMaxLayers = 64;

void ParseLayer(JsonReader& reader, const engine::Json& value, const std::string& path, BackgroundLayer& out) {
    JsonObject layer = reader.Object(value, path);
    if (!layer.valid()) return;
    layer.OnlyKnown({"sprite", "sortingOrder", "position", "driftSpeed"});
    layer.String("sprite", out.sprite);
    layer.Point("position", out.position, Presence::Required, kPosition);
    // The value goes to a local first, so `out.sortingOrder` receives only negative orders: -5 is
    // stored, while 0 and 3 pass the range check but are reported here.
    if (int order = 0; layer.Int("sortingOrder", order, kSortingOrders)) {
        if (order >= 0) {
            reader.Error(layer.Path("sortingOrder"),
                         "must be negative to lie behind the characters (0 and up), is " + std::to_string(order));
        } else {
            out.sortingOrder = order;
        }
    }
    // Most layers stand still, so the speed may be left out.
    layer.Number("driftSpeed", out.driftSpeed, kDriftSpeed, Presence::Optional);
}

}  // namespace

BackgroundLoader::Result BackgroundLoader::Parse(std::string_view jsonText, const std::string& fileName) {
    JsonReader reader(fileName);
    engine::Json document;
    // Without a readable document or a root object there are no fields to check, so both cases end
    // at once.
    if (!reader.Parse(jsonText, document)) return Result{std::nullopt, reader.TakeErrors()};
    JsonObject root = reader.Object(document, "");
    if (!root.valid()) return Result{std::nullopt, reader.TakeErrors()};

    BackgroundData data;
    root.OnlyKnown({"name", "clearColor", "layers"});
    root.String("name", data.name);
    root.Colour("clearColor", data.clearColor);
    if (const engine::Json* layers = root.Array("layers", Presence::Required, kMaxLayers)) {
        if (layers->empty()) reader.Error("layers", "must list at least one layer");
        // Sized up front so that each index in the file has its own slot, whether or not an
        // earlier layer failed.
        data.layers.resize(layers->size());
        for (std::size_t i = 0; i < layers->size(); ++i) {
            ParseLayer(reader, (*layers)[i], JsonReader::Index("layers", i), data.layers[i]);
        }
    }
    if (!reader.ok()) return Result{std::nullopt, reader.TakeErrors()};
    return Result{std::move(data), {}};
}

BackgroundLoader::Result BackgroundLoader::LoadFile(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::filesystem::path relative = std::filesystem::relative(file, engine::Application::contentPath(), ignored);
    // A file inside the content folder is labelled by its relative path, such as "bgs/bg_3.json".
    // A result starting with ".." lies outside it, and an empty one means no relative path was
    // found; both keep the path as given.
    const std::string label =
        !relative.empty() && relative.native().rfind("..", 0) != 0 ? relative.generic_string() : file.generic_string();
    JsonReader reader(label);
    std::string text;
    if (!reader.ReadFile(file, text)) return Result{std::nullopt, reader.TakeErrors()};
    return Parse(text, label);
}

std::vector<ContentError> BackgroundLoader::CheckSprites(const BackgroundData& background,
                                                         const std::function<bool(std::string_view)>& spriteExists,
                                                         const std::string& fileName) {
    std::vector<ContentError> errors;
    for (std::size_t i = 0; i < background.layers.size(); ++i) {
        const std::string& sprite = background.layers[i].sprite;
        if (!spriteExists(sprite)) {
            errors.push_back({fileName, "layers[" + std::to_string(i) + "].sprite", "no sprite \"" + sprite + "\""});
        }
    }
    return errors;
}

std::filesystem::path BackgroundLoader::Folder() { return engine::Application::contentPath() / "bgs"; }

std::optional<std::filesystem::path> BackgroundLoader::FileFor(std::string_view name) {
    if (name.empty() || name.size() > 64) return std::nullopt;
    for (const char c : name) {
        // Dots and separators are refused, so "../bg_3" gives nothing and a result lies directly
        // inside Folder().
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed) return std::nullopt;
    }
    return Folder() / (std::string(name) + ".json");
}

}  // namespace game
