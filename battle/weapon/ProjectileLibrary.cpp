/*
 * Turns projectile records into prefabs that assemble a weapon's object tree. The first lookup
 * fills one cache shared by the whole process, and later lookups read from it until it is cleared.
 * Find goes through Record and wraps a copy of the result in a prefab whose builder calls Build,
 * so the components are only created when that builder runs on a root object.
 */
#include "battle/weapon/ProjectileLibrary.hpp"

#include <map>
#include <memory>
#include <optional>

#include "battle/weapon/Arrow.hpp"
#include "battle/weapon/Fireball.hpp"
#include "battle/weapon/ProjectileLoader.hpp"
#include "battle/weapon/TheCollider.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Gradient.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"

namespace game {

namespace {
// Drawn over the figures, under the health bars.
constexpr int kProjectileOrder = 20;

// Decides which component Build puts on the root: these four kinds get a Fireball, every other
// weapon a plain Arrow.
bool IsFireball(TheEnumManager::WEAPON weapon) {
    using WEAPON = TheEnumManager::WEAPON;
    return weapon == WEAPON::fireball_yellow || weapon == WEAPON::fireball_blue || weapon == WEAPON::fireball_freeze ||
           weapon == WEAPON::fireball_boss;
}

// The optional tells "not loaded yet" from "loaded but empty". The transparent std::less<> lets
// Record search by string_view without making a string.
std::optional<std::map<std::string, ProjectileTemplate, std::less<>>>& Cache() {
    static std::optional<std::map<std::string, ProjectileTemplate, std::less<>>> cache;
    return cache;
}

const std::map<std::string, ProjectileTemplate, std::less<>>& Templates() {
    auto& cache = Cache();
    if (!cache) {
        // Engaged before the file is read, so a load that gives nothing still counts as done and
        // is not repeated on each lookup.
        cache.emplace();
        const ProjectileLoader::Result result = ProjectileLoader::LoadFile(ProjectileLoader::DefaultFile());
        for (const ContentError& error : result.errors) engine::Log(error.ToString());
        // emplace keeps the first record if a name comes twice.
        for (const ProjectileTemplate& record : result.templates) cache->emplace(record.name, record);
    }
    return *cache;
}
}  // namespace

// The pointer leads into the cache and dangles after ClearCache, so don't keep it across one.
const ProjectileTemplate* ProjectileLibrary::Record(std::string_view name) {
    const auto& templates = Templates();
    const auto found = templates.find(name);
    return found == templates.end() ? nullptr : &found->second;
}

engine::Prefab ProjectileLibrary::Find(std::string_view name) {
    const ProjectileTemplate* record = Record(name);
    if (!record) return {};
    // The builder owns a copy of the record, so a prefab stays usable after the cache is cleared.
    return engine::Prefab(record->name, [copy = *record](engine::GameObject& root) { Build(copy, root); });
}

std::vector<std::string> ProjectileLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, record] : Templates()) names.push_back(name);
    return names;
}

void ProjectileLibrary::ClearCache() { Cache().reset(); }

void ProjectileLibrary::Build(const ProjectileTemplate& record, engine::GameObject& root) {
    root.layer(Arrow::kLaunchLayer);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.mass(record.mass);
    body.gravityScale(record.gravityScale);
    body.collisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    // The art's frame turned +90°: its x runs along the root's y.
    auto& collider = root.AddComponent<engine::BoxCollider2D>();
    // A +90° turn takes (x, y) to (-y, x): a 1.0 by 0.1 box becomes 0.1 by 1.0, and a centre at
    // (0.2, 0.05) moves to (-0.05, 0.2).
    collider.size({record.colliderSize.y, record.colliderSize.x});
    collider.offset({-record.colliderCenter.y, record.colliderCenter.x});
    root.AddComponent<TheCollider>(TheEnumManager::COLLIDER::is_weapon);

    engine::GameObject& trailObject = engine::GameObject::Create("trail");
    trailObject.transform().SetParent(&root.transform(), false);
    auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
    trail.time(0.0f);
    trail.startWidth(record.trailWidth);
    trail.endWidth(0.0f);
    // Same colour with zero alpha, so the trail fades out without changing hue.
    engine::Color fade = record.trailColor;
    fade.a = 0.0f;
    trail.colorGradient(engine::Gradient(record.trailColor, fade));

    engine::GameObject& art = engine::GameObject::Create("art");
    art.transform().SetParent(&root.transform(), false);
    art.transform().localEulerAngles({0.0f, 0.0f, 90.0f});
    auto& renderer = art.AddComponent<engine::SpriteRenderer>();
    renderer.sprite(engine::Sprite::Find(record.sprite));
    renderer.sortingOrder(kProjectileOrder);

    Arrow& arrow = IsFireball(record.weapon) ? root.AddComponent<Fireball>() : root.AddComponent<Arrow>();
    arrow.eWeapon = record.weapon;
    arrow._thisSpriteRenderder = &renderer;
}

}  // namespace game
