/*
 * Taps through the window where the player claims four gifts in turn, each for one video. The
 * tests share VideoReward::iIndex with the window: it numbers the gift whose turn it is, goes up
 * once a video has been earned, and reaches 5 when none is left. A tap asks for the video, a note
 * follows half a second later, and the grant comes only when that note is confirmed. The colours
 * follow iIndex on a timer, so a test that changes it must run frames before it looks.
 */
#include "frontend/VideoReward.hpp"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "frontend/Note.hpp"
#include "platform/ASSDK.hpp"
#include "platform/NativeActivity.hpp"
#include "tests/frontend/FrontendTestKit.hpp"

namespace game {
namespace {

using engine::Color;
using POP_UP = TheUiManager::POP_UP;
using SUPPORT = TheEnumManager::SUPPORT;

constexpr Color kDimmed{0.8f, 0.8f, 0.8f, 0.8f};

class FreeRewards : public frontendtest::FrontendFixture {
  protected:
    FreeRewards() {
        BuildManagers();
        Open(POP_UP::video_reward);
        window = Panel(POP_UP::video_reward).GetComponent<VideoReward>();
    }
    // k counts from 1, like the gift names: k = 1 reads index 0, and k = 0 would wrap round to a
    // huge index.
    engine::Button* Gift(int k) { return window->giftButtons()[static_cast<std::size_t>(k - 1)]; }
    Color Look(int k) { return Gift(k)->GetComponent<engine::Image>()->color(); }
    std::array<Color, 4> Looks() { return {Look(1), Look(2), Look(3), Look(4)}; }
    int VideoRequests() { return log.Count("视频，分组为A"); }
    /// Watches gift k's video and confirms its message.
    void Claim(int k) {
        Tap(Gift(k));
        Frames(32);  // the message follows half a second later
        // A failed ASSERT leaves Claim alone and the calling test goes on; it keeps the tap below
        // from going to a note that is not shown.
        ASSERT_TRUE(Ui().isShowing(POP_UP::note));
        Frames(20);
        Tap(Note::Instance->buDone);
    }
    int Count(SUPPORT support) {
        const auto* entry = Record().GetSupport(support);
        // A support without a record counts as zero, so tests can compare the counts before and
        // after a claim.
        return entry ? entry->iValue : 0;
    }
    VideoReward* window = nullptr;
};

TEST_F(FreeRewards, TheCurrentGiftIsBrightAndTheOthersDimmed) {
    EXPECT_EQ(VideoReward::iIndex, 1);
    EXPECT_EQ(Looks(), (std::array<Color, 4>{Color::white(), kDimmed, kDimmed, kDimmed}));
}

TEST_F(FreeRewards, GiftsAreClaimedInOrderEachWithItsOwnMessageAndGrant) {
    const int arrows = Count(SUPPORT::supper_arrow);
    const int shields = Count(SUPPORT::shield);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        Claim(k);
        EXPECT_EQ(Note::NOTE_CONTENT, "gift_" + std::to_string(k));
        EXPECT_EQ(VideoReward::iIndex, k + 1);
        EXPECT_EQ(VideoRequests(), k);
    }
    EXPECT_EQ(Count(SUPPORT::supper_arrow), arrows + 4);
    EXPECT_EQ(Count(SUPPORT::shield), shields + 2) << "gifts 3 and 4";
    // 70 frames are about 1.17 s, longer than the second between two refreshes, so the look for
    // iIndex 5 is in place.
    Frames(70);
    EXPECT_EQ(Looks(), (std::array<Color, 4>{kDimmed, kDimmed, kDimmed, kDimmed})) << "all claimed for this run";
}

TEST_F(FreeRewards, PressingAGiftOutOfTurnOnlyClicks) {
    Claim(1);
    // Empties the sound list, so that the next reading holds the tap on gift 3 and nothing from
    // Claim.
    TakeSounds();
    Tap(Gift(3));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_click_next"}) << "one click, no second one";
    EXPECT_EQ(VideoRequests(), 1);
    EXPECT_EQ(VideoReward::iIndex, 2);
    Tap(Gift(2));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"ui_click_next", "ui_click_next"}));
    EXPECT_EQ(VideoRequests(), 2);
}

TEST_F(FreeRewards, AGiftDismissedWithBackIsLostForTheRun) {
    Tap(Gift(1));
    Frames(52);
    // Counted when the note is already open, so the comparison below covers the dismissal alone.
    const int freezes = Count(SUPPORT::freeze);
    Tap(Note::Instance->buBack);
    EXPECT_EQ(Count(SUPPORT::freeze), freezes);
    EXPECT_EQ(VideoReward::iIndex, 2);
    Tap(Gift(1));
    EXPECT_EQ(VideoRequests(), 1) << "gift 1 cannot be asked for again";
}

TEST_F(FreeRewards, TheLookIsRefreshedASecondApartWhileShownAndNotWhenHidden) {
    VideoReward::iIndex = 3;
    Ui().HidePopup(POP_UP::video_reward);
    Ui().ShowPopup(POP_UP::video_reward);
    Frames(5);  // 0.083 s: not yet
    EXPECT_EQ(Look(3), kDimmed);
    Frames(2);
    EXPECT_EQ(Look(3), Color::white()) << "0.1 s after opening";
    VideoReward::iIndex = 4;
    // Counted from the opening, 7 + 55 frames are 1.03 s, short of the second refresh at 1.1 s; 6
    // more make 1.13 s, just past it.
    Frames(55);
    EXPECT_EQ(Look(4), kDimmed);
    Frames(6);
    EXPECT_EQ(Look(4), Color::white()) << "a second later";
    Ui().HidePopup(POP_UP::video_reward);
    VideoReward::iIndex = 1;
    Frames(130);
    EXPECT_EQ(Look(4), Color::white()) << "no refresh while hidden";
    EXPECT_FALSE(window->IsInvoking("SetUp"));
}

TEST_F(FreeRewards, TheCloseButtonClicksForwardAndHides) {
    TakeSounds();
    Tap(Panel(POP_UP::video_reward).transform().Find("Board/buClose")->gameObject());
    EXPECT_FALSE(Ui().isShowing(POP_UP::video_reward));
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"ui_click_next"});
}

TEST_F(FreeRewards, AVideoThatIsNotWatchedGrantsNothingAndTheCallbackLaterDoes) {
    // A native layer that shows the video and calls back only when the player has earned it.
    struct SilentNative : NativeActivity {
        void CallStatic(std::string_view method, const std::vector<std::string>& args) override {
            calls.push_back(std::string(method) + ":" + (args.empty() ? "" : args.back()));
        }
        std::vector<std::string> calls;
    } native;
    ASSDK::instance->isAD = true;
    ASSDK::instance->SDK = &native;
    Tap(Gift(1));
    EXPECT_EQ(native.calls, std::vector<std::string>{"showVideo:A"});
    Frames(60);
    EXPECT_EQ(VideoReward::iIndex, 1);
    EXPECT_FALSE(Ui().isShowing(POP_UP::note));
    ASSDK::instance->SDKCallBack();  // earned after all
    EXPECT_EQ(VideoReward::iIndex, 2);
    Frames(32);
    EXPECT_EQ(Note::NOTE_CONTENT, "gift_1");
    // native is a local of this test while ASSDK::instance outlives it, so the pointer must be
    // cleared before the end or it would dangle. An ASSERT added above would return early and skip
    // this.
    ASSDK::instance->isAD = false;
    ASSDK::instance->SDK = nullptr;
}

}  // namespace
}  // namespace game
