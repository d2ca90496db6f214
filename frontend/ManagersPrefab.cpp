/*
 * Assembles the managers under one root when the template is built. The shared catalogue is
 * fetched first and feeds the data and weapon managers; the popup, audio and native bridge objects
 * follow. The order of creation matters, because later managers rely on the data manager.
 */
#include "frontend/ManagersPrefab.hpp"

#include "audio/AudioManagersPrefab.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "foundation/CatalogueLoader.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "frontend/PopupManagerBuilder.hpp"
#include "persistence/TheDataManager.hpp"
#include "platform/ASSDK.hpp"

namespace game {

namespace {

// Scene data of the managers.
constexpr int kFreeCoin = 100;
constexpr bool kAdsOn = false;  // no native advertising layer on this platform

// Creates a named object under the root, giving each manager its own object: a duplicate can then
// remove itself without taking its siblings along.
engine::GameObject& Child(engine::GameObject& root, const char* name) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.transform().SetParent(&root.transform(), false);
    return object;
}

void Build(engine::GameObject& root) {
    const std::shared_ptr<const Catalogue> catalogue = CatalogueLoader::Shared();

    // Created first so that the others find the player record when they wake.
    auto& data = Child(root, "TheDataManager").AddComponent<TheDataManager>();
    // A missing catalogue does not stop the build: the game information and logos keep their
    // defaults, and the weapon manager below receives the null pointer.
    if (catalogue) {
        data.GAME_INFO = catalogue->gameInfo;
        data.logoEn = catalogue->logoEn;
        data.logoCn = catalogue->logoCn;
    } else {
        engine::Log("ManagersPrefab: no catalogue; the game information stays empty");
    }
    Child(root, "TheWeaponManager").AddComponent<TheWeaponManager>(catalogue);

    PopupManagerBuilder::Settings popups;
    // One constant feeds both the message box's grant and the shop window, so the amount shown and
    // the amount paid stay equal.
    popups.freeCoin = kFreeCoin;
    PopupManagerBuilder::Build(&root.transform(), popups);
    AudioManagersPrefab::Build(&root.transform());
    ASSDK::CreateObject(&root.transform(), kAdsOn);
}

}  // namespace

engine::Prefab ManagersPrefab() { return engine::Prefab("managers", &Build); }

}  // namespace game
