/*
 * Turns sprite JSON into shared Sprite objects and looks them up by name. Find on the global
 * library loads the sprites folder on first use through LoadFolder, LoadFile and Parse; other
 * libraries hold only what LoadFolder or Add put in them. Mistakes collect in the JsonReader, and
 * shapes and sprites compare its error count before and after themselves to decide whether they
 * are good. A faulty sprite is dropped whole while the others in its file are kept.
 */
#include "engine/render/SpriteLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/JsonObject.hpp"
#include "engine/system/Resources.hpp"

namespace engine {
namespace {

// Shapes and points far beyond any sprite's size are a slipped digit; the caps keep a broken file from costing
// the tessellator minutes.
constexpr NumberRange kCoordinate{-1e4, 1e4};
constexpr NumberRange kPositive{0.0, 1e4, true};
constexpr std::size_t kMaxShapes = 4096;
constexpr std::size_t kMaxPoints = 1024;

// Reads "points" of at least `minimum` [x, y] pairs; false when any is missing or malformed.
bool ReadPoints(JsonObject& shape, std::size_t minimum, std::vector<Vector2>& out) {
    const Json* points = shape.Array("points", Presence::Required, kMaxPoints);
    if (!points) return false;
    if (points->size() < minimum) {
        shape.reader().Error(shape.Path("points"), "expected at least " + std::to_string(minimum) + " points");
        return false;
    }
    // A bad point does not end the loop, so the later ones are checked in the same run; out then
    // lacks that point, and false tells the caller not to use the outline.
    bool ok = true;
    for (std::size_t i = 0; i < points->size(); ++i) {
        Vector2 p;
        if (shape.reader().Point((*points)[i], JsonReader::Index(shape.Path("points"), i), p, kCoordinate)) {
            out.push_back(p);
        } else {
            ok = false;
        }
    }
    return ok;
}

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// A convex polygon turns the same way at every corner and goes round exactly once (a pentagram also turns
// one way, but twice round).
bool CheckConvex(const std::vector<Vector2>& points, std::string& why) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The last point is compared with the first too, so an outline must not repeat its start
        // to close. A zero-length edge would have no direction to measure a turn from.
        if ((points[(i + 1) % n] - points[i]).sqrMagnitude() < 1e-12f) {
            why = "points[" + std::to_string((i + 1) % n) + "] repeats the point before it";
            return false;
        }
    }
    float sign = 0.0f;
    float turning = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 e1 = points[(i + 1) % n] - points[i];
        const Vector2 e2 = points[(i + 2) % n] - points[(i + 1) % n];
        const float cross = Cross(e1, e2);
        const float scale = e1.magnitude() * e2.magnitude();
        // Sums the signed turn at each corner: a counter-clockwise square gives four of +90°, or
        // 2π, while a pentagram gives five of 144°, or 4π. A clockwise outline sums to -2π, so the
        // test below takes the absolute value.
        turning += std::atan2(cross, Vector2::Dot(e1, e2));
        if (std::fabs(cross) <= 1e-6f * scale) continue;  // collinear corner
        const float s = cross > 0.0f ? 1.0f : -1.0f;
        if (sign == 0.0f) {
            sign = s;
        } else if (s != sign) {
            why = "polygon is not convex (it turns the other way at points[" + std::to_string((i + 1) % n) + "])";
            return false;
        }
    }
    if (sign == 0.0f) {
        why = "polygon has no area (all points on one line)";
        return false;
    }
    if (std::fabs(std::fabs(turning) - 2.0f * 3.14159265f) > 0.01f) {
        why = "polygon is not convex (its outline crosses itself)";
        return false;
    }
    return true;
}

// A field of another type, such as radius on a polygon, is not on the list for this one. A new
// shape type needs a case here and in ReadGeometry, and a name in ParseShape.
void OnlyFieldsOf(JsonObject& shape, SpriteShapeType type) {
    switch (type) {
        case SpriteShapeType::Polygon:
            return shape.OnlyKnown({"type", "color", "points"});
        case SpriteShapeType::Circle:
            return shape.OnlyKnown({"type", "color", "center", "radius"});
        case SpriteShapeType::Ellipse:
            return shape.OnlyKnown({"type", "color", "center", "radii", "rotation"});
        case SpriteShapeType::Capsule:
            return shape.OnlyKnown({"type", "color", "from", "to", "radius"});
        case SpriteShapeType::RoundRect:
            return shape.OnlyKnown({"type", "color", "min", "max", "radius"});
        case SpriteShapeType::Line:
            return shape.OnlyKnown({"type", "color", "points", "width", "closed"});
    }
}

