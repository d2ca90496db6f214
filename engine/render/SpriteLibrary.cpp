#include "engine/render/SpriteLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Resources.hpp"

namespace engine {
namespace {

using nlohmann::json;

// Collects the problems of one file; every message starts with where it was found.
class Reporter {
  public:
    explicit Reporter(std::vector<std::string>& errors) : errors_(errors) {}
    void Error(const std::string& where, const std::string& what) { errors_.push_back(where + ": " + what); }
    std::size_t count() const { return errors_.size(); }

  private:
    std::vector<std::string>& errors_;
};

struct ShapeContext {
    Reporter& report;
    std::string where;  // `file: sprite "name": shapes[i]`
    const json& object;

    std::string At(std::string_view field) const { return where + "." + std::string(field); }

    bool Has(std::string_view field) const { return object.contains(field); }

    bool Vec2(std::string_view field, Vector2& out) const {
        auto it = object.find(field);
        if (it == object.end()) {
            report.Error(At(field), "missing (expected [x, y])");
            return false;
        }
        return ReadVec2(*it, At(field), out);
    }

    bool ReadVec2(const json& value, const std::string& at, Vector2& out) const {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
            report.Error(at, "expected [x, y] with two numbers");
            return false;
        }
        out = {value[0].get<float>(), value[1].get<float>()};
        return true;
    }

    bool Positive(std::string_view field, float& out) const {
        auto it = object.find(field);
        if (it == object.end()) {
            report.Error(At(field), "missing (expected a positive number)");
            return false;
        }
        if (!it->is_number() || !(it->get<float>() > 0.0f)) {
            report.Error(At(field), "expected a positive number");
            return false;
        }
        out = it->get<float>();
        return true;
    }

    bool Points(std::size_t minimum, std::vector<Vector2>& out) const {
        auto it = object.find("points");
        if (it == object.end() || !it->is_array()) {
            report.Error(At("points"), "expected an array of [x, y] points");
            return false;
        }
        if (it->size() < minimum) {
            report.Error(At("points"), "expected at least " + std::to_string(minimum) + " points");
            return false;
        }
        bool ok = true;
        for (std::size_t i = 0; i < it->size(); ++i) {
            Vector2 p;
            if (ReadVec2((*it)[i], At("points[" + std::to_string(i) + "]"), p)) {
                out.push_back(p);
            } else {
                ok = false;
            }
        }
        return ok;
    }
};

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// A convex polygon turns the same way at every corner and goes round exactly once (a pentagram also turns
// one way, but twice round).
bool CheckConvex(const std::vector<Vector2>& points, std::string& why) {
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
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

const std::map<std::string, SpriteShapeType, std::less<>>& ShapeTypes() {
    static const std::map<std::string, SpriteShapeType, std::less<>> types{
        {"polygon", SpriteShapeType::Polygon},     {"circle", SpriteShapeType::Circle},
        {"ellipse", SpriteShapeType::Ellipse},     {"capsule", SpriteShapeType::Capsule},
        {"roundrect", SpriteShapeType::RoundRect}, {"line", SpriteShapeType::Line}};
    return types;
}

const std::set<std::string, std::less<>>& AllowedFields(SpriteShapeType type) {
    static const std::map<SpriteShapeType, std::set<std::string, std::less<>>> fields{
        {SpriteShapeType::Polygon, {"type", "color", "points"}},
        {SpriteShapeType::Circle, {"type", "color", "center", "radius"}},
        {SpriteShapeType::Ellipse, {"type", "color", "center", "radii", "rotation"}},
        {SpriteShapeType::Capsule, {"type", "color", "from", "to", "radius"}},
        {SpriteShapeType::RoundRect, {"type", "color", "min", "max", "radius"}},
        {SpriteShapeType::Line, {"type", "color", "points", "width", "closed"}}};
    return fields.at(type);
}

bool ParseShape(const ShapeContext& ctx, SpriteShape& shape) {
    const std::size_t before = ctx.report.count();
    const json& o = ctx.object;
    if (!o.is_object()) {
        ctx.report.Error(ctx.where, "expected an object");
        return false;
    }
    auto typeIt = o.find("type");
    if (typeIt == o.end() || !typeIt->is_string()) {
        ctx.report.Error(ctx.At("type"), "expected one of polygon, circle, ellipse, capsule, roundrect, line");
        return false;
    }
    auto known = ShapeTypes().find(typeIt->get<std::string>());
    if (known == ShapeTypes().end()) {
        ctx.report.Error(ctx.At("type"), "unknown shape type \"" + typeIt->get<std::string>() +
                                             "\" (expected polygon, circle, ellipse, capsule, roundrect or line)");
        return false;
    }
    shape.type = known->second;
    for (const auto& [key, value] : o.items()) {
        if (!AllowedFields(shape.type).contains(key)) {
            ctx.report.Error(ctx.At(key), "unknown field for a " + typeIt->get<std::string>());
        }
    }

    auto colorIt = o.find("color");
    if (colorIt == o.end() || !colorIt->is_string() ||
        !Color::FromHex(colorIt->get<std::string>().c_str(), shape.color)) {
        ctx.report.Error(ctx.At("color"), "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
    }

    switch (shape.type) {
        case SpriteShapeType::Polygon: {
            if (ctx.Points(3, shape.points)) {
                std::string why;
                if (!CheckConvex(shape.points, why)) ctx.report.Error(ctx.At("points"), why);
            }
            break;
        }
        case SpriteShapeType::Circle:
            ctx.Vec2("center", shape.center);
            ctx.Positive("radius", shape.radius);
            break;
        case SpriteShapeType::Ellipse: {
            ctx.Vec2("center", shape.center);
            if (ctx.Vec2("radii", shape.radii) && !(shape.radii.x > 0.0f && shape.radii.y > 0.0f)) {
                ctx.report.Error(ctx.At("radii"), "expected two positive numbers");
            }
            if (auto it = o.find("rotation"); it != o.end()) {
                if (it->is_number()) {
                    shape.rotationDegrees = it->get<float>();
                } else {
                    ctx.report.Error(ctx.At("rotation"), "expected a number (degrees)");
                }
            }
            break;
        }
        case SpriteShapeType::Capsule:
            ctx.Vec2("from", shape.from);
            ctx.Vec2("to", shape.to);
            ctx.Positive("radius", shape.radius);
            break;
        case SpriteShapeType::RoundRect:
            if (ctx.Vec2("min", shape.min) && ctx.Vec2("max", shape.max) &&
                !(shape.max.x > shape.min.x && shape.max.y > shape.min.y)) {
                ctx.report.Error(ctx.At("max"), "expected to lie above and to the right of min");
            }
            ctx.Positive("radius", shape.radius);
            break;
        case SpriteShapeType::Line:
            ctx.Points(2, shape.points);
            ctx.Positive("width", shape.width);
            if (auto it = o.find("closed"); it != o.end()) {
                if (it->is_boolean()) {
                    shape.closed = it->get<bool>();
                } else {
                    ctx.report.Error(ctx.At("closed"), "expected true or false");
                }
            }
            break;
    }
    return ctx.report.count() == before;
}

std::shared_ptr<const Sprite> ParseSprite(Reporter& report, const std::string& fileLabel, const std::string& name,
                                          const json& value) {
    const std::string where = fileLabel + ": sprite \"" + name + "\"";
    if (!value.is_object()) {
        report.Error(where, "expected an object with \"shapes\"");
        return nullptr;
    }
    const std::size_t before = report.count();
    for (const auto& [key, field] : value.items()) {
        if (key != "pivot" && key != "shapes") report.Error(where + ": " + key, "unknown field");
    }
    Vector2 pivot;
    if (auto it = value.find("pivot"); it != value.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            report.Error(where + ": pivot", "expected [x, y] with two numbers");
        } else {
            pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        }
    }
    std::vector<SpriteShape> shapes;
    auto shapesIt = value.find("shapes");
    if (shapesIt == value.end() || !shapesIt->is_array()) {
        report.Error(where + ": shapes", "expected an array of shapes");
    } else {
        for (std::size_t i = 0; i < shapesIt->size(); ++i) {
            SpriteShape shape;
            const ShapeContext ctx{report, where + ": shapes[" + std::to_string(i) + "]", (*shapesIt)[i]};
            if (ParseShape(ctx, shape)) shapes.push_back(std::move(shape));
        }
    }
    if (report.count() != before) return nullptr;
    return std::make_shared<const Sprite>(name, pivot, std::move(shapes));
}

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
    static SpriteLibrary library = [] {
        SpriteLibrary l;
        l.isGlobal_ = true;
        return l;
    }();
    return library;
}

SpriteLoadResult SpriteLibrary::Parse(std::string_view jsonText, const std::string& fileLabel) {
    SpriteLoadResult result;
    Reporter report(result.errors);
    json root;
    try {
        root = json::parse(jsonText);
    } catch (const json::parse_error& e) {
        report.Error(fileLabel, std::string("invalid JSON: ") + e.what());
        return result;
    }
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_object()) {
        report.Error(fileLabel, "expected an object with a \"sprites\" object");
        return result;
    }
    for (const auto& [key, field] : root.items()) {
        if (key != "sprites") report.Error(fileLabel + ": " + key, "unknown field");
    }
    for (const auto& [name, value] : root["sprites"].items()) {
        if (auto sprite = ParseSprite(report, fileLabel, name, value)) result.sprites.push_back(std::move(sprite));
    }
    return result;
}

