#pragma once
// The content catalogue as JSON, to build variations of it: a record with chosen numbers, a broken field.

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/system/Application.hpp"
#include "foundation/CatalogueLoader.hpp"

namespace game::testing {

inline nlohmann::json ContentCatalogueJson() {
    std::ifstream file(engine::Application::contentPath() / "catalogue.json");
    return nlohmann::json::parse(file);
}

inline CatalogueLoader::Result ParsePatched(const std::function<void(nlohmann::json&)>& patch,
                                            const std::string& fileName = "catalogue.json") {
    nlohmann::json document = ContentCatalogueJson();
    patch(document);
    return CatalogueLoader::Parse(document.dump(), fileName);
}

/// The index of the record whose `key` field is `value` in the array `list`.
inline std::size_t IndexOf(const nlohmann::json& document, const char* list, const char* key, const char* value) {
    const auto& records = document.at(list);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].at(key) == value) return i;
    }
    throw std::runtime_error(std::string("no record ") + value);
}

}  // namespace game::testing
