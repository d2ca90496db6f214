/*
 * Runs the archer on two tracks: Update moves it along LIST_PATH frame by frame, while Attack,
 * called by the timer that EnemyStats sets, starts a coroutine that draws, waits and releases an
 * arrow. Awake finds the shooting point, the ground and the waypoint group. Init then places the
 * figure, turns the waypoints into world positions and takes weapon and stats. A style or path has
 * to be chosen before Init, because Move follows only the list read there.
 */
#include "battle/enemy/EnemyArcher.hpp"

#include <string>

#include "audio/TheSoundManager.hpp"
#include "battle/character/Character.hpp"
#include "battle/enemy/EnemySmoke.hpp"
#include "battle/enemy/EnemyStats.hpp"
#include "battle/outfit/AnimationManager.hpp"
#include "battle/outfit/ItemText.hpp"
#include "battle/rig/CharacterRigInstance.hpp"
#include "battle/weapon/Arrow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "foundation/AssetLookup.hpp"
#include "foundation/EnumNames.hpp"
#include "foundation/GameMath.hpp"
#include "foundation/WeaponData.hpp"
#include "foundation/pool/TheObjectPoolingManager.hpp"

namespace game {

namespace {
using SOUND = TheSoundManager::SOUND;

// Positions closer than this count as the same (the engine's vector tolerance).
constexpr float kSamePlace = 0.00001f;

bool PlayerAlive() {
    const Character* player = Character::Instance;
    return player && !player->isDie();
}

engine::Vector2 PlayerPosition() {
    const Character* player = Character::Instance;
    return player ? player->CURRENT_POS() : GameMath::MAIN_CHARACTER_POS;
}

}  // namespace

void EnemyArcher::Awake() {
    CharacterBase::Awake();
    vEffectBloodDirection = {-33.0f, 90.0f, 0.0f};
    if (CharacterRigInstance* rig = Rig()) {
        if (engine::GameObject* point = rig->Node("attack_point")) m_tranAttackPoin = &point->transform();
    }
    if (!objGround) {
        if (engine::Transform* ground = transform().Find("ground")) objGround = &ground->gameObject();
    }
    // A group already chosen through SetMoveStyle or SetMovePath is kept; otherwise the group of
    // the current style is looked up.
    if (!MOVE_PATH_GROUP) SetMoveStyle(eArcherMoveStyle);
}

void EnemyArcher::Start() { CharacterBase::Start(); }

void EnemyArcher::Update() { Move(); }

std::string EnemyArcher::PathGroupName(ARCHER_MOVE_STYLE style) { return "path_" + std::string(ToName(style)); }

engine::Transform& EnemyArcher::AddPathGroup(engine::Transform& root, const std::string& name,
                                             const std::vector<engine::Vector2>& offsets) {
    engine::GameObject& group = engine::GameObject::Create(name);
    group.transform().SetParent(&root, false);
    // Cancels the figure's mirroring, so the offsets read as world offsets with +x to the right.
    const float mirror = root.localScale().x < 0.0f ? -1.0f : 1.0f;
    // Under a root with x scale −1 the group gets −1 too, so an offset of 2 ends up at −1 × −1 × 2
    // = +2. Only the sign is undone: a root scaled to another size still stretches the offsets.
    group.transform().localScale({mirror, 1.0f, 1.0f});
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        engine::GameObject& point = engine::GameObject::Create("waypoint_" + std::to_string(i));
        point.transform().SetParent(&group.transform(), false);
        point.transform().localPosition({offsets[i].x, offsets[i].y, 0.0f});
    }
    return group.transform();
}

// When the root has no group of that name the pointer ends up null, and Init then reads no path.
void EnemyArcher::SetMoveStyle(ARCHER_MOVE_STYLE style) {
    eArcherMoveStyle = style;
    MOVE_PATH_GROUP = style == ARCHER_MOVE_STYLE::no_move ? nullptr : transform().Find(PathGroupName(style));
}

