#pragma once
// A runtime with a battlefield floor, and figures built from the content rigs on it.

#include <gtest/gtest.h>

#include <string>

#include "battle/rig/CharacterRigBuilder.hpp"
#include "battle/rig/CharacterRigLibrary.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"

namespace game::testing {

inline constexpr engine::Vector2 kPlayerPosition{-6.57f, -3.66f};
inline constexpr float kGroundTop = -4.92f;  // the player's soles stand 0.02 above it

class RigFixture : public ::testing::Test {
  protected:
    RigFixture() {
        // A figure's own limbs overlap where they join; the battle keeps each side's layer from touching itself.
        engine::Physics2D::IgnoreLayerCollision(9, 9);
        engine::Physics2D::IgnoreLayerCollision(10, 10);
    }

    void AddGround() {
        engine::GameObject& ground = engine::GameObject::Create("ground");
        ground.transform().position({0, kGroundTop - 1.0f, 0});
        ground.AddComponent<engine::BoxCollider2D>().size({40, 2});
    }

    /// The figure of the named rig at `position`; enemies are mirrored by a negative x scale, as the battle does.
    CharacterRigInstance& Figure(const std::string& rigName, engine::Vector2 position = kPlayerPosition,
                                 bool mirrored = false, float scale = 1.0f) {
        engine::GameObject& root = engine::GameObject::Create(rigName);
        root.transform().position({position.x, position.y, 0});
        root.transform().localScale({mirrored ? -scale : scale, scale, scale});
        auto rig = CharacterRigLibrary::Find(rigName);
        EXPECT_TRUE(rig) << rigName;
        if (!rig) std::abort();
        return CharacterRigBuilder::Build(rig, root);
    }

    engine::Runtime runtime_;
};

}  // namespace game::testing
