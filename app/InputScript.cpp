/*
 * Reads a text of timed pointer events and plays it into the input system as the run's clock
 * advances. Parse turns the text into a list ordered by time, and Load does the same for a file
 * with its path put before the error. InjectDue is meant to be called repeatedly with the elapsed
 * time; it moves a cursor through the list, so an event is injected once and the script is not
 * rewound.
 */
#include "app/InputScript.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/LineWords.hpp"
#include "engine/render/Camera.hpp"
#include "engine/system/FileUtil.hpp"

namespace spearstand {

namespace {

// A script is a few hundred lines at most; this only keeps a wrong file from being read whole.
constexpr std::size_t kMaxScriptBytes = 16u << 20;

std::optional<engine::Input::EventType> ReadType(std::string_view word) {
    if (word == "down") return engine::Input::EventType::Down;
    if (word == "move") return engine::Input::EventType::Move;
    if (word == "up") return engine::Input::EventType::Up;
    return std::nullopt;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    // Blank and comment lines are counted as well, so the number in an error matches the line in a
    // text editor.
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        // Files with Windows line ends leave a carriage return here. Words splits at spaces and
        // tabs only, so it would stick to Y and make the number unreadable.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> words = Words(line);
        // A '#' marks a comment only at the start of the first word. After an event it adds words,
        // and the line fails the count of four.
        if (words.empty() || words[0].front() == '#') continue;
        const auto fault = [&](const char* why) {
            error = "line " + std::to_string(number) + " \"" + std::string(line) + "\": " + why;
            return std::nullopt;
        };
        if (words.size() != 4) return fault("expected SECONDS down|move|up X Y");
        Event event;
        const std::optional<engine::Input::EventType> type = ReadType(words[1]);
        if (!ReadNumber(words[0], event.seconds) || event.seconds < 0.0) return fault("SECONDS is not a time");
        // The type was read earlier but is judged after SECONDS, so the error names the leftmost
        // wrong word.
        if (!type) return fault("the event is not down, move or up");
        if (!ReadNumber(words[2], event.world.x) || !ReadNumber(words[3], event.world.y)) {
            return fault("X and Y must be numbers");
        }
        // Equal times are allowed, so a move and an up may share a moment and keep their order in
        // the file. InjectDue relies on this ordering to stop at the first event that is not yet
        // due.
        if (!script.events_.empty() && event.seconds < script.events_.back().seconds) {
            return fault("the time goes back");
        }
        event.type = *type;
        script.events_.push_back(event);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    std::string why;
    const std::optional<std::string> text = engine::ReadWholeFile(file, kMaxScriptBytes, why);
    if (!text) {
        error = file.string() + ": " + why;
        return std::nullopt;
    }
    std::optional<InputScript> script = Parse(*text, why);
    if (!script) error = file.string() + ": " + why;
    return script;
}

void InputScript::InjectDue(double secondsSinceStart) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // One call catches up on everything due. With events at 0.5, 0.5 and 1.2 seconds, a call at
    // 1.0 injects the first two and leaves the cursor on the third.
    while (next_ < events_.size() && events_[next_].seconds <= secondsSinceStart) {
        const Event& event = events_[next_++];
        const engine::Vector3 screen = camera->WorldToScreenPoint({event.world.x, event.world.y, 0.0f});
        engine::Input::Inject(event.type, {screen.x, screen.y});
    }
}

}  // namespace spearstand