// This leaves the style alone, and Move stands still under no_move, so a new path is walked only
// with another style set.
void EnemyArcher::SetMovePath(const std::vector<engine::Vector2>& offsets) {
    if (engine::Transform* old = transform().Find("path_level")) engine::Destroy(&old->gameObject());
    MOVE_PATH_GROUP = offsets.empty() ? nullptr : &AddPathGroup(transform(), "path_level", offsets);
}

engine::Vector2 EnemyArcher::GetStartingPos() {
    using engine::Random;
    // A horizontal walker starts at x 1 and varies in height, a vertical one starts at y 0.5 and
    // varies sideways, and the closed shapes vary in both. The style no_move leaves the switch and
    // draws from the widest area, below it.
    switch (eArcherMoveStyle) {
        case ARCHER_MOVE_STYLE::horizontal:
        case ARCHER_MOVE_STYLE::horizontal_ziczac:
            return {1.0f, Random::RangeFloat(-2.0f, 2.0f)};
        case ARCHER_MOVE_STYLE::square:
        case ARCHER_MOVE_STYLE::triangle: {
            const float x = Random::RangeFloat(-1.3f, 5.3f);
            return {x, Random::RangeFloat(-1.0f, 1.3f)};
        }
        case ARCHER_MOVE_STYLE::vertical:
        case ARCHER_MOVE_STYLE::vertical_ziczac:
            return {Random::RangeFloat(-1.5f, 7.0f), 0.5f};
        case ARCHER_MOVE_STYLE::no_move:
            break;
    }
    const float x = Random::RangeFloat(-2.0f, 8.0f);
    return {x, Random::RangeFloat(-1.79f, 3.0f)};
}

void EnemyArcher::Init() {
    if (_thisItemText) _thisItemText->Hide();
    bAllowMove = false;
    Invoke("ResetAllowMove", kStandStillSeconds, [this] { ResetAllowMove(); });
    CURRENT_POS(GetStartingPos());
    // This has to follow the placing: the waypoints hang under the figure, so their world
    // positions are right only once it stands at its start.
    if (MOVE_PATH_GROUP) ReadPath();
    TheSoundManager::PlaySound(SOUND::sfx_enemy_appear);
    _objSmock = ShowSmoke(CURRENT_POS());
    // Remembered because TakeTheRest calls SetEffectBoss for a boss, which can shift the figure
    // after its path has been read.
    const engine::Vector2 placed = CURRENT_POS();
    EnemyStats::TakeWeapon(*this);
    EnemyStats::TakeTheRest(*this);
    // A boss is raised so that its enlarged feet stay on its ground; its walk is raised with it.
    const engine::Vector2 raise = CURRENT_POS() - placed;
    // A figure placed at y 1.0 and now at 1.4 gives a raise of 0.4, so a waypoint at y 2.0 becomes
    // 2.4. A figure that was not shifted gives zero and the path stays as read.
    for (engine::Vector2& point : LIST_PATH) point = point + raise;
    // The target is a copy of the first waypoint, not a reference into the list, so it needs the
    // same shift.
    vTargetPos = vTargetPos + raise;
}

// Needs a non-null MOVE_PATH_GROUP, which Init checks. The positions are copied because the group
// is a child of the archer: read live, the waypoints would move along with the walker and never be
// reached.
void EnemyArcher::ReadPath() {
    LIST_PATH.clear();
    for (int i = 0; i < MOVE_PATH_GROUP->childCount(); ++i) {
        const engine::Vector3 p = MOVE_PATH_GROUP->GetChild(i)->position();
        LIST_PATH.push_back({p.x, p.y});
    }
    iTotalPathPoint = static_cast<int>(LIST_PATH.size());
    MOVE_PATH_GROUP->gameObject().SetActive(false);
    iIndexPos = 0;
    if (iTotalPathPoint > 0) vTargetPos = LIST_PATH[0];
    fMovingSpeed = GameMath::GetSpeed(eMoveSpeed);
}

void EnemyArcher::ResetAllowMove() { bAllowMove = true; }

