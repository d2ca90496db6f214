/*
 * Checks the static event bus that lets game code announce shots, hits, wins and supports without
 * knowing who listens. Listeners subscribe a receiver together with a member function, a post
 * calls them in turn, and a shared journal records who ran and in what order. The event lists
 * belong to the whole process, so the fixture resets them around each test. The later tests tie
 * subscriptions to behaviours in a running engine, including one that is destroyed while still
 * subscribed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "foundation/TheEventManager.hpp"
#include "tests/support/ProcessState.hpp"

namespace game {

// The bus only passes these along; the battle defines them.
class CharacterBase {};
// Both classes stand in namespace game, outside the unnamed namespace below; inside it they would
// be different types from those in the events' signatures.
class Arrow {};

namespace {

using SUPPORT = TheEnumManager::SUPPORT;

// One journal is shared by all listeners of a test, so its order shows how their calls interleave.
struct Journal {
    std::vector<std::string> calls;
};

// Each handler writes its listener's name, with a suffix where the handler matters, so that a
// plain list of strings tells which receiver and which function ran.
struct Listener {
    Listener(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void Handle() { journal.calls.push_back(name); }
    void Other() { journal.calls.push_back(name + ".other"); }
    void HandleHit(CharacterBase& character, Arrow& arrow) {
        // Addresses are compared, not contents: the post must hand on the very objects it was
        // given, and a copy would be recorded as ".wrong".
        journal.calls.push_back(name + (&character == hitCharacter && &arrow == hitArrow ? ".hit" : ".wrong"));
    }
    void HandleSupport(SUPPORT support) { journal.calls.push_back(name + "." + std::to_string(ToInt(support))); }
    // Changes the list while a post runs.
    void UnsubscribeSelf() {
        journal.calls.push_back(name);
        TheEventManager::OnPlayerShot.Unsubscribe({this, &Listener::UnsubscribeSelf});
    }
    void SubscribeOther() {
        journal.calls.push_back(name);
        // This runs on each post, so a second post subscribes the late listener once more. That
        // extra entry would be heard from the third post on.
        if (late) TheEventManager::OnPlayerShot.Subscribe({late, &Listener::Handle});
    }
    void UnsubscribeOther() {
        journal.calls.push_back(name);
        if (late) TheEventManager::OnPlayerShot.Unsubscribe({late, &Listener::Handle});
    }

    Journal& journal;
    std::string name;
    Listener* late = nullptr;
    CharacterBase* hitCharacter = nullptr;
    Arrow* hitArrow = nullptr;
};

// The bus holds plain pointers to a, b and c, so TearDown clears it while these members still
// exist. The journal is declared before the listeners because they keep a reference to it.
class EventBus : public ::testing::Test {
  protected:
    void SetUp() override { testsupport::ProcessState::Reset(); }
    void TearDown() override { testsupport::ProcessState::Reset(); }
    Journal journal;
    Listener a{journal, "a"};
    Listener b{journal, "b"};
    Listener c{journal, "c"};
};

using Calls = std::vector<std::string>;

TEST_F(EventBus, PostWithoutSubscribersDoesNothing) {
    TheEventManager::PostGameEvent_OnPLayerShot();
    TheEventManager::PostGameEvent_OnUpdateInfo();
    CharacterBase character;
    Arrow arrow;
    TheEventManager::PostEnemy_OnWeaponHitBody(character, arrow);
    EXPECT_TRUE(journal.calls.empty());
}

TEST_F(EventBus, HandlersRunInSubscriptionOrderOnlyForTheirEvent) {
    // b subscribes before a, so the expected order cannot come about by name or by position in the
    // fixture.
    TheEventManager::OnPlayerShot.Subscribe({&b, &Listener::Handle});
    TheEventManager::OnPlayerShot.Subscribe({&a, &Listener::Handle});
    TheEventManager::OnGameWin.Subscribe({&c, &Listener::Handle});
    TheEventManager::PostGameEvent_OnPLayerShot();
    EXPECT_EQ(journal.calls, (Calls{"b", "a"}));
    TheEventManager::PostGameEvent_OnGameWin();
    EXPECT_EQ(journal.calls, (Calls{"b", "a", "c"}));
}

TEST_F(EventBus, HandlerEqualityIsReceiverAndMemberFunction) {
    TheEventManager::OnPlayerShot.Subscribe({&a, &Listener::Handle});
    TheEventManager::OnPlayerShot.Subscribe({&a, &Listener::Other});
    TheEventManager::OnPlayerShot.Subscribe({&b, &Listener::Handle});
    // Neither the same function on another receiver nor another function of the same receiver is removed.
    TheEventManager::OnPlayerShot.Unsubscribe({&c, &Listener::Handle});
    // The list holds a.Handle, a.Other and b.Handle. This request has a known receiver and a known
    // function, but no entry pairs the two, so all three must stay.
    TheEventManager::OnPlayerShot.Unsubscribe({&b, &Listener::Other});
    TheEventManager::PostGameEvent_OnPLayerShot();
    EXPECT_EQ(journal.calls, (Calls{"a", "a.other", "b"}));
    journal.calls.clear();
    TheEventManager::OnPlayerShot.Unsubscribe({&a, &Listener::Handle});
    TheEventManager::PostGameEvent_OnPLayerShot();
    EXPECT_EQ(journal.calls, (Calls{"a.other", "b"}));
}

TEST_F(EventBus, TwiceSubscribedRunsTwiceAndNeedsTwoUnsubscriptions) {
    TheEventManager::OnPlayerShot.Subscribe({&a, &Listener::Handle});
    TheEventManager::OnPlayerShot.Subscribe({&b, &Listener::Handle});
    TheEventManager::OnPlayerShot.Subscribe({&a, &Listener::Handle});
    TheEventManager::PostGameEvent_OnPLayerShot();
    EXPECT_EQ(journal.calls, (Calls{"a", "b", "a"}));

    // The last occurrence goes first.
    journal.calls.clear();
    // From a, b, a the last entry goes and leaves a, b. Removing the first match would leave b, a,
    // and the next check would see the difference.
    TheEventManager::OnPlayerShot.Unsubscribe({&a, &Listener::Handle});
    TheEventManager::PostGameEvent_OnPLayerShot();
    EXPECT_EQ(journal.calls, (Calls{"a", "b"}));

    journal.calls.clear();
    TheEventManager::OnPlayerShot.Unsubscribe({&a, &Listener::Handle});
    TheEventManager::PostGameEvent_OnPLayerShot();
    EXPECT_EQ(journal.calls, (Calls{"b"}));
}

TEST_F(EventBus, ChangesDuringAPostApplyToLaterPostsOnly) {
    struct Case {
        const char* what;
        // The member pointer chooses what a does during the post; b, and in the third case c, just
        // record their names.
        void (Listener::*first)();
        bool lateSubscribedBefore;
        Calls firstPost;
        Calls secondPost;
    };
    const Case cases[] = {
        {"a handler unsubscribes itself", &Listener::UnsubscribeSelf, false, {"a", "b"}, {"b"}},
        {"a handler subscribes another", &Listener::SubscribeOther, false, {"a", "b"}, {"a", "b", "c"}},
        {"a handler unsubscribes a later one", &Listener::UnsubscribeOther, true, {"a", "b", "c"}, {"a", "b"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The cases share one bus, so entries left by the previous case would run again in this
        // one.
        TheEventManager::UnsubscribeAll();
        journal.calls.clear();
        a.late = &c;
        TheEventManager::OnPlayerShot.Subscribe({&a, test.first});
        TheEventManager::OnPlayerShot.Subscribe({&b, &Listener::Handle});
        if (test.lateSubscribedBefore) TheEventManager::OnPlayerShot.Subscribe({&c, &Listener::Handle});
        TheEventManager::PostGameEvent_OnPLayerShot();
        // A post works on the handlers that were subscribed when it began. In the third case a
        // removes c before c's turn, yet c still runs in this post and is gone from the next. In
        // the second case c joins during this post and is first heard in the next.
        EXPECT_EQ(journal.calls, test.firstPost);
        journal.calls.clear();
        TheEventManager::PostGameEvent_OnPLayerShot();
        EXPECT_EQ(journal.calls, test.secondPost);
    }
}

TEST_F(EventBus, UnsubscribingWhatIsNotSubscribedChangesNothing) {
    TheEventManager::OnPlayerShot.Unsubscribe({&a, &Listener::Handle});
    TheEventManager::OnPlayerShot.Subscribe({&b, &Listener::Handle});
    TheEventManager::OnPlayerShot.Unsubscribe({&a, &Listener::Handle});
    // The size is checked as well as the calls, since removing an absent handler must neither take
    // b's entry nor leave anything behind. The first attempt above meets an empty list.
    EXPECT_EQ(TheEventManager::OnPlayerShot.size(), 1u);
    TheEventManager::PostGameEvent_OnPLayerShot();
    EXPECT_EQ(journal.calls, (Calls{"b"}));
}

TEST_F(EventBus, HitEventsCarryTheCharacterAndTheWeapon) {
    CharacterBase character;
    Arrow arrow;
    a.hitCharacter = &character;
    a.hitArrow = &arrow;
    TheEventManager::OnWeaponHitHeadshot.Subscribe({&a, &Listener::HandleHit});
    TheEventManager::PostEnemy_OnWeaponHitHeadshot(character, arrow);
    // a listens for headshots alone. If the two hit events shared a list, this post would add a
    // second ".hit".
    TheEventManager::PostEnemy_OnWeaponHitBody(character, arrow);  // nobody listens to that one
    EXPECT_EQ(journal.calls, (Calls{"a.hit"}));
}

TEST_F(EventBus, SupportPostLogsAfterTheHandlersEvenWithoutListeners) {
    engine::LogCapture log;
    TheEventManager::PostSupportEvent_OnActivedSupport(SUPPORT::freeze);
    // The log line comes from the post itself, not from a handler, and uses the support's name and
    // not its number.
    EXPECT_EQ(log.lines(), (Calls{"POST SUPPORT: freeze"}));

    // This handler writes to the same captured log as the post, which makes the order of the two
    // visible; the journal could not show it.
    struct Logger {
        void Handle(SUPPORT) { engine::Log("handler ran"); }
    } logger;
    TheEventManager::OnActivedSupport.Subscribe({&logger, &Logger::Handle});
    TheEventManager::OnActivedSupport.Subscribe({&a, &Listener::HandleSupport});
    log.Clear();
    TheEventManager::PostSupportEvent_OnActivedSupport(SUPPORT::supper_arrow);
    EXPECT_EQ(log.lines(), (Calls{"handler ran", "POST SUPPORT: supper_arrow"}));
    EXPECT_EQ(journal.calls, (Calls{"a.0"}));
}

// A behaviour pairs its subscriptions with its enabled state.
class ShotCounter : public engine::Behaviour {
  public:
    // Subscribing here and unsubscribing in OnDisable keeps one entry per enabled behaviour.
    // Without the second half, each time it is enabled again would add another entry and count
    // shots twice.
    void OnEnable() override { TheEventManager::OnPlayerShot.Subscribe({this, &ShotCounter::HandleOnPlayerShot}); }
    void OnDisable() override { TheEventManager::OnPlayerShot.Unsubscribe({this, &ShotCounter::HandleOnPlayerShot}); }
    void HandleOnPlayerShot() { ++shots; }
    int shots = 0;
};

TEST_F(EventBus, DisabledBehavioursStopHearingAndHearAgainWhenEnabled) {
    engine::Runtime runtime;
    auto& first = engine::GameObject::Create("first").AddComponent<ShotCounter>();
    engine::GameObject& secondObject = engine::GameObject::Create("second");
    auto& second = secondObject.AddComponent<ShotCounter>();
    TheEventManager::PostGameEvent_OnPLayerShot();
    // The first counter is switched off as a component, the second through its whole object
    // further down; both ways must reach OnDisable. Of the four posts the first counter hears the
    // first and last, 2 in all, and the second misses just the third, which makes 3.
    first.enabled(false);
    TheEventManager::PostGameEvent_OnPLayerShot();
    secondObject.SetActive(false);
    TheEventManager::PostGameEvent_OnPLayerShot();
    first.enabled(true);
    secondObject.SetActive(true);
    TheEventManager::PostGameEvent_OnPLayerShot();
    EXPECT_EQ(first.shots, 2);
    EXPECT_EQ(second.shots, 3);
}

// The fault a debug build must show: a behaviour that forgets to unsubscribe and is then removed.
class ForgetfulListener : public engine::Behaviour {
  public:
    // The count lives outside the component, so the test can still read it after the component has
    // been destroyed.
    explicit ForgetfulListener(int& heard) : heard_(&heard) {}
    void OnEnable() override { TheEventManager::OnPlayerShot.Subscribe({this, &ForgetfulListener::Handle}); }
    void Handle() { ++*heard_; }

  private:
    int* heard_;
};

TEST_F(EventBus, APostSkipsAndReportsAReceiverRemovedWithoutUnsubscribing) {
#ifdef NDEBUG
    // With NDEBUG defined the body below is not compiled, because the bus makes no such check
    // there.
    GTEST_SKIP() << "the receiver check is a debug-build check";
#else
    const std::string report = "TheEventManager: skipped a handler whose receiver was destroyed without unsubscribing";
    engine::LogCapture log;
    engine::Runtime runtime;
    int heardByRemoved = 0;
    int heardByLiving = 0;
    engine::GameObject& removed = engine::GameObject::Create("removed");
    removed.AddComponent<ForgetfulListener>(heardByRemoved);
    engine::GameObject::Create("living").AddComponent<ForgetfulListener>(heardByLiving);

    // Destroy marks the object and leaves it alive until the frame ends, so the post that follows
    // still reaches it and nothing is reported.
    engine::Destroy(&removed);
    TheEventManager::PostGameEvent_OnPLayerShot();
    EXPECT_EQ(heardByRemoved, 1) << "marked for removal is still alive until the end of the frame";
    EXPECT_FALSE(log.Contains(report));

    // Ending the frame carries out the removal, but the subscription stays on the bus. The next
    // post must pass over that entry, log it once and go on to the living listener, which then has
    // heard both posts.
    runtime.StepFrames(1);
    TheEventManager::PostGameEvent_OnPLayerShot();
    EXPECT_EQ(heardByRemoved, 1) << "the removed receiver is not called";
    EXPECT_EQ(heardByLiving, 2) << "the other handlers still run";
    EXPECT_EQ(log.Count(report), 1);
#endif
}

}  // namespace
}  // namespace game
