/*
 * Stores a session as text and reads it back: a header line, five fields (seed, scene, mode,
 * level, screen) and then one line per frame with its time step and pointer events.
 * SessionRecorder collects the data, with Begin first, Frame for each step and Write at the end,
 * and SessionRecording converts between that data and the text. Parse is strict and stops at the
 * first fault, so a result it returns has all the fields and only complete events.
 */
#include "app/SessionRecording.hpp"

#include <charconv>
#include <cmath>
#include <utility>

#include "app/LineWords.hpp"
#include "engine/system/FileUtil.hpp"

namespace spearstand {

namespace {

template <class Number>
void WriteNumber(std::string& out, Number value) {
    // Without a given precision, to_chars writes the shortest text that reads back to exactly the
    // same floating-point value, so steps and positions survive the trip through the file. It also
    // ignores the locale, so the decimal sign is always a point.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // If the conversion fails, the range is empty and nothing is appended.
    out.append(buffer, ec == std::errc() ? end : buffer);
}

std::optional<engine::Input::EventType> ReadType(std::string_view word) {
    if (word == "down") return engine::Input::EventType::Down;
    if (word == "move") return engine::Input::EventType::Move;
    if (word == "up") return engine::Input::EventType::Up;
    return std::nullopt;
}

const char* TypeName(engine::Input::EventType type) {
    switch (type) {
        case engine::Input::EventType::Down:
            return "down";
        case engine::Input::EventType::Move:
            return "move";
        // Leaves the switch for the return at the end, so the function returns a name on every
        // path.
        case engine::Input::EventType::Up:
            break;
    }
    return "up";
}

// Cuts the first line off `text` and returns it without its line end. The caller's view shrinks
// with each call, which is what ends the loops over the text; a last line without a newline is
// returned too.
std::string_view NextLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

// Looks only at the first line that is not blank. The version is left unjudged, so a recording of
// another version is still recognised as one and Parse can then give the exact reason for refusing
// it.
bool SessionRecording::IsRecording(std::string_view text) {
    while (!text.empty()) {
        const std::vector<std::string_view> words = Words(NextLine(text));
        if (words.empty()) continue;
        return words.size() == 2 && words[0] == "spearstand-recording";
    }
    return false;
}

std::optional<SessionRecording> SessionRecording::Parse(std::string_view text, std::string& error) {
    SessionRecording recording;
    bool header = false;
    // Which of seed, scene, mode, level and screen have been read.
    bool seen[5] = {};
    std::size_t number = 0;
    while (!text.empty()) {
        const std::string_view line = NextLine(text);
        ++number;
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        const auto fault = [&](const std::string& why) {
            error = "line " + std::to_string(number) + " \"" + std::string(line) + "\": " + why;
            return std::nullopt;
        };
        if (!header) {
            if (words.size() != 2 || words[0] != "spearstand-recording") return fault("expected the recording header");
            if (words[1] != "1") return fault("this version of the recording is not known");
            header = true;
            continue;
        }
        const std::string_view key = words[0];
        const bool field = key == "seed" || key == "scene" || key == "mode" || key == "level" || key == "screen";
        if (field) {
            // Maps the key to its place in `seen`: seed 0, scene 1, mode 2, level 3, screen 4. The
            // fields may come in any order, but each only once.
            const int index = key == "seed" ? 0 : key == "scene" ? 1 : key == "mode" ? 2 : key == "level" ? 3 : 4;
            if (seen[index]) return fault("given twice");
            if (!recording.frames.empty()) return fault("after the first frame");
            seen[index] = true;
            // Counts the key itself, so screen needs three words and the others two. Scene and
            // mode must therefore be single words, since a space inside a name would raise the
            // count.
            const std::size_t want = key == "screen" ? 3 : 2;
            if (words.size() != want) return fault("expected " + std::string(key) + (want == 3 ? " W H" : " VALUE"));
            // Stays true for scene and mode, which take any word. The numbers must parse
            // completely, and level and both screen sizes must be at least 1.
            bool ok = true;
            if (key == "seed") ok = ReadNumber(words[1], recording.seed);
            if (key == "scene") recording.scene = std::string(words[1]);
            if (key == "mode") recording.mode = std::string(words[1]);
            if (key == "level") ok = ReadNumber(words[1], recording.level) && recording.level >= 1;
            if (key == "screen") {
                ok = ReadNumber(words[1], recording.screenWidth) && ReadNumber(words[2], recording.screenHeight) &&
                     recording.screenWidth > 0 && recording.screenHeight > 0;
            }
            if (!ok) return fault("not a valid " + std::string(key));
            continue;
        }
        if (key != "frame") return fault("expected a field or a frame");
        // All five fields have to stand before the first frame, so no frame is accepted while the
        // setup is incomplete.
        for (const bool s : seen) {
            if (!s) return fault("a frame before seed, scene, mode, level and screen");
        }
        // After "frame" and the step, the words must form groups of three. "frame 0.016 down 10 20
        // up 10 20" has eight words, and the remaining six make two events; "frame 0.016 down 10"
        // leaves two and is refused. The test for fewer than two words comes first because the
        // unsigned subtraction would wrap.
        if (words.size() < 2 || (words.size() - 2) % 3 != 0) return fault("expected frame SECONDS [TYPE X Y]...");
        Frame frame;
        // A step of zero is accepted; only negative or unreadable values are refused.
        if (!ReadNumber(words[1], frame.seconds) || frame.seconds < 0.0f) return fault("SECONDS is not a time step");
        for (std::size_t i = 2; i < words.size(); i += 3) {
            const std::optional<engine::Input::EventType> type = ReadType(words[i]);
            engine::Vector2 at;
            if (!type) return fault("the event is not down, move or up");
            if (!ReadNumber(words[i + 1], at.x) || !ReadNumber(words[i + 2], at.y)) {
                return fault("X and Y must be numbers");
            }
            frame.events.push_back({*type, at});
        }
        recording.frames.push_back(std::move(frame));
    }
    // Reached without a header only when the text is empty or has nothing but blank lines, because
    // any other first line has already returned a fault.
    if (!header) {
        error = "no recording header";
        return std::nullopt;
    }
    // Catches a text that ends before its first frame, where the test in the frame branch never
    // ran. A recording with all five fields and no frames is valid.
    for (const bool s : seen) {
        if (!s) {
            error = "seed, scene, mode, level and screen are all required";
            return std::nullopt;
        }
    }
    return recording;
}

// Writes what Parse expects: the header first, then the fields, then the frames. Names are written
// as they are, without quoting, so scene and mode must not contain spaces or line breaks if the
// text is to be read back.
std::string SessionRecording::Text() const {
    std::string out(kHeader);
    out += "\nseed ";
    WriteNumber(out, seed);
    out += "\nscene " + scene + "\nmode " + mode + "\nlevel ";
    WriteNumber(out, level);
    out += "\nscreen ";
    WriteNumber(out, screenWidth);
    out += ' ';
    WriteNumber(out, screenHeight);
    out += '\n';
    // A frame without events still gets its line, because its time step is part of the session.
    for (const Frame& frame : frames) {
        out += "frame ";
        WriteNumber(out, frame.seconds);
        for (const engine::Input::Event& event : frame.events) {
            out += ' ';
            out += TypeName(event.type);
            out += ' ';
            WriteNumber(out, event.screenPosition.x);
            out += ' ';
            WriteNumber(out, event.screenPosition.y);
        }
        out += '\n';
    }
    return out;
}

void SessionRecorder::Begin(std::uint64_t seed, std::string scene, std::string mode, int level, int screenWidth,
                            int screenHeight) {
    // Starts from an empty recording, so frames of an earlier session do not end up in the new
    // one.
    recording_ = SessionRecording{};
    recording_.seed = seed;
    recording_.scene = std::move(scene);
    recording_.mode = std::move(mode);
    recording_.level = level;
    recording_.screenWidth = screenWidth;
    recording_.screenHeight = screenHeight;
}

void SessionRecorder::Frame(float seconds, const std::vector<engine::Input::Event>& events) {
    // The events are copied, so the caller may clear or reuse its list after the call.
    recording_.frames.push_back({seconds, events});
}

bool SessionRecorder::Write(const std::filesystem::path& file, std::string& error) const {
    // The whole text is built and written here in one go; until this call the session exists only
    // in memory.
    return engine::WriteFileAtomically(file, recording_.Text(), error);
}

}  // namespace spearstand