void EnemyArcher::Move() {
    // The test for zero waypoints also protects the remainder and the list access below.
    if (!bAllowMove || IsFreezeActived || isDie() || iTotalPathPoint == 0) return;
    if (eArcherMoveStyle == ARCHER_MOVE_STYLE::no_move) return;
    const engine::Vector2 at = CURRENT_POS();
    const float step = engine::Runtime::Current().deltaTime() * fMovingSpeed;
    const engine::Vector2 next = engine::Vector2::MoveTowards(at, vTargetPos, step);
    CURRENT_POS(next);
    // The first waypoint is where the archer appears: standing on a waypoint counts as having reached it.
    if (engine::Vector2::Distance(next, vTargetPos) <= kSamePlace) {
        // With three waypoints the index runs 0, 1, 2 and back to 0, which closes the path. At
        // most one waypoint is passed per frame, and what is left of the step is dropped.
        iIndexPos = (iIndexPos + 1) % iTotalPathPoint;
        vTargetPos = LIST_PATH[static_cast<std::size_t>(iIndexPos)];
    }
}

void EnemyArcher::Attack() {
    if (IsFreezeActived || isDie() || !PlayerAlive()) return;
    bIsAttacking = true;
    StartCoroutine(IeShot(0.1f));
}

// With _time 0.1 and the default _waittoshot of 0.3 the arrow leaves 0.4 s after Attack.
engine::Routine EnemyArcher::IeShot(float _time) {
    co_await engine::WaitForSeconds{_time};
    // A freeze may have begun during the wait. The flag is cleared on this way out too, or the
    // archer would go on counting as attacking.
    if (IsFreezeActived) {
        bIsAttacking = false;
        co_return;
    }
    TheSoundManager::PlaySound(SOUND::sfx_throw_arrow);
    if (m_AnimationManager) {
        if (AnimationManager::UnitAni* draw = m_AnimationManager->GetAnimation("attack")) draw->Play();
    }
    co_await engine::WaitForSeconds{_waittoshot};
    Release();
    bIsAttacking = false;
}

void EnemyArcher::Release() {
    if (!WEAPON) return;
    const engine::Prefab prefab = AssetLookup::FindPrefab(WEAPON->objPrefab);
    // A rig without an "attack_point" node shoots from the figure's own position.
    const engine::Vector3 from = m_tranAttackPoin ? m_tranAttackPoin->position() : m_tran->position();
    const engine::Quaternion turn = m_tranWeaponRender ? m_tranWeaponRender->rotation() : engine::Quaternion{};
    engine::GameObject* clone = engine::Instantiate(prefab, from, turn);
    Arrow* arrow = clone ? clone->GetComponent<Arrow>() : nullptr;
    if (!arrow) {
        // A clone without an Arrow component could not be aimed, so it is removed at once; the
        // three members below then still describe the previous shot.
        if (clone) engine::Destroy(clone);
        return;
    }
    _objArrowToShot = clone;
    _tranArrowToShot = &clone->transform();
    _ArrowToShot = arrow;
    arrow->Init(*this);
    // The last argument divides the height: over a flight of 9 units the control point lies 9 ÷
    // 1.5 = 6 above the middle, and a larger value flattens the curve.
    arrow->SetBezierPath({from.x, from.y}, GetTargetPos(), kArrowHigh);
    const float size = IsBoss ? 1.5f : 1.0f;
    _tranArrowToShot->localScale({size, size, size});
}

engine::Vector2 EnemyArcher::GetTargetPos() {
    const engine::Vector2 player = PlayerPosition();
    if (GameMath::ConfigHitCharacterOfArcherShot()) return player;
    // For a player at x −6 the arrow lands between −14 and 2, at the player's height. The range
    // includes the player's own place, so a shot meant to miss can still come down on it.
    return {player.x + engine::Random::RangeFloat(-kMissSpread, kMissSpread), player.y};
}

void EnemyArcher::Die() {
    CharacterBase::Die();
    // The reference is checked because the figure may have no ground piece.
    if (engine::GameObject* ground = objGround.get()) {
        // The figure falls onto its ground, which stays where it stood until both go.
        ground->transform().SetParent(nullptr, true);
        engine::Destroy(ground, kRemoveAfterDeathSeconds);
    }
}

}  // namespace game
