#pragma once
// The long-lived managers' single instance: the first one registers itself in its class-wide pointer and survives
// scene changes; a copy brought by a later scene removes its own object, so entering a scene again never doubles a
// manager.
//
//   void TheSoundManager::Awake() {
//       if (!engine::SingleInstance::Claim(Instance, *this)) return;
//       ...set-up of the registered manager...
//   }
//   void TheSoundManager::OnDestroy() { engine::SingleInstance::Release(Instance, *this); }

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"

namespace engine {

class SingleInstance {
  public:
    enum class Copy {
        remove,         // marked for removal at the end of the frame
        hideAndRemove,  // also deactivated at once, so nothing of it shows in the frame before the removal
    };

    /// Call from Awake. Registers `self` in `instance`, keeps its object across scene loads and returns true; when
    /// another manager is already registered, marks self's object for removal and returns false, and the caller
    /// returns without setting itself up.
    template <class T>
    static bool Claim(T*& instance, T& self, Copy copy = Copy::remove) {
        if (instance && instance != &self) {
            if (copy == Copy::hideAndRemove) self.gameObject().SetActive(false);
            Destroy(&self.gameObject());
            return false;
        }
        instance = &self;
        DontDestroyOnLoad(&self.gameObject());
        return true;
    }

    /// Call from OnDestroy. Clears `instance` when `self` is the registered manager and says whether it was, so
    /// the registered one can tidy up what only it set up.
    template <class T>
    static bool Release(T*& instance, const T& self) {
        if (instance != &self) return false;
        instance = nullptr;
        return true;
    }
};

}  // namespace engine
