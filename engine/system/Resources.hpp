#pragma once
// Assets loaded by path ("Levels/Level_7", "Bgs/bg_3", "Sounds/sfx_coin"). Each engine or game part registers a
// loader for a path prefix and an asset type; an unknown path or a missing asset gives an empty result.
// A loaded asset is shared by every caller that asks for the same path, so it is handed out read-only; code that
// needs a changed version copies it first.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Resources {
  public:
    template <class T>
    using Loader = std::function<std::shared_ptr<const T>(std::string_view rest)>;

    /// Registers the loader for assets of type T whose path starts with `prefix` (e.g. "Sounds/"). `rest` is the
    /// path without the prefix. Loaded assets are cached by path until ClearCache.
    template <class T>
    static void Register(std::string prefix, Loader<T> loader) {
        RegisterErased(
            std::type_index(typeid(T)), std::move(prefix),
            [l = std::move(loader)](std::string_view rest) -> std::shared_ptr<const void> { return l(rest); });
    }
    /// The cached asset (read-only, shared), or empty when no loader matches or the asset is missing.
    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadErased(std::type_index(typeid(T)), path));
    }
    static void ClearCache();
    /// Removes every loader (tests).
    static void Reset();

  private:
    using ErasedLoader = std::function<std::shared_ptr<const void>(std::string_view)>;
    static void RegisterErased(std::type_index type, std::string prefix, ErasedLoader loader);
    static std::shared_ptr<const void> LoadErased(std::type_index type, std::string_view path);
};

}  // namespace engine
