/*
 * Exercises the bridge between the game and the device's native ad layer, with a recording
 * activity in place of the device. A request leaves the bridge as a method name with string
 * arguments; the answer to a video comes back through NativeBridge, addressed by object and method
 * name, and runs the one pending reward. With ads off or no native layer, the reward runs at once.
 * The fixture holds the runtime, the log capture and the recorded calls. Further tests follow the
 * message box routine in real time and the single registered bridge across scene loads.
 */
#include "platform/ASSDK.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Runtime.hpp"
#include "platform/NativeActivity.hpp"
#include "platform/NativeBridge.hpp"
#include "tests/support/ProcessState.hpp"

namespace game {
namespace {

using testing::ElementsAre;
using REWARED_VIDEO = ASSDK::REWARED_VIDEO;

struct NativeCall {
    std::string method;
    std::vector<std::string> args;
    bool operator==(const NativeCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const NativeCall& c) {
    out << c.method << "(";
    for (const auto& a : c.args) out << '"' << a << "\" ";
    return out << ")";
}

// Stands in for the device's native activity class and keeps every call it gets.
class RecordingActivity : public NativeActivity {
  public:
    explicit RecordingActivity(std::vector<NativeCall>& calls) : calls_(calls) {}
    void CallStatic(std::string_view method, const std::vector<std::string>& args) override {
        calls_.push_back({std::string(method), args});
    }

  private:
    std::vector<NativeCall>& calls_;
};

class BridgeFixture : public testing::Test {
  protected:
    // The installed activity is global and refers to calls_. Removing it here, before the members
    // are destroyed, keeps it from writing into a vector that no longer exists.
    void TearDown() override { NativeActivity::Install(nullptr); }

    ASSDK& MakeBridge(bool isAD) { return ASSDK::CreateObject(nullptr, isAD); }
    void InstallNative() { NativeActivity::Install(std::make_unique<RecordingActivity>(calls_)); }

