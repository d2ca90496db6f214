/*
 * Lists the sound recipes once in Awake, then keeps an index into that list which the arrow keys
 * move and a click replays. Bind and Awake may come in either order, since each refreshes the
 * label. With an empty list, stepping and playing do nothing.
 */
#include "tests/sandbox/SoundBoard.hpp"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Input.hpp"
#include "engine/system/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace spearstand::sandbox {

std::vector<std::string> SoundBoard::EffectNames() {
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path folder = engine::Application::contentPath() / "sounds";
    // The error_code overloads report failure without throwing. A missing folder ends the loop at
    // once, and a failure midway keeps the names found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    }
    if (error) engine::Log("SoundBoard: cannot list " + folder.string() + ": " + error.message());
    std::sort(names.begin(), names.end());
    return names;
}

void SoundBoard::Bind(engine::Text& label) {
    label_ = &label;
    ShowCurrent();
}

void SoundBoard::Awake() {
    names_ = EffectNames();
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { PlayCurrent(); });
    ShowCurrent();
}

void SoundBoard::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow)) Step(1);
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow)) Step(-1);
}

void SoundBoard::Step(int offset) {
    if (names_.empty()) return;
    const auto count = static_cast<long>(names_.size());
    // Signed arithmetic, because % keeps the sign of a negative value. With 5 names, stepping back
    // from 0 gives -1 % 5 = -1, then -1 + 5 = 4, the last one; the final % brings sums of 5 or
    // more back into range.
    index_ = static_cast<std::size_t>(((static_cast<long>(index_) + offset) % count + count) % count);
    ShowCurrent();
    PlayCurrent();
}

void SoundBoard::PlayCurrent() {
    if (names_.empty()) return;
    if (auto* voice = GetComponent<engine::AudioSource>()) {
        voice->PlayOneShot(engine::Resources::Load<engine::AudioClip>("Sounds/" + names_[index_]));
    }
}

const std::string& SoundBoard::current() const {
    // Static, so the returned reference stays valid when there is no name to refer to.
    static const std::string none;
    return names_.empty() ? none : names_[index_];
}

void SoundBoard::ShowCurrent() {
    if (!label_) return;
    if (names_.empty()) {
        label_->text("No sounds found");
        return;
    }
    label_->text(fmt::format("◀ ▶  {}/{}  {}\nclick to play again · 点击重播", index_ + 1, names_.size(), current()));
}

}  // namespace spearstand::sandbox