SpriteLoadResult SpriteLibrary::LoadFile(const std::filesystem::path& file) {
    const std::string label = LabelFor(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SpriteLoadResult result;
        result.errors.push_back(label + ": cannot be read");
        return result;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), label);
}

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
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        SpriteLoadResult result = LoadFile(file);
        errors.insert(errors.end(), result.errors.begin(), result.errors.end());
        const std::string label = LabelFor(file);
        for (auto& sprite : result.sprites) {
            if (auto it = origins_.find(sprite->name()); it != origins_.end()) {
                errors.push_back(label + ": sprite \"" + sprite->name() + "\": name already defined in " + it->second);
                continue;
            }
            origins_.emplace(sprite->name(), label);
            sprites_.emplace(sprite->name(), std::move(sprite));
        }
    }
    return errors;
}

bool SpriteLibrary::Add(std::shared_ptr<const Sprite> sprite) {
    if (!sprite || sprites_.contains(sprite->name())) return false;
    origins_.emplace(sprite->name(), "(code)");
    sprites_.emplace(sprite->name(), std::move(sprite));
    return true;
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view name) {
    if (isGlobal_ && !loaded_) {
        loaded_ = true;
        const auto folder = Application::contentPath() / "sprites";
        if (std::filesystem::is_directory(folder)) {
            for (const std::string& error : LoadFolder(folder)) Log("SPRITES: " + error);
        }
    }
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    if (isGlobal_ && reportedMissing_.emplace(std::string(name), true).second) {
        Log("SPRITES: no sprite named \"" + std::string(name) + "\"");
    }
    return nullptr;
}

void SpriteLibrary::Clear() {
    sprites_.clear();
    origins_.clear();
    reportedMissing_.clear();
    loaded_ = false;
}

void SpriteLibrary::RegisterResources() {
    Resources::Register<Sprite>("Sprites/", [](std::string_view rest) { return Global().Find(rest); });
}

}  // namespace engine