void ReadGeometry(JsonObject& o, SpriteShape& shape) {
    JsonReader& reader = o.reader();
    switch (shape.type) {
        case SpriteShapeType::Polygon: {
            if (ReadPoints(o, 3, shape.points)) {
                std::string why;
                // Checked only when every point was read, since a missing corner would change the
                // outline being judged.
                if (!CheckConvex(shape.points, why)) reader.Error(o.Path("points"), why);
            }
            break;
        }
        case SpriteShapeType::Circle:
            o.Point("center", shape.center, Presence::Required, kCoordinate);
            o.Number("radius", shape.radius, kPositive);
            break;
        case SpriteShapeType::Ellipse:
            o.Point("center", shape.center, Presence::Required, kCoordinate);
            o.Point("radii", shape.radii, Presence::Required, kPositive);
            o.Number("rotation", shape.rotationDegrees, {-3600.0, 3600.0}, Presence::Optional);
            break;
        case SpriteShapeType::Capsule:
            o.Point("from", shape.from, Presence::Required, kCoordinate);
            o.Point("to", shape.to, Presence::Required, kCoordinate);
            o.Number("radius", shape.radius, kPositive);
            break;
        case SpriteShapeType::RoundRect:
            // The corners are compared only after both were read. Both axes must grow strictly:
            // min (0, 0) with max (2, 0) is refused.
            if (o.Point("min", shape.min, Presence::Required, kCoordinate) &&
                o.Point("max", shape.max, Presence::Required, kCoordinate) &&
                !(shape.max.x > shape.min.x && shape.max.y > shape.min.y)) {
                reader.Error(o.Path("max"), "expected to lie above and to the right of min");
            }
            o.Number("radius", shape.radius, kPositive);
            break;
        case SpriteShapeType::Line:
            ReadPoints(o, 2, shape.points);
            o.Number("width", shape.width, kPositive);
            o.Bool("closed", shape.closed, Presence::Optional);
            break;
    }
}

bool ParseShape(JsonReader& reader, const Json& value, const std::string& path, SpriteShape& shape) {
    // The reader's count runs on over the whole file, so only the difference shows whether this
    // shape added a mistake.
    const std::size_t before = reader.errorCount();
    JsonObject o = reader.Object(value, path);
    if (!o.valid()) return false;
    // The type comes first because it chooses which fields are allowed and read; without one
    // nothing further can be checked.
    if (!o.Enum<SpriteShapeType>("type", shape.type,
                                 {{"polygon", SpriteShapeType::Polygon},
                                  {"circle", SpriteShapeType::Circle},
                                  {"ellipse", SpriteShapeType::Ellipse},
                                  {"capsule", SpriteShapeType::Capsule},
                                  {"roundrect", SpriteShapeType::RoundRect},
                                  {"line", SpriteShapeType::Line}})) {
        return false;
    }
    OnlyFieldsOf(o, shape.type);
    o.Colour("color", shape.color);
    ReadGeometry(o, shape);
    return reader.errorCount() == before;
}

std::shared_ptr<const Sprite> ParseSprite(JsonReader& reader, const std::string& name, const Json& value) {
    const std::size_t before = reader.errorCount();
    JsonObject sprite = reader.Object(value, JsonReader::Key("sprites", name));
    if (!sprite.valid()) return nullptr;
    sprite.OnlyKnown({"pivot", "shapes"});
    Vector2 pivot;
    sprite.Point("pivot", pivot, Presence::Optional, kCoordinate);
    std::vector<SpriteShape> shapes;
    if (const Json* list = sprite.Array("shapes", Presence::Required, kMaxShapes)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            SpriteShape shape;
            if (ParseShape(reader, (*list)[i], JsonReader::Index(sprite.Path("shapes"), i), shape)) {
                shapes.push_back(std::move(shape));
            }
        }
    }
    // One mistake in any shape rejects the sprite, so that it is never drawn with a shape missing.
    if (reader.errorCount() != before) return nullptr;
    return std::make_shared<const Sprite>(name, pivot, std::move(shapes));
}

// Gives the name used in error lines: a file inside the content folder becomes a path such as
// content/sprites/ship.json, and one outside it, whose relative path starts with "..", keeps the
// path passed in.
std::string LabelFor(const std::filesystem::path& file) {
    std::error_code ec;
    const auto content = std::filesystem::weakly_canonical(Application::contentPath(), ec);
    const auto full = std::filesystem::weakly_canonical(file, ec);
    if (!ec) {
        const auto relative = full.lexically_relative(content);
        if (!relative.empty() && *relative.begin() != "..")
            return (std::filesystem::path("content") / relative).string();
    }
    return file.string();
}

}  // namespace

SpriteLibrary& SpriteLibrary::Global() {
    // The flag is set before anyone can see the library; it turns on loading and logging in Find,
    // which other libraries do without.
    static SpriteLibrary library = [] {
        SpriteLibrary l;
        l.isGlobal_ = true;
        return l;
    }();
    return library;
}

