/*
 * Puts process-wide game state back to a known start between tests. Reset runs the helpers in
 * sequence: event subscriptions go first, then the static instance pointers and class-wide fields,
 * then the random seed, and finally the content. The content step both clears and rebuilds, so the
 * game's own loaders are in place again when Reset returns.
 */
#include "tests/support/ProcessState.hpp"

#include "app/GameContent.hpp"
#include "audio/MusicManager.hpp"
#include "audio/TheSoundManager.hpp"
#include "battle/rig/CharacterRigLibrary.hpp"
#include "engine/anim/AnimationLibrary.hpp"
#include "engine/core/Random.hpp"
#include "engine/system/Resources.hpp"
#include "foundation/AssetLookup.hpp"
#include "foundation/CatalogueLoader.hpp"
#include "foundation/CurrentProgress.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/TheEventManager.hpp"
#include "foundation/TheWeaponManager.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"
#include "frontend/Note.hpp"
#include "frontend/SceneLinks.hpp"
#include "frontend/TheUiManager.hpp"
#include "frontend/VideoReward.hpp"
#include "persistence/TheDataManager.hpp"
#include "platform/ASSDK.hpp"

namespace testsupport {

namespace {

void ResetEventBus() {
    game::TheEventManager::UnsubscribeAll();
    game::TheDataManager::onLanguageChanged.Clear();
}

// Only forgets the pointers and deletes nothing, so any object still alive would lose its
// registration here.
void ResetInstances() {
    game::TheDataManager::Instance = nullptr;
    game::CurrentProgress::Instance = nullptr;
    game::TheWeaponManager::Instance = nullptr;
    game::TheObjectPoolingManager::Instance = nullptr;
    game::TheUiManager::Instance = nullptr;
    game::Note::Instance = nullptr;
    game::TheSoundManager::Instance = nullptr;
    game::MusicManager::Instance = nullptr;
    game::ASSDK::instance = nullptr;
    game::BattleLink::Instance = nullptr;
    game::MenuLink::Instance = nullptr;
    game::PopupLink::Instance = nullptr;
}

// Class-wide fields the game keeps between scenes.
void ResetClassFields() {
    game::TheDataManager::sceneLoader = nullptr;
    game::ASSDK::frontEnd = {};
    game::VideoReward::iIndex = 1;
    game::Note::NOTE_CONTENT.clear();
}

// Registration has to come last: the calls above it empty the very loaders, caches and lookups
// that it relies on, and run afterwards they would wipe what it set up.
void ResetContent() {
    engine::Resources::Reset();
    engine::AnimationLibrary::ClearCache();
    game::CharacterRigLibrary::ClearCache();
    game::CatalogueLoader::ClearShared();
    game::AssetLookup::SetPrefabResolver(nullptr);
    game::AssetLookup::SetSpriteAssigner(nullptr);
    game::GameContent::Register();
}

}  // namespace

void ProcessState::Reset() {
    ResetEventBus();
    ResetInstances();
    ResetClassFields();
    engine::Random::InitState(engine::Random::kDefaultSeed);
    ResetContent();
}

}  // namespace testsupport
