#pragma once
// How well the bot plays: how fast it reacts, how long its drags take and how far its hand strays from the
// throw it planned. Every draw that depends on these comes from the bot's own random stream (BattleBot), never
// from the gameplay or the cosmetic stream, so a battle with the same seed is played the same way again and the
// bot's choices never shift what the game itself draws.

#include <optional>
#include <string_view>

namespace autoplay {

struct BotSkill {
    /// Seconds from the warrior being ready to the finger touching down, drawn evenly in [min, max] per throw.
    float reactionMinSeconds = 0.30f;
    float reactionMaxSeconds = 0.60f;
    /// Seconds the finger stays down while it drags to the release point, drawn evenly in [min, max]. Kept well
    /// under the one second after which a held press charges a double throw.
    float dragMinSeconds = 0.15f;
    float dragMaxSeconds = 0.35f;
    /// Largest stray of the release point around the warrior, degrees; the stray is triangular in
    /// [-spread, spread], most throws close to the plan.
    float angleSpreadDegrees = 2.5f;
    /// Largest stray of the drag's length, as a fraction of the planned length; triangular as the angle.
    float dragSpreadFraction = 0.06f;
    /// The force planned, as a fraction of the strongest: a person seldom drags to the very end, so a drag that
    /// strays in either direction changes the flight.
    float forceFraction = 0.9f;
    /// How much of a moving target's predicted travel the aim allows for (1: all of it). A person underrates it.
    float leadFraction = 0.85f;

    /// The default: a careful person who takes a moment to aim and whose hand is steady, not exact.
    static BotSkill Careful() { return {}; }
    /// A machine: no stray, full lead, the strongest throw, the quickest reaction that still reads the field.
    static BotSkill Perfect() { return {0.15f, 0.15f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f}; }
    /// "careful" or "perfect"; nothing for any other name.
    static std::optional<BotSkill> Named(std::string_view name) {
        if (name == "careful") return Careful();
        if (name == "perfect") return Perfect();
        return std::nullopt;
    }
};

}  // namespace autoplay