// The result can hold sprites and errors at once, since a mistake in one sprite does not stop the
// next. Text that is not valid JSON gives errors alone.
SpriteLoadResult SpriteLibrary::Parse(std::string_view jsonText, const std::string& fileLabel) {
    SpriteLoadResult result;
    JsonReader reader(fileLabel);
    Json document;
    if (reader.Parse(jsonText, document)) {
        JsonObject root = reader.Object(document, "");
        root.OnlyKnown({"sprites"});
        if (JsonObject sprites = root.Object("sprites"); sprites.valid()) {
            for (const auto& [name, value] : sprites.json()->items()) {
                if (auto sprite = ParseSprite(reader, name, value)) result.sprites.push_back(std::move(sprite));
            }
        }
    }
    result.errors = reader.TakeErrorLines();
    return result;
}

SpriteLoadResult SpriteLibrary::LoadFile(const std::filesystem::path& file) {
    // Sprites are immutable, so one parse per file and run serves every library and every scene; a file that
    // changed on disk since (another size or time) is read again.
    struct Parsed {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        SpriteLoadResult result;
    };
    static std::mutex mutex;
    static std::map<std::string, Parsed, std::less<>> parsed;

    std::error_code error;
    const std::string key = std::filesystem::weakly_canonical(file, error).string();
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // Taken before the text is read: if the file is rewritten in between, the stored size and time
    // no longer match and the next call parses again.
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(file, error);
    const std::lock_guard lock(mutex);
    if (!error) {
        if (auto it = parsed.find(key);
            it != parsed.end() && it->second.size == size && it->second.modified == modified)
            return it->second.result;
    }
    const std::string label = LabelFor(file);
    JsonReader reader(label);
    std::string text;
    if (!reader.ReadFile(file, text)) return SpriteLoadResult{{}, reader.TakeErrorLines()};
    SpriteLoadResult result = Parse(text, label);
    // Results with errors are stored too, and their errors come back on each hit. The copies share
    // the Sprite objects, and with them the ids that atlas rasters are keyed by.
    if (!error) parsed[key] = Parsed{size, modified, result};
    return result;
}

// Reads the folder itself, not its subfolders, and only files ending exactly in .json. Calling it
// twice without Clear reports the sprites as already defined.
std::vector<std::string> SpriteLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::vector<std::string> errors;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (ec) {
        errors.push_back(LabelFor(folder) + ": cannot be listed (" + ec.message() + ")");
        return errors;
    }
    // Directory order is unspecified; sorting makes the same file win each time a name is defined
    // twice.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        SpriteLoadResult result = LoadFile(file);
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        const std::string label = LabelFor(file);
        for (auto& sprite : result.sprites) {
            // If a.json and b.json both define ship, the sprite from a.json stays, and the error
            // is reported against b.json and names a.json.
            if (auto it = origins_.find(sprite->name()); it != origins_.end()) {
                errors.push_back(ContentError{label, JsonReader::Key("sprites", sprite->name()),
                                              "name already defined in " + it->second}
                                     .ToString());
                continue;
            }
            origins_.emplace(sprite->name(), label);
            sprites_.emplace(sprite->name(), std::move(sprite));
        }
    }
    return errors;
}

// Refuses null or a taken name. It does not trigger the folder load: added to the global library
// before the first Find, the sprite takes the name and a file defining it is reported as a
// duplicate; afterwards the file's sprite stays and Add returns false.
bool SpriteLibrary::Add(std::shared_ptr<const Sprite> sprite) {
    if (!sprite || sprites_.contains(sprite->name())) return false;
    origins_.emplace(sprite->name(), "(code)");
    sprites_.emplace(sprite->name(), std::move(sprite));
    return true;
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view name) {
    if (isGlobal_ && !loaded_) {
        // Set before loading, so the folder is tried once, even when it is missing or has errors;
        // Clear allows another try.
        loaded_ = true;
        const auto folder = Application::contentPath() / "sprites";
        if (std::filesystem::is_directory(folder)) {
            for (const std::string& error : LoadFolder(folder)) Log("SPRITES: " + error);
        }
    }
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    // emplace succeeds only for a name not yet noted, so a sprite asked for in every frame logs
    // one line.
    if (isGlobal_ && reportedMissing_.emplace(std::string(name), true).second) {
        Log("SPRITES: no sprite named \"" + std::string(name) + "\"");
    }
    return nullptr;
}

// Makes the global library read its folder again at the next Find. The parse cache in LoadFile
// stays, so unchanged files give back the same Sprite objects, and sprites held elsewhere live on
// through their shared_ptr.
void SpriteLibrary::Clear() {
    sprites_.clear();
    origins_.clear();
    reportedMissing_.clear();
    loaded_ = false;
}

void SpriteLibrary::RegisterResources() {
    // The lambda reaches the library only when called, so registering does not itself load the
    // folder.
    Resources::Register<Sprite>("Sprites/", [](std::string_view rest) { return Global().Find(rest); });
}

}  // namespace engine
