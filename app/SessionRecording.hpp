#pragma once
// An exact recording of a run (--record FILE) and its replay (--input FILE). The file is text, one item a line:
//
//   spearstand-recording 1
//   seed 1234
//   scene Gameplay
//   mode campain
//   level 3
//   screen 1280 720
//   frame 0.016666668 down 640 360 up 640 360
//
// The header line tells a recording from a simple input script. Then the gameplay seed, the first scene, the mode
// and level of the player record when the run started and the screen size in pixels; then one "frame" line per
// frame in order: the frame's time step in seconds and the pointer events that went in before it, each its kind
// and its screen position in pixels (origin bottom left). Numbers are written in their shortest exact form, so a
// replay steps the same frames with the same events and the same random stream and repeats the run exactly.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/system/Input.hpp"

namespace spearstand {

class SessionRecording {
  public:
    static constexpr std::string_view kHeader = "spearstand-recording 1";

    struct Frame {
        float seconds = 0.0f;
        std::vector<engine::Input::Event> events;
    };

    std::uint64_t seed = 0;
    std::string scene;
    std::string mode;
    int level = 1;
    int screenWidth = 1;
    int screenHeight = 1;
    std::vector<Frame> frames;

    /// True when the first line that is not blank is the recording header.
    static bool IsRecording(std::string_view text);
    /// The recording in `text`, or nothing with one line naming the faulty line (its number and content) in
    /// `error`. Every field line is required once, before the first frame; time steps are finite and not negative.
    static std::optional<SessionRecording> Parse(std::string_view text, std::string& error);

    /// The whole recording as text, the header first.
    std::string Text() const;
};

/// Writes a recording while a run goes: the start first, then each frame just before it is stepped.
class SessionRecorder {
  public:
    void Begin(std::uint64_t seed, std::string scene, std::string mode, int level, int screenWidth, int screenHeight);
    /// One frame of `seconds` with the pointer events queued for it.
    void Frame(float seconds, const std::vector<engine::Input::Event>& events);
    /// Writes the file atomically; false with the reason in `error`.
    bool Write(const std::filesystem::path& file, std::string& error) const;
    const SessionRecording& recording() const { return recording_; }

  private:
    SessionRecording recording_;
};

}  // namespace spearstand
