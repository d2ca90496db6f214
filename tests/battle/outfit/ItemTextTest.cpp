/*
 * Drives the label that shows what is left of a shield or hat after a hit, and steps the runtime
 * to see how long it stays up. The fixture hides the label after building it, so it is Show that
 * makes it visible in each test. Durations are checked a little before and after the 1.5 second
 * limit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OutfitFixture.hpp"
#include "battle/outfit/ItemText.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/TextMesh.hpp"
#include "foundation/HatData.hpp"
#include "foundation/ShieldData.hpp"

namespace game::testing {
namespace {

class ItemTextTest : public OutfitFixture {
  protected:
    ItemTextTest() : owner_(engine::GameObject::Create("character")), label_(ItemText::Build(owner_)) { label_.Hide(); }

    bool Shown() const { return label_.gameObject().activeInHierarchy(); }
    // Adding 0.5 before the cast rounds to the nearest frame. Without it, float noise could cut
    // 1.4 s, which is 84 frames, down to 83.
    void StepSeconds(float seconds) { runtime_.StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // The 3 in the name is the full defense, the divisor in "2/3"; the icon is shield_2.
    ShieldData Shield3() const {
        ShieldData shield;
        shield.sprIcon = "shield_2";
        shield.iConfig_BaseDefense = 3;
        return shield;
    }

    // Must stay declared before label_, because members are initialised in this order and the
    // label is built on the owner.
    engine::GameObject& owner_;
    ItemText& label_;
};

TEST_F(ItemTextTest, AShieldHitShowsDurabilityOverTheFullValue) {
    label_.Show(2, Shield3());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(label_.strContent, "2/3");
    EXPECT_EQ(label_.m_txtText->text(), "2/3");
    EXPECT_EQ(SpriteName(label_.m_sprRenderShield), "shield_2");
    EXPECT_EQ(SpriteName(label_.m_sprRenderHat), "");
    EXPECT_FLOAT_EQ(label_._tranShield->localScale().x, 0.25f);
}

TEST_F(ItemTextTest, AHatHitShowsTheHatIconAndItsHeadshotProtection) {
    label_.Show(2, Shield3());  // the previous hit was on the shield
    HatData hat;
    hat.sprIcon = "hat_4";
    hat.iConfig_Headshot = 4;
    // For a hat the full value comes from iConfig_Headshot, and the shield icon left by the
    // earlier hit must be cleared.
    label_.Show(1, hat);
    EXPECT_EQ(label_.strContent, "1/4");
    EXPECT_EQ(SpriteName(label_.m_sprRenderHat), "hat_4");
    EXPECT_EQ(SpriteName(label_.m_sprRenderShield), "");
    EXPECT_FLOAT_EQ(label_._tranHat->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(label_._tranHat->localScale().y, 0.5f);
}

TEST_F(ItemTextTest, ASecondHitKeepsTheLabelForOneAndAHalfSecondsFromThatHit) {
    label_.Show(2, Shield3());
    StepSeconds(1.0f);
    EXPECT_TRUE(Shown());
    label_.Show(1, Shield3());
    // From here the count restarts: 1.2 s later the first hit is 2.2 s old but the second only 1.2
    // s, and another 0.4 s brings it to 1.6 s.
    EXPECT_EQ(label_.strContent, "1/3");
    // The first hit's 1.5 s pass without hiding it.
    StepSeconds(1.2f);
    EXPECT_TRUE(Shown());
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown());
}

TEST_F(ItemTextTest, HidesAfterOneAndAHalfSecondsOfGameTime) {
    label_.Show(2, Shield3());
    StepSeconds(1.4f);
    EXPECT_TRUE(Shown());
    engine::Time::timeScale(0.0f);  // a popup is open
    // These three seconds must not count. Only 1.4 s before and 0.2 s after do, which makes 1.6 s.
    StepSeconds(3.0f);
    EXPECT_TRUE(Shown());
    engine::Time::timeScale(1.0f);
    StepSeconds(0.2f);
    EXPECT_FALSE(Shown());
}

TEST_F(ItemTextTest, ReadsLeftToRightOverAMirroredEnemy) {
    for (const float rootScaleX : {-1.5f, 1.0f, -1.0f}) {
        SCOPED_TRACE(rootScaleX);
        owner_.transform().localScale({rootScaleX, std::fabs(rootScaleX), 1.0f});
        // Show comes after each change of scale, and the label must cancel the mirroring: under a
        // root of -1.5 its world scale is +1.5. Going on to 1.0 also shows that no earlier flip is
        // left behind.
        label_.Show(2, Shield3());
        EXPECT_GT(label_.transform().lossyScale().x, 0.0f);
        EXPECT_FLOAT_EQ(label_.transform().lossyScale().x, std::fabs(rootScaleX));
    }
}

TEST_F(ItemTextTest, LivesUnderItsCharacter) {
    EXPECT_EQ(label_.transform().parent(), &owner_.transform());
    EXPECT_EQ(label_._thisGameObject, &label_.gameObject());
}

}  // namespace
}  // namespace game::testing
