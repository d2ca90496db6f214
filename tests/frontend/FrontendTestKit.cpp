/*
 * Sets up and tears down a complete headless game for each front-end test, and gives the tests
 * ways to open popups, tap elements and read back what happened. Folder, preferences and
 * process-wide state are prepared before the runtime starts and released after it ends. Sounds and
 * opened links are not intercepted; they are read from the silent backend's play list and from the
 * captured log.
 */
#include "tests/frontend/FrontendTestKit.hpp"

#include <cstdlib>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Scene.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Input.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/system/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "frontend/ManagersPrefab.hpp"
#include "frontend/Note.hpp"
#include "frontend/VideoReward.hpp"
#include "platform/ASSDK.hpp"
#include "tests/support/ProcessState.hpp"

namespace game::frontendtest {

FrontendFixture::FrontendFixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "spearstand-frontend-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and the
    // folder name is read from it afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder = pattern;
    engine::Application::isHeadless(true);
    engine::Application::dataPath(folder);
    engine::Preferences::Open(folder / "prefs.json");
    testsupport::ProcessState::Reset();
    engine::Screen::SetSize(1920, 1080);
    runtime.emplace();
    for (const char* scene : {"Menu", "Gameplay"}) {
        // Only stores the builder. A test that loads no scene gets its managers from
        // BuildManagers.
        engine::SceneManager::Register(scene, [] { engine::Instantiate(ManagersPrefab()); });
    }
}

FrontendFixture::~FrontendFixture() {
    // Goes first, so objects ending with the runtime still find the preferences open and the
    // folder present.
    runtime.reset();
    testsupport::ProcessState::Reset();
    engine::Preferences::Close();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(folder, ignored);
}

void FrontendFixture::BuildManagers() {
    engine::Instantiate(ManagersPrefab());
    Frames(1);
}

void FrontendFixture::LoadSceneNow(const std::string& name) { runtime->LoadSceneImmediately(name); }

void FrontendFixture::Open(TheUiManager::POP_UP popup) {
    Ui().ShowPopup(popup);
    Frames(20);
}

void FrontendFixture::Tap(const engine::GameObject& element) {
    const auto* rect = element.GetComponent<engine::RectTransform>();
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_NE(rect, nullptr) << element.name();
    const engine::Vector2 centre = rect->screenRect().center();
    engine::Input::InjectDown(centre);
    // Press and release get a frame each, so the event system sees two separate changes.
    Frames(1);
    engine::Input::InjectUp(centre);
    Frames(1);
}

void FrontendFixture::Tap(const engine::Button* button) {
    ASSERT_NE(button, nullptr);
    Tap(button->gameObject());
}

engine::GameObject& FrontendFixture::Panel(TheUiManager::POP_UP popup) {
    // Uses the enum value as an index, so LIST_POP_UP must be in the order of POP_UP.
    return *Ui().LIST_POP_UP[static_cast<std::size_t>(popup)].objPopup.get();
}

engine::GameObject& FrontendFixture::Find(TheUiManager::POP_UP popup, const std::string& path) {
    engine::Transform* found = Panel(popup).transform().Find(path);
    // Throws because a function returning a reference has no null to give back.
    if (!found) throw std::runtime_error("no object " + path + " in the panel");
    return found->gameObject();
}

std::vector<std::string> FrontendFixture::TakeSounds() {
    std::vector<std::string> names;
    const auto& played = engine::AudioSystem::Of(*runtime).silent()->played();
    for (std::size_t i = soundsSeen; i < played.size(); ++i) {
        // Sounds that are not one-shots are left out of the result but still counted as seen.
        if (played[i].oneShot) names.push_back(played[i].clipName);
    }
    soundsSeen = played.size();
    return names;
}

std::vector<std::string> FrontendFixture::OpenedUrls() const {
    std::vector<std::string> urls;
    const std::string prefix = "OpenURL: ";
    for (const std::string& line : log.lines()) {
        // Searching backwards from position 0 can match only at the start of the line. Unlike
        // TakeSounds, nothing is consumed, so each call returns all links so far.
        if (line.rfind(prefix, 0) == 0) urls.push_back(line.substr(prefix.size()));
    }
    return urls;
}

}  // namespace game::frontendtest