    testsupport::CleanProcess clean_;
    engine::Runtime rt_;
    engine::LogCapture log_;
    std::vector<NativeCall> calls_;
};

TEST_F(BridgeFixture, WithAdsOffAVideoIsRewardedAtOnceBeforeItsLogLine) {
    InstallNative();  // present, but ads are off: it must not be touched
    ASSDK& bridge = MakeBridge(false);
    int rewards = 0;
    bridge.showVideo(
        [&] {
            ++rewards;
            // Logging from inside the reward puts both events into one list, which is what makes
            // their order testable.
            engine::Log("reward");
        },
        "B");

    EXPECT_EQ(rewards, 1);
    EXPECT_THAT(log_.lines(), ElementsAre("reward", "视频，分组为B"));
    EXPECT_FALSE(bridge.callBack) << "nothing left pending";
    bridge.SDKCallBack();
    EXPECT_EQ(rewards, 1) << "a callback without a request does nothing";
    EXPECT_TRUE(calls_.empty());
}

// One kind of request, with the log line it must leave in both modes and the native call it must
// make with ads on. showVideo is tested apart from these because it also has a reward to settle.
struct Request {
    const char* name;
    std::function<void(ASSDK&)> send;
    std::string logLine;
    NativeCall native;
};

const std::vector<Request>& Requests() {
    static const std::vector<Request> requests = {
        {"showInsert", [](ASSDK& b) { b.showInsert("P"); }, "插屏，分组为P", {"showInsert", {"P"}}},
        {"showBanner", [](ASSDK& b) { b.showBanner("M"); }, "横幅，分组为M", {"showBanner", {"M"}}},
        {"uploadData",
         [](ASSDK& b) { b.uploadData("level_win", "7", "battle"); },
         "上传数据，事件名为level_win，数值为7，类型为battle",
         {"uploadData", {"level_win", "7", "battle"}}},
        {"showRateUs", [](ASSDK& b) { b.showRateUs(); }, "评价", {"showRateUs", {}}},
        {"showAgreement", [](ASSDK& b) { b.showAgreement(); }, "显示协议", {"showAgreement", {}}},
    };
    return requests;
}

TEST_F(BridgeFixture, WithAdsOffEveryOtherRequestOnlyLogs) {
    InstallNative();
    ASSDK& bridge = MakeBridge(false);
    for (const Request& r : Requests()) {
        // The capture accumulates, so without this each request would be compared together with
        // the lines of those before it.
        log_.Clear();
        r.send(bridge);
        EXPECT_THAT(log_.lines(), ElementsAre(r.logLine)) << r.name;
    }
    EXPECT_TRUE(calls_.empty());
}

TEST_F(BridgeFixture, WithAdsOnEveryRequestGoesNativeAndStillLogs) {
    InstallNative();
    ASSDK& bridge = MakeBridge(true);
    for (const Request& r : Requests()) {
        log_.Clear();
        calls_.clear();
        r.send(bridge);
        EXPECT_THAT(calls_, ElementsAre(r.native)) << r.name;
        EXPECT_THAT(log_.lines(), ElementsAre(r.logLine)) << r.name;
    }
}

TEST_F(BridgeFixture, WithAdsOnAVideoWaitsForTheNativeCallbackByObjectName) {
    InstallNative();
    ASSDK& bridge = MakeBridge(true);
    int rewards = 0;
    bridge.showVideo([&] { ++rewards; }, "D");

    // The first two arguments tell the native side whom to answer. The same pair addresses the
    // message below, so renaming the object or the method on one side breaks the way back.
    EXPECT_THAT(calls_, ElementsAre(NativeCall{"showVideo", {"ASSDK", "SDKCallBack", "D"}}));
    EXPECT_THAT(log_.lines(), ElementsAre("视频，分组为D"));
    EXPECT_EQ(rewards, 0) << "no reward before the video is earned";

    EXPECT_TRUE(NativeBridge::SendMessage("ASSDK", "SDKCallBack", "any text"));
    EXPECT_EQ(rewards, 1);
    // The first message used up the request, so this one is still delivered, and returns true, but
    // finds nothing to run.
    EXPECT_TRUE(NativeBridge::SendMessage("ASSDK", "SDKCallBack"));
    EXPECT_EQ(rewards, 1) << "one request, one reward";
}

TEST_F(BridgeFixture, OnlyTheLatestRequestIsRewarded) {
    InstallNative();
    ASSDK& bridge = MakeBridge(true);
    std::vector<std::string> rewarded;
    bridge.showVideo([&] { rewarded.push_back("coins"); }, "B");
    // There is one pending slot: this request overwrites the first, whose reward is then lost even
    // though two callbacks arrive.
    bridge.showVideo([&] { rewarded.push_back("revive"); }, "E");
    bridge.SDKCallBack();
    bridge.SDKCallBack();
    EXPECT_THAT(rewarded, ElementsAre("revive"));
}

TEST_F(BridgeFixture, ARewardThatAsksForAnotherVideoKeepsThatRequestPending) {
    InstallNative();
    ASSDK& bridge = MakeBridge(true);
    int second = 0;
    // The reward stores a new request while it runs. SDKCallBack therefore has to empty the slot
    // before calling the reward; emptied afterwards, it would wipe the inner request. The first
    // callback leaves second at 0, the next makes it 1.
    bridge.showVideo([&] { bridge.showVideo([&] { ++second; }, "A"); }, "A");
    bridge.SDKCallBack();
    EXPECT_EQ(second, 0);
    ASSERT_TRUE(bridge.callBack);
    bridge.SDKCallBack();
    EXPECT_EQ(second, 1);
}

TEST_F(BridgeFixture, AdsOnWithoutANativeLayerBehavesAsAdsOff) {
    ASSDK& bridge = MakeBridge(true);
    EXPECT_EQ(bridge.SDK, nullptr);
    int rewards = 0;
    bridge.showVideo([&] { ++rewards; }, "C");
    EXPECT_EQ(rewards, 1);
    EXPECT_THAT(log_.lines(), ElementsAre("视频，分组为C"));
}

TEST_F(BridgeFixture, MessagesForOtherObjectsOrMethodsReachNothing) {
    InstallNative();
    ASSDK& bridge = MakeBridge(true);
    int rewards = 0;
    bridge.showVideo([&] { ++rewards; }, "B");
    // The result tells whether the message was delivered: false for an unknown object and also for
    // a known object without that method. The pending request survives both.
    EXPECT_FALSE(NativeBridge::SendMessage("Other", "SDKCallBack"));
    EXPECT_FALSE(NativeBridge::SendMessage("ASSDK", "Unknown"));
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(bridge.callBack);
}

TEST_F(BridgeFixture, LoadEventHandlersLogTheirLines) {
    ASSDK& bridge = MakeBridge(false);
    bridge.OnAdLoadedEvent("banner-1", 50.0f, "ok");
    bridge.OnAdLoadedEvent("banner-2", 90.5f, "");
    bridge.OnInterstitialAllLoadedEvent(true, "inter-1");
    bridge.OnRewardedVideoAllLoadedEvent(false, "video-1");
    EXPECT_THAT(log_.lines(),
                ElementsAre("OnAdLoadedEvent: banner-1 height: 50 text: ok",
                            "OnAdLoadedEvent: banner-2 height: 90.5 text: ", "OnInterstitialAllLoadedEvent: inter-1",
                            "OnRewardedVideoAllLoadedEvent: video-1"));
}

// The result routine, run on a caller's object as the reward screens do.
struct Caller : engine::Behaviour {};

struct ResultCase {
    REWARED_VIDEO reward;
    std::optional<std::string> message;  // what SetNote gets; nothing: the box keeps its previous message
};
std::ostream& operator<<(std::ostream& out, const ResultCase& c) { return out << ToName(c.reward); }

class ResultRoutine : public BridgeFixture, public testing::WithParamInterface<ResultCase> {};

TEST_P(ResultRoutine, OpensTheMessageBoxHalfASecondOfRealTimeLaterWithTheRewardsMessage) {
    MakeBridge(false);
    std::vector<std::string> frontEnd;
    ASSDK::frontEnd.showNote = [&] { frontEnd.push_back("show note"); };
    ASSDK::frontEnd.setNote = [&](std::string_view id) { frontEnd.push_back("SetNote " + std::string(id)); };
    auto& caller = engine::GameObject::Create("Victory").AddComponent<Caller>();

    rt_.timeScale(0.0f);  // a popup is open: game time stands still
    caller.StartCoroutine(ASSDK::IeVideoAdsSeccefull(GetParam().reward));
    rt_.StepFrames(29);  // 0.483 s
    EXPECT_TRUE(frontEnd.empty());
    // Frames are 1/60 s, so 29 of them reach 0.483 s and 31 reach 0.517 s, on either side of the
    // half second. Stopping at 30 would sit right on the limit, where rounding decides. With the
    // time scale at 0, a wait counted in game time would not end at all.
    rt_.StepFrames(2);
    std::vector<std::string> expected = {"show note"};
    if (GetParam().message) expected.push_back("SetNote " + *GetParam().message);
    EXPECT_EQ(frontEnd, expected);
}

INSTANTIATE_TEST_SUITE_P(
    ASSDK, ResultRoutine,
    testing::Values(ResultCase{REWARED_VIDEO::Null, std::nullopt}, ResultCase{REWARED_VIDEO::free_gem, "free_gem"},
                    ResultCase{REWARED_VIDEO::gift_1, "gift_1"}, ResultCase{REWARED_VIDEO::gift_2, "gift_2"},
                    ResultCase{REWARED_VIDEO::gift_3, "gift_3"}, ResultCase{REWARED_VIDEO::gift_4, "gift_4"},
                    ResultCase{REWARED_VIDEO::continue_game, "continue_game"},
                    ResultCase{REWARED_VIDEO::x2_giftcoin, "x2_giftcoin"},
                    ResultCase{static_cast<REWARED_VIDEO>(42), std::nullopt}),
    [](const testing::TestParamInfo<ResultCase>& info) {
        // GoogleTest needs a non-empty, unique name for each case; the value 42 has no name in
        // ToName and so gets one here.
        const auto name = ToName(info.param.reward);
        return name.empty() ? std::string("Unlisted") : std::string(name);
    });

TEST_F(BridgeFixture, TheResultRoutineEndsWithTheObjectThatRunsIt) {
    MakeBridge(false);
    int shown = 0;
    ASSDK::frontEnd.showNote = [&] { ++shown; };
    auto& caller = engine::GameObject::Create("Victory").AddComponent<Caller>();
    caller.StartCoroutine(ASSDK::IeVideoAdsSeccefull(REWARED_VIDEO::x2_giftcoin));
    rt_.StepFrames(10);
    engine::Destroy(&caller.gameObject());
    // The ten frames before were 0.167 s, well inside the wait. These 60 add a full second, enough
    // for the box to open if the routine had outlived its object.
    rt_.StepFrames(60);
    EXPECT_EQ(shown, 0);
}

TEST_F(BridgeFixture, ACopyBroughtByEveryLaterSceneRemovesItselfAndTheMenuHookRunsOnce) {
    int firstInGame = 0;
    ASSDK::frontEnd.firstInGame = [&] { ++firstInGame; };
    rt_.RegisterScene("Menu", [] { ASSDK::CreateObject(nullptr); });
    ASSERT_TRUE(rt_.LoadSceneImmediately("Menu"));
    ASSDK* registered = ASSDK::instance;
    ASSERT_NE(registered, nullptr);
    rt_.Step(1.0f / 60.0f);
    EXPECT_EQ(firstInGame, 1);

    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(rt_.LoadSceneImmediately("Menu"));
        // Gives the new copy time to remove itself before the objects are counted.
        rt_.StepFrames(2);
        EXPECT_EQ(ASSDK::instance, registered);
        int bridges = 0;
        for (engine::GameObject* object : rt_.Objects()) bridges += object->GetComponent<ASSDK>() ? 1 : 0;
        EXPECT_EQ(bridges, 1) << "after load " << load;
    }
    EXPECT_EQ(firstInGame, 1) << "once per run";
    // Lookup by name must reach the registered bridge, since native messages are addressed by that
    // name.
    EXPECT_EQ(engine::GameObject::Find("ASSDK")->GetComponent<ASSDK>(), registered);
}

TEST_F(BridgeFixture, ABridgeThatIsGoneCountsAsNone) {
    ASSDK& bridge = MakeBridge(false);
    engine::Destroy(&bridge.gameObject());
    // After this frame the destroyed bridge must read as null; if it still counted as registered,
    // the next one would be taken for a duplicate.
    rt_.Step(1.0f / 60.0f);
    EXPECT_EQ(ASSDK::instance, nullptr);
    ASSDK& next = MakeBridge(false);
    EXPECT_EQ(ASSDK::instance, &next);
}

}  // namespace
}  // namespace game
