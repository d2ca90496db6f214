#include "autoplay/BattleBot.hpp"

#include <algorithm>
#include <cmath>

#include "battle/character/Character.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "battle/scene/MainCode_Gameplay.hpp"
#include "battle/scene/TheLevel.hpp"
#include "battle/scene/TheSupportManager.hpp"
#include "battle/weapon/Arrow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "foundation/CharacterData.hpp"
#include "frontend/SceneLinks.hpp"

namespace autoplay {

namespace {

using game::CharacterBase;
using SUPPORT = game::TheEnumManager::SUPPORT;
using KIND = game::TheEnumManager::KIND_OF_CHARACTER;
using STATUS = game::GameManager::GAME_STATUS;

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Mixed into the battle's seed so that the bot's stream never runs in step with the gameplay stream.
constexpr std::uint64_t kBotStream = 0x9E3779B97F4A7C15ull;
// From the release to the weapon leaving the hand: the held and release frames, the character's 0.1 s before it
// throws and the routine's 0.01 s before the weapon appears.
constexpr float kReleaseToFlight = 0.145f;
// How far below the warrior the finger may be lifted, world units: the support bar lies under that.
constexpr float kBelowWarrior = 0.35f;
// Nothing is aimed at beyond this x: thrown weapons are removed outside the battlefield.
constexpr float kFarthestTarget = 11.0f;
// A soldier closer than this (x distance, world units) is the first threat.
constexpr float kSoldierThreat = 6.0f;
constexpr float kSoldierAdjacent = 2.5f;
// A jump or a teleport, not a walk: the track starts again.
constexpr float kJumpPerFrame = 0.8f;
// The head is aimed at unless the target moves faster than this, units/s: a headshot kills outright, and a hat
// breaks after a few hits and leaves the head bare; a fast target is aimed at the body, the larger mark.
constexpr float kCleanShotSpeed = 3.0f;

bool Alive(const CharacterBase* enemy) { return enemy && enemy->gameObject().activeInHierarchy() && !enemy->isDie(); }

// The world centre of the figure's head zone (head) or body part zone.
bool ZoneCentre(const CharacterBase& character, bool head, engine::Vector2& centre) {
    const game::CharacterRigInstance* rig = character.Rig();
    if (!rig) return false;
    for (const game::CharacterRigInstance::Zone& zone : rig->zones()) {
        const engine::GameObject* object = zone.object.get();
        const engine::Collider2D* collider = zone.collider.get();
        if (!object || !collider || !zone.isPart || zone.isHead != head) continue;
        if (!head && object->name() != "body") continue;
        const engine::Vector2 offset = collider->offset();
        const engine::Vector3 world = object->transform().TransformPoint({offset.x, offset.y, 0.0f});
        centre = {world.x, world.y};
        return true;
    }
    return false;
}

bool EnemyProjectile(const game::Arrow* arrow) {
    if (!arrow || !arrow->ALIVE || !arrow->gameObject().activeInHierarchy()) return false;
    const CharacterBase* owner = arrow->_CharacterOwner.get();
    return !owner || !owner->IsPlayer();
}

bool IsKind(const CharacterBase& enemy, KIND kind) { return enemy.DATA && enemy.DATA->eKindOfCharacter == kind; }

// The shortest drag that gives `force`; the aim's own formula decides, searched rather than inverted.
float DragLengthFor(const game::PlayerInput& input, float force) {
    float low = 0.0f, high = 4.0f;
    for (int i = 0; i < 30; ++i) {
        const float middle = 0.5f * (low + high);
        (input.ForceForDrag(middle) < force ? low : high) = middle;
    }
    return high;
}

}  // namespace

void BattleBot::Reset(std::uint64_t battleSeed) {
    tracks_.clear();
    readyFrames_ = 0;
    supportPause_ = 0;
    random_.Seed(battleSeed ^ kBotStream);
    reactionFrames_ = DrawFrames(skill_.reactionMinSeconds, skill_.reactionMaxSeconds);
}

int BattleBot::DrawFrames(float minSeconds, float maxSeconds) {
    const float seconds = minSeconds == maxSeconds ? minSeconds : random_.RangeFloat(minSeconds, maxSeconds);
    return std::max(1, static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

float BattleBot::DrawStray(float spread) {
    if (spread == 0.0f) return 0.0f;
    // The sum of two even draws: small strays are common, the largest rare.
    return spread * (random_.value() + random_.value() - 1.0f);
}

void BattleBot::Frame(float frameSeconds) {
    const game::MainCode_Gameplay* controller = game::MainCode_Gameplay::Instance;
    const game::Character* player = game::Character::Instance;
    if (!controller || !player || !game::TheLevel::Instance) return;
    if (frameSeconds > 0.0f) Watch(frameSeconds);
    const game::PopupLink* popups = game::PopupLink::Instance;
    if (!controller->GAME_MANAGER.IsCurrent(STATUS::playing) || (popups && popups->isShowing()) || player->isDie()) {
        readyFrames_ = 0;
        return;
    }
    if (supportPause_ > 0) --supportPause_;
    if (!hand_.idle()) return;
    if (UseSupports(*player)) return;
    const bool ready =
        player->bAllowShot && player->bIntroMovingCompleted && !player->IsFreezeActived && !controller->isShieldAll;
    readyFrames_ = ready ? readyFrames_ + 1 : 0;
    if (readyFrames_ >= reactionFrames_ && Throw(*player)) {
        readyFrames_ = 0;
        reactionFrames_ = DrawFrames(skill_.reactionMinSeconds, skill_.reactionMaxSeconds);
    }
}

void BattleBot::Follow(const void* key, engine::Vector2 position, float frameSeconds) {
    auto found = std::find_if(tracks_.begin(), tracks_.end(), [&](const Track& t) { return t.key == key; });
    if (found == tracks_.end()) {
        tracks_.push_back({key, position, {}, true});
        return;
    }
    const engine::Vector2 step = position - found->position;
    if (step.magnitude() > kJumpPerFrame) {
        found->velocity = {};
    } else {
        // Smoothed, so one frame's stumble does not throw the lead off.
        found->velocity = found->velocity * 0.5f + (step / frameSeconds) * 0.5f;
    }
    found->position = position;
    found->seen = true;
}

void BattleBot::Watch(float frameSeconds) {
    for (Track& track : tracks_) track.seen = false;
    const game::TheLevel& level = *game::TheLevel::Instance;
    for (const auto& ref : level.LIST_ENEMY) {
        const CharacterBase* enemy = ref.get();
        if (Alive(enemy)) Follow(enemy, enemy->CURRENT_POS(), frameSeconds);
    }
    for (const auto& ref : level.LIST_ARROW_IN_GAMEPLAY) {
        const game::Arrow* arrow = ref.get();
        if (EnemyProjectile(arrow)) Follow(arrow, arrow->CURRENT_POS(), frameSeconds);
    }
    std::erase_if(tracks_, [](const Track& t) { return !t.seen; });
}

engine::Vector2 BattleBot::VelocityOf(const void* key) const {
    for (const Track& track : tracks_) {
        if (track.key == key) return track.velocity;
    }
    return {};
}

bool BattleBot::UseSupports(const game::Character& player) {
    game::TheSupportManager* supports = game::TheSupportManager::Instance;
    if (!supports || supportPause_ > 0) return false;
    const game::TheLevel& level = *game::TheLevel::Instance;
    int alive = 0;
    bool boss = false, soldierAdjacent = false;
    for (const auto& ref : level.LIST_ENEMY) {
        const CharacterBase* enemy = ref.get();
        if (!Alive(enemy) || enemy->CURRENT_POS().x > kFarthestTarget) continue;
        ++alive;
        boss = boss || enemy->IsBoss;
        soldierAdjacent = soldierAdjacent || (IsKind(*enemy, KIND::enemy_soldier) &&
                                              enemy->CURRENT_POS().x - player.CURRENT_POS().x < kSoldierAdjacent);
    }
    int incoming = 0;
    for (const auto& ref : level.LIST_ARROW_IN_GAMEPLAY) incoming += EnemyProjectile(ref.get()) ? 1 : 0;
    const float hp = player.FACTOR_HP();
    const struct {
        SUPPORT support;
        bool pays;
    } choices[] = {
        {SUPPORT::more_hp, hp < 0.4f},
        {SUPPORT::shield, hp < 0.6f && (incoming > 0 || soldierAdjacent)},
        {SUPPORT::freeze, alive >= 3 || (soldierAdjacent && hp < 0.7f)},
        {SUPPORT::supper_arrow, alive >= 2 || boss},
    };
    for (const auto& choice : choices) {
        game::TheSupportManager::UnitSupport* unit = supports->GetSupport(choice.support);
        if (!choice.pays || !unit || !unit->IsReady()) continue;
        hand_.Tap(unit->buActive);
        supportPause_ = kSupportPauseFrames;
        return !hand_.idle();
    }
    return false;
}

bool BattleBot::ChooseFireball(const game::Character& player, Target& target) const {
    const engine::Vector2 me = player.CURRENT_POS();
    float nearest = kFarthestTarget;
    bool found = false;
    for (const auto& ref : game::TheLevel::Instance->LIST_ARROW_IN_GAMEPLAY) {
        const game::Arrow* arrow = ref.get();
        if (!EnemyProjectile(arrow) || arrow->eKindOfArrow != game::TheEnumManager::KIND_OF_ARROW::fireball) continue;
        const engine::Vector2 at = arrow->CURRENT_POS();
        const engine::Vector2 velocity = VelocityOf(arrow);
        // Still far enough out to be met before it lands, and coming this way.
        if (velocity.x >= 0.0f || at.x - me.x < 4.0f || at.x > nearest) continue;
        nearest = at.x;
        target = {at, velocity};
        found = true;
    }
    return found;
}

bool BattleBot::ChooseEnemy(const game::Character& player, Target& target) const {
    const engine::Vector2 me = player.CURRENT_POS();
    const CharacterBase* chosen = nullptr;
    float best = 0.0f;
    for (const auto& ref : game::TheLevel::Instance->LIST_ENEMY) {
        const CharacterBase* enemy = ref.get();
        if (!Alive(enemy)) continue;
        const float distance = enemy->CURRENT_POS().x - me.x;
        if (distance < 0.5f || enemy->CURRENT_POS().x > kFarthestTarget) continue;
        // Soldiers close to the warrior first, then whoever is nearest.
        const bool soldierThreat = IsKind(*enemy, KIND::enemy_soldier) && distance < kSoldierThreat;
        const float rank = soldierThreat ? distance - 100.0f : distance;
        if (!chosen || rank < best) {
            chosen = enemy;
            best = rank;
        }
    }
    if (!chosen) return false;
    const engine::Vector2 velocity = VelocityOf(chosen);
    const bool clean = velocity.magnitude() < kCleanShotSpeed;
    engine::Vector2 point;
    if (!ZoneCentre(*chosen, clean, point) && !ZoneCentre(*chosen, !clean, point)) point = chosen->CURRENT_POS();
    target = {point, velocity};
    return true;
}

bool BattleBot::ChooseTarget(const game::Character& player, Target& target) const {
    return ChooseFireball(player, target) || ChooseEnemy(player, target);
}

bool BattleBot::Throw(const game::Character& player) {
    Target target;
    if (!ChooseTarget(player, target)) return false;
    const game::PlayerInput& input = game::MainCode_Gameplay::Instance->m_PlayerInput;
    const float strongest = input.ForceForDrag(1000.0f);
    const float weakest = input.ForceForDrag(0.0f);
    const float force = weakest + (strongest - weakest) * skill_.forceFraction;
    const engine::Vector2 origin = player.ThrowOrigin();
    const int heldFrames = DrawFrames(skill_.dragMinSeconds, skill_.dragMaxSeconds);
    // The release-to-flight time already holds one held frame.
    const float dragSeconds = static_cast<float>(heldFrames - 1) * kFrameSeconds;
    std::optional<ThrowPlan> plan;
    float lead = kReleaseToFlight + dragSeconds + 0.3f;
    // The lead depends on the flight and the flight on the lead: a few rounds settle both.
    for (int round = 0; round < 3; ++round) {
        const engine::Vector2 aim = target.point + target.velocity * (lead * skill_.leadFraction);
        std::optional<ThrowPlan> next = ThrowSolver::Solve(origin, aim, force);
        if (!next) break;
        plan = next;
        lead = kReleaseToFlight + dragSeconds + plan->flightSeconds;
    }
    if (!plan) return false;
    engine::Vector2 press, release;
    const float dragLength = DragLengthFor(input, force);
    DragFor(player.AimOrigin(), plan->angleDegrees, dragLength, press, release);
    // Below the strongest force the margin past the drag would make every throw too strong: the exact drag.
    if (skill_.forceFraction < 1.0f) press = release + engine::Vector2{dragLength, 0.0f};
    Stray(player.AimOrigin(), DrawStray(skill_.angleSpreadDegrees), DrawStray(skill_.dragSpreadFraction), press,
          release);
    hand_.Drag(press, release, heldFrames);
    return !hand_.idle();
}

void BattleBot::Stray(engine::Vector2 player, float angleStrayDegrees, float lengthStrayFraction,
                      engine::Vector2& press, engine::Vector2& release) {
    const float radians = angleStrayDegrees * 3.1415927f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const engine::Vector2 arm = release - player;
    const engine::Vector2 drag = press - release;
    release = player + engine::Vector2{arm.x * c - arm.y * s, arm.x * s + arm.y * c};
    press = release + drag * (1.0f + lengthStrayFraction);
}

void BattleBot::DragFor(engine::Vector2 player, float angleDegrees, float dragLength, engine::Vector2& press,
                        engine::Vector2& release) {
    const float radians = angleDegrees * 3.1415927f / 180.0f;
    const engine::Vector2 direction{std::cos(radians), std::sin(radians)};
    float reach = kFingerReach;
    if (direction.y < 0.0f) reach = std::min(reach, kBelowWarrior / -direction.y);
    release = player + direction * reach;
    // A little past the drag that already gives the power asked for, so rounding never falls short of it.
    press = release + engine::Vector2{dragLength + 0.05f, 0.0f};
}

}  // namespace autoplay
