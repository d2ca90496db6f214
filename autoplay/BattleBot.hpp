#pragma once
// The bot's play in a running battle, decided once per frame from what it can see of the world: where the
// enemies are and how fast they move, the projectiles in flight, its own warrior's hit points and support
// buttons. It acts only through its finger (PointerHand): drags on the play area to throw, taps on the support
// buttons. It takes soldiers near the warrior and incoming fireballs first, aims for heads, leads what moves, and
// throws only when the warrior can throw, after a reaction time. How quick and how exact it is comes from its
// BotSkill; the strays are drawn from its own stream, seeded with the battle's seed, so the same battle is played
// the same way again.

#include <vector>

#include "autoplay/BotSkill.hpp"
#include "autoplay/PointerHand.hpp"
#include "autoplay/ThrowSolver.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/RandomStream.hpp"
#include "engine/core/Ref.hpp"
#include "foundation/TheEnumManager.hpp"

namespace game {
class Arrow;
class Character;
class CharacterBase;
class MainCode_Gameplay;
}  // namespace game

namespace autoplay {

class BattleBot {
  public:
    /// Frames between two support taps, so one press is seen before the next is considered.
    static constexpr int kSupportPauseFrames = 30;
    /// Distance from the warrior at which the finger is lifted, world units, before any limit for the buttons.
    static constexpr float kFingerReach = 2.5f;

    explicit BattleBot(PointerHand& hand, BotSkill skill = BotSkill::Careful()) : hand_(hand), skill_(skill) {}

    /// Watches and, when the finger is free, plays one move. `frameSeconds`: the game time of the last frame.
    void Frame(float frameSeconds);
    /// Forgets what it saw and restarts its own stream from `battleSeed` (a new battle).
    void Reset(std::uint64_t battleSeed);

    /// The release point after the hand's stray: `release` turned about `player` by `angleStrayDegrees`, and the
    /// press moved so that the drag is `lengthStrayFraction` longer (negative: shorter) along the same line.
    static void Stray(engine::Vector2 player, float angleStrayDegrees, float lengthStrayFraction,
                      engine::Vector2& press, engine::Vector2& release);

    /// The finger's release and press points for a throw along `angleDegrees` from the warrior at `player`: the
    /// release on the throw's line, kept above the support bar; the press `dragLength` (and a little) to its right.
    static void DragFor(engine::Vector2 player, float angleDegrees, float dragLength, engine::Vector2& press,
                        engine::Vector2& release);

  private:
    // What the bot remembers of a moving thing between frames, to lead it.
    struct Track {
        const void* key = nullptr;
        engine::Vector2 position;
        engine::Vector2 velocity;
        bool seen = false;
    };
    struct Target {
        engine::Vector2 point;
        engine::Vector2 velocity;
    };

    void Watch(float frameSeconds);
    bool UseSupports(const game::Character& player);
    bool Throw(const game::Character& player);
    int DrawFrames(float minSeconds, float maxSeconds);
    float DrawStray(float spread);
    bool ChooseTarget(const game::Character& player, Target& target) const;
    bool ChooseFireball(const game::Character& player, Target& target) const;
    bool ChooseEnemy(const game::Character& player, Target& target) const;
    engine::Vector2 VelocityOf(const void* key) const;
    void Follow(const void* key, engine::Vector2 position, float frameSeconds);

    PointerHand& hand_;
    BotSkill skill_;
    engine::RandomStream random_{0};
    std::vector<Track> tracks_;
    int readyFrames_ = 0;
    // Frames of reaction the next throw waits for once the warrior is ready.
    int reactionFrames_ = 0;
    int supportPause_ = 0;
};

}  // namespace autoplay
