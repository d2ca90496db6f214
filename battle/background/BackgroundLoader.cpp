#include "battle/background/BackgroundLoader.hpp"

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/system/Application.hpp"

namespace game {
namespace {

using nlohmann::json;

// Collects errors for one file so that each check can report and carry on.
class Checker {
  public:
    explicit Checker(const std::string& fileName) : fileName_(fileName) {}

    void Error(const std::string& field, const std::string& message) { errors_.push_back({fileName_, field, message}); }
    std::vector<ContentError>& errors() { return errors_; }

    void RejectUnknown(const json& object, const std::set<std::string>& known, const std::string& prefix) {
        for (const auto& [key, value] : object.items()) {
            if (!known.contains(key)) Error(prefix + key, "unknown field");
        }
    }

    bool String(const json& object, const std::string& key, const std::string& field, std::string& out) {
        const auto it = object.find(key);
        if (it == object.end()) return Error(field, "missing"), false;
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            return Error(field, "expected a non-empty string"), false;
        }
        out = it->get<std::string>();
        return true;
    }

    bool ColorValue(const json& object, const std::string& key, const std::string& field, engine::Color& out) {
        const auto it = object.find(key);
        if (it == object.end()) return Error(field, "missing"), false;
        if (!it->is_string() || !engine::Color::FromHex(it->get_ref<const std::string&>().c_str(), out)) {
            return Error(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""), false;
        }
        return true;
    }

    bool Point(const json& object, const std::string& key, const std::string& field, engine::Vector2& out) {
        const auto it = object.find(key);
        if (it == object.end()) return Error(field, "missing"), false;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            return Error(field, "expected [x, y] numbers"), false;
        }
        out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
        return true;
    }

  private:
    const std::string& fileName_;
    std::vector<ContentError> errors_;
};

void ParseLayer(const json& layer, const std::string& prefix, Checker& check, BackgroundLayer& out) {
    if (!layer.is_object()) {
        check.Error(prefix.substr(0, prefix.size() - 1), "expected an object");
        return;
    }
    check.RejectUnknown(layer, {"sprite", "sortingOrder", "position", "driftSpeed"}, prefix);
    check.String(layer, "sprite", prefix + "sprite", out.sprite);
    check.Point(layer, "position", prefix + "position", out.position);

    const auto order = layer.find("sortingOrder");
    if (order == layer.end()) {
        check.Error(prefix + "sortingOrder", "missing");
    } else if (!order->is_number_integer() || order->get<long long>() >= 0 || order->get<long long>() < -32000) {
        check.Error(prefix + "sortingOrder", "expected a negative integer (behind the characters)");
    } else {
        out.sortingOrder = order->get<int>();
    }

    // Most layers stand still, so the speed may be left out.
    if (const auto drift = layer.find("driftSpeed"); drift != layer.end()) {
        if (!drift->is_number() || drift->get<float>() < 0.0f || drift->get<float>() > 5.0f) {
            check.Error(prefix + "driftSpeed", "expected a number from 0 to 5");
        } else {
            out.driftSpeed = drift->get<float>();
        }
    }
}

}  // namespace

BackgroundLoader::Result BackgroundLoader::Parse(std::string_view jsonText, const std::string& fileName) {
    Result result;
    Checker check(fileName);
    const json document = json::parse(jsonText, nullptr, false);
    if (document.is_discarded()) {
        check.Error("(document)", "not valid JSON");
        result.errors = std::move(check.errors());
        return result;
    }
    if (!document.is_object()) {
        check.Error("(document)", "expected an object");
        result.errors = std::move(check.errors());
        return result;
    }

    BackgroundData data;
    check.RejectUnknown(document, {"name", "clearColor", "layers"}, "");
    check.String(document, "name", "name", data.name);
    check.ColorValue(document, "clearColor", "clearColor", data.clearColor);
    const auto layers = document.find("layers");
    if (layers == document.end()) {
        check.Error("layers", "missing");
    } else if (!layers->is_array() || layers->empty()) {
        check.Error("layers", "expected a non-empty array");
    } else {
        data.layers.resize(layers->size());
        for (std::size_t i = 0; i < layers->size(); ++i) {
            ParseLayer((*layers)[i], "layers[" + std::to_string(i) + "].", check, data.layers[i]);
        }
    }

    result.errors = std::move(check.errors());
    if (result.errors.empty()) result.background = std::move(data);
    return result;
}

BackgroundLoader::Result BackgroundLoader::LoadFile(const std::filesystem::path& file) {
    std::error_code ignored;
    const std::filesystem::path relative = std::filesystem::relative(file, engine::Application::contentPath(), ignored);
    const std::string label =
        !relative.empty() && relative.native().rfind("..", 0) != 0 ? relative.generic_string() : file.generic_string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result{std::nullopt, {{label, "(file)", "cannot be read"}}};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), label);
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
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed) return std::nullopt;
    }
    return Folder() / (std::string(name) + ".json");
}

}  // namespace game
