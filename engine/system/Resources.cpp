/*
 * Finds a loader by asset type and path prefix, and caches what it returns under type and full
 * path. The typed templates in the header erase the asset type to void; its type_index is part of
 * each lookup, so the cast back matches what was registered.
 */
#include "engine/system/Resources.hpp"

#include <map>
#include <vector>

namespace engine {
namespace {

struct Entry {
    std::type_index type;
    std::string prefix;
    std::function<std::shared_ptr<const void>(std::string_view)> loader;
};

struct Registry {
    std::vector<Entry> entries;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, std::less<>> cache;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

// Registering the same type and prefix again replaces the loader and empties the whole cache, so
// no asset of the old one is served.
void Resources::RegisterErased(std::type_index type, std::string prefix, ErasedLoader loader) {
    auto& r = TheRegistry();
    for (auto& e : r.entries) {
        if (e.type == type && e.prefix == prefix) {
            e.loader = std::move(loader);
            r.cache.clear();
            return;
        }
    }
    r.entries.push_back({type, std::move(prefix), std::move(loader)});
}

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, std::string_view path) {
    auto& r = TheRegistry();
    const auto key = std::make_pair(type, std::string(path));
    if (auto it = r.cache.find(key); it != r.cache.end()) return it->second;
    // The longest matching prefix wins, so "Sounds/music/" can override "Sounds/".
    const Entry* best = nullptr;
    for (const auto& e : r.entries) {
        if (e.type != type || path.substr(0, e.prefix.size()) != e.prefix) continue;
        // For "Sounds/music/a", "Sounds/music/" (13 characters) beats "Sounds/" (7), and the
        // loader receives "a".
        if (!best || e.prefix.size() > best->prefix.size()) best = &e;
    }
    if (!best) return nullptr;
    // `best` points into the entries vector, so a loader must not register others while it runs.
    std::shared_ptr<const void> asset = best->loader(path.substr(best->prefix.size()));
    // Missing assets are not cached: content written later (tests, tools) must still be found.
    if (asset) r.cache.emplace(key, asset);
    return asset;
}

void Resources::ClearCache() { TheRegistry().cache.clear(); }

void Resources::Reset() {
    TheRegistry().entries.clear();
    TheRegistry().cache.clear();
}

}  // namespace engine
