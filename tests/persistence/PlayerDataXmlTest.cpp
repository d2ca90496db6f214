/*
 * Checks the XML form of the player record in both directions. The writing tests fix the order and
 * text of the elements and the refusal of unnamed enumeration values. The reading tests wrap
 * fragments in a root element and compare the result with a new record changed in a few places.
 * Two levels of strictness run through them: a bad plain field rejects the whole document, while a
 * bad list entry or an implausible number is corrected and reported in a note. The derived score
 * and level come last, after the ordinary fields, and can change the field of the current mode.
 */
#include <gtest/gtest.h>

#include "foundation/TheEventManager.hpp"
#include "persistence/PlayerDataXml.hpp"
#include "tests/persistence/XmlHelpers.hpp"
#include "tests/support/ProcessState.hpp"

namespace game {
namespace {

using E = TheEnumManager;
using testing::Elements;

// A refused record is reported as a test failure here and gives an empty string, so callers can go
// on comparing without checking an optional.
std::string Write(const ThePlayerData& record) {
    std::string error;
    const auto xml = PlayerDataXml::Write(record, error);
    EXPECT_TRUE(xml) << error;
    return xml.value_or("");
}

// Failure is left to the caller to judge, since some tests expect it. The error text is handed
// over only on request.
std::optional<ThePlayerData> Read(const std::string& xml, std::string* errorOut = nullptr) {
    std::string error;
    auto record = PlayerDataXml::Read(xml, error);
    if (errorOut) *errorOut = error;
    return record;
}

/// A full record: every list present and filled, every field away from its default.
ThePlayerData FullRecord() {
    ThePlayerData record;
    record.eGAME_MODE = E::GAME_MODE::nightmare;
    record.bFirstGame = true;
    record.iCampaint_CurrentLevel = 37;
    record.iNightmare_CurrentLevel = 12;
    record.iCampaint_HighScore = 91000;
    record.iNightmare_HighScore = 45210;
    record.iCoin = 1515;
    // The remainder test leaves the weapons numbered 1, 4, 7, 10 and 13 inactive, so the list
    // holds both true and false entries.
    for (int i = 0; i < 14; ++i) record.SetItemActive(static_cast<E::WEAPON>(i), i % 3 != 1);
    for (int i = 1; i <= 8; ++i) record.SetItemActive(static_cast<E::SHIELD>(i), true);
    for (int i = 1; i <= 8; ++i) record.SetItemActive(static_cast<E::HAT>(i), i != 4);
    for (int i = 1; i <= 6; ++i) record.SetItemActive(static_cast<E::ARMOR>(i), true);
    record.WEAPON_IN_USE = E::WEAPON::weapon_14;
    // A new record uses shield_1, so here "none" is the value that differs from the default.
    record.SHIELD_IN_USE = E::SHIELD::none;
    record.HAT_N_USE = E::HAT::hat_8;
    record.CURRENT_ARMOR = E::ARMOR::armor_6;
    // Supports are set from number 3 down to 0 with the values 7, 107, 207 and 307, so a mix-up of
    // order or value cannot go unnoticed.
    for (int i = 0; i < 4; ++i) record.SetSupport(static_cast<E::SUPPORT>(3 - i), 100 * i + 7);
    record.iCurrentDay = 364;
    record.iCheckInDay = 31;
    record.iCheckInMonth = 12;
    record.iCheckInYear = 2025;
    return record;
}

// A new record's document is compared with a shared list of expected elements, and the root name
// is checked separately because RootElements hands it back through the pointer.
TEST(PlayerDataXml, ANewRecordsDocument) {
    std::string root;
    EXPECT_EQ(testing::RootElements(Write(ThePlayerData{}), &root), testing::NewRecordElements());
    EXPECT_EQ(root, "ThePlayerData");
}

// Fixes the exact sequence and spelling of the elements. The weapon and armor lists were never
// created and so have no element at all, unlike the shield list.
TEST(PlayerDataXml, ElementOrderAndValueTexts) {
    ThePlayerData record;
    record.eGAME_MODE = E::GAME_MODE::nightmare;
    record.iNightmare_CurrentLevel = 4;
    record.iNightmare_HighScore = 880;
    // The writer does not correct values: -3 is written as it is, although the reader treats a
    // negative coin count as implausible.
    record.iCoin = -3;
    record.LIST_SHIELD_ACTIVED.emplace();  // an existing empty list is written empty
    record.SetItemActive(E::HAT::hat_2, true);
    record.SetItemActive(E::HAT::hat_5, false);
    record.SetSupport(E::SUPPORT::supper_arrow, 2);
    // The last two elements are derived from the mode. In nightmare they repeat 880 and 4 from the
    // nightmare fields, not the campaign's 0 and 1.
    const Elements expected = {
        {"eGAME_MODE", "nightmare"},
        {"bFirstGame", "false"},
        {"iCampaint_CurrentLevel", "1"},
        {"iNightmare_CurrentLevel", "4"},
        {"iCampaint_HighScore", "0"},
        {"iNightmare_HighScore", "880"},
        {"iCoin", "-3"},
        {"LIST_SHIELD_ACTIVED", ""},
        {"LIST_HAT_ACTIVED", "HatActived(_hat=hat_2, IsActived=true)HatActived(_hat=hat_5, IsActived=false)"},
        {"WEAPON_IN_USE", "weapon_defaul"},
        {"SHIELD_IN_USE", "shield_1"},
        {"HAT_N_USE", "none"},
        {"CURRENT_ARMOR", "none"},
        {"LIST_SUPPORT", "Support(_support=supper_arrow, iValue=2)"},
        {"iCurrentDay", "-1"},
        {"iCheckInDay", "0"},
        {"iCheckInMonth", "0"},
        {"iCheckInYear", "0"},
        {"HIGH_SCORE", "880"},
        {"CURRENT_LEVEL", "4"}};
    EXPECT_EQ(testing::RootElements(Write(record)), expected);
}

TEST(PlayerDataXml, RoundTrips) {
    ThePlayerData lists;
    // An existing empty list must come back as existing, not as absent.
    lists.LIST_WEAPON_ACTIVED.emplace();
    // The same armor appears twice with opposite flags. The list is assigned directly, and reading
    // must keep both entries in order without merging them.
    lists.LIST_ARMOR_ACTIVED =
        std::vector<ThePlayerData::ArmorActived>{{E::ARMOR::armor_3, true}, {E::ARMOR::armor_3, false}};
    ThePlayerData extremes;
    // The largest 32-bit value checks that the coin count has no upper limit below the type's own.
    extremes.iCoin = INT32_MAX;
    extremes.iCheckInYear = INT32_MIN;  // the check-in date is kept as it was written, whatever it is
    extremes.iCurrentDay = 0;
    const ThePlayerData cases[] = {ThePlayerData{}, FullRecord(), lists, extremes};
    for (const ThePlayerData& record : cases) {
        const auto back = Read(Write(record));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, record);
        // Writing the record read back must give the same text too, so repeated loading and saving
        // does not slowly change the file.
        EXPECT_EQ(Write(*back), Write(record));
    }
}

// Write refuses a record whose enumeration value has no name, since no reader could turn it back.
// The error names the element concerned, both for a plain field and for one inside a list entry.
TEST(PlayerDataXml, ANumberThatNamesNoValueIsNotWritten) {
    ThePlayerData record;
    record.HAT_N_USE = static_cast<E::HAT>(42);
    std::string error;
    EXPECT_FALSE(PlayerDataXml::Write(record, error));
    EXPECT_NE(error.find("HAT_N_USE"), std::string::npos) << error;
    // Starts from a new record so that the bad hat cannot be the cause of the second refusal.
    record = ThePlayerData{};
    record.SetSupport(static_cast<E::SUPPORT>(-1), 1);
    EXPECT_FALSE(PlayerDataXml::Write(record, error));
    EXPECT_NE(error.find("_support"), std::string::npos) << error;
}

// Wraps the fragment in the root element with the usual namespace declarations, so that each case
// needs to show only the elements it is about.
std::string Document(const std::string& children) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<ThePlayerData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">" +
           children + "</ThePlayerData>";
}

TEST(PlayerDataXml, ReadingRules) {
    struct Case {
        const char* what;
        std::string children;
        std::function<void(ThePlayerData&)> expect;  // applied to a new record to give the expected one
    };
    // Each case starts from a new record, so any field its function leaves alone is also checked
    // to have kept its default. Among the accepted forms are a leading plus sign, as in "+8", and
    // the digits 1 and 0 for booleans.
    const Case cases[] = {
        {"an empty document is a new record", "", [](ThePlayerData&) {}},
        {"a missing iCurrentDay stays -1", "<iCoin>5</iCoin><iCheckInDay>3</iCheckInDay>",
         [](ThePlayerData& r) {
             r.iCoin = 5;
             r.iCheckInDay = 3;
         }},
        {"foreign elements and attributes are ignored",
         "<Version>9</Version><iCoin unit=\"gold\">77</iCoin><LIST_WEAPON_ACTIVED><Other/>"
         "<WeaponActived note=\"x\"><_weapon>weapon_3</_weapon><Extra>1</Extra><IsActived>true</IsActived>"
         "</WeaponActived></LIST_WEAPON_ACTIVED><Unknown><iCoin>1</iCoin></Unknown>",
         [](ThePlayerData& r) {
             // Only direct children of the root count as fields: the iCoin inside the unknown
             // element holds 1, yet the result stays 77.
             r.iCoin = 77;
             r.SetItemActive(E::WEAPON::weapon_3, true);
         }},
        {"elements apply in document order", "<iCoin>1</iCoin><iCoin>2</iCoin>", [](ThePlayerData& r) { r.iCoin = 2; }},
        {"white space around values is ignored",
         "<iCoin>\n  42 </iCoin><bFirstGame> true </bFirstGame><HAT_N_USE> hat_2\n</HAT_N_USE>",
         [](ThePlayerData& r) {
             r.iCoin = 42;
             r.bFirstGame = true;
             r.HAT_N_USE = E::HAT::hat_2;
         }},
        {"booleans may be 1 and 0",
         "<bFirstGame>1</bFirstGame><LIST_HAT_ACTIVED><HatActived><_hat>hat_1</_hat>"
         "<IsActived>0</IsActived></HatActived></LIST_HAT_ACTIVED>",
         [](ThePlayerData& r) {
             r.bFirstGame = true;
             r.SetItemActive(E::HAT::hat_1, false);
         }},
        {"an empty list element gives an existing empty list", "<LIST_ARMOR_ACTIVED/>",
         [](ThePlayerData& r) { r.LIST_ARMOR_ACTIVED.emplace(); }},
        {"an entry without fields has the entry defaults", "<LIST_SUPPORT><Support/></LIST_SUPPORT>",
         [](ThePlayerData& r) { r.LIST_SUPPORT.push_back({}); }},
        {"a missing list support stays empty", "<LIST_SUPPORT></LIST_SUPPORT><iCoin>+8</iCoin>",
         [](ThePlayerData& r) { r.iCoin = 8; }},
        {"derived values that agree change nothing",
         "<eGAME_MODE>nightmare</eGAME_MODE><iNightmare_CurrentLevel>6</iNightmare_CurrentLevel>"
         "<iNightmare_HighScore>300</iNightmare_HighScore><HIGH_SCORE>300</HIGH_SCORE><CURRENT_LEVEL>6</CURRENT_LEVEL>",
         [](ThePlayerData& r) {
             r.eGAME_MODE = E::GAME_MODE::nightmare;
             r.iNightmare_CurrentLevel = 6;
             r.iNightmare_HighScore = 300;
         }},
        {"derived values apply after the fields, to the mode read",
         "<CURRENT_LEVEL>9</CURRENT_LEVEL><HIGH_SCORE>50</HIGH_SCORE><eGAME_MODE>nightmare</eGAME_MODE>"
         "<iNightmare_CurrentLevel>2</iNightmare_CurrentLevel>",
         [](ThePlayerData& r) {
             // CURRENT_LEVEL comes first in the document, before the mode and before the level 2.
             // The result is still nightmare level 9, so it must be held back until all fields are
             // read; applied on the spot it would have gone to the campaign level.
             r.eGAME_MODE = E::GAME_MODE::nightmare;
             r.iNightmare_CurrentLevel = 9;
             r.iNightmare_HighScore = 50;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto record = Read(Document(c.children), &error);
        ASSERT_TRUE(record) << error;
        ThePlayerData expected;
        c.expect(expected);
        EXPECT_EQ(*record, expected);
    }
}

// Reading is not free of side effects: a HIGH_SCORE above the stored best raises it and posts the
// event, while an equal one stays silent.
TEST(PlayerDataXml, ABestScoreRaisedByTheDocumentIsPosted) {
    struct Listener {
        void Handle() { ++posts; }
        int posts = 0;
    } listener;
    // The listener is declared before this object and therefore destroyed after it, so it is still
    // alive while the clean-up runs.
    testsupport::CleanProcess clean;
    TheEventManager::OnHighScore.Subscribe({&listener, &Listener::Handle});
    EXPECT_TRUE(Read(Document("<iCampaint_HighScore>10</iCampaint_HighScore><HIGH_SCORE>10</HIGH_SCORE>")));
    EXPECT_EQ(listener.posts, 0);
    // With no mode given, the score applies to the campaign: 20 beats the stored 10 and brings
    // exactly one post.
    EXPECT_TRUE(Read(Document("<iCampaint_HighScore>10</iCampaint_HighScore><HIGH_SCORE>20</HIGH_SCORE>")));
    EXPECT_EQ(listener.posts, 1);
}

// A document fails as a whole when it is not well-formed, has another root element, or holds a
// plain field that does not parse. Numbers are strict: empty text, a fraction and 2147483648, one
// more than the largest 32-bit value, are all refused.
TEST(PlayerDataXml, DocumentsThatCannotBeRead) {
    struct Case {
        std::string xml;
        // Only a part of the message, looked up with find, so the wording around it may change.
        std::string error;
    };
    const Case cases[] = {
        {"", "XML error"},
        {"<ThePlayerData><iCoin>5</iCoin>", "XML error"},
        {"not xml at all", "XML error"},
        {"<PlayerData><iCoin>5</iCoin></PlayerData>", "root element"},
        {Document("<iCoin>five</iCoin>"), "iCoin: not a 32-bit integer"},
        {Document("<iCoin></iCoin>"), "iCoin: not a 32-bit integer"},
        {Document("<iCoin>2147483648</iCoin>"), "iCoin: not a 32-bit integer"},
        {Document("<iCoin>1.5</iCoin>"), "iCoin: not a 32-bit integer"},
        {Document("<bFirstGame>yes</bFirstGame>"), "bFirstGame: not a boolean"},
        {Document("<eGAME_MODE>Campain</eGAME_MODE>"), "eGAME_MODE: unknown value \"Campain\""},
        {Document("<WEAPON_IN_USE>3</WEAPON_IN_USE>"), "WEAPON_IN_USE: unknown value"},
        {Document("<HIGH_SCORE>high</HIGH_SCORE>"), "HIGH_SCORE: not a 32-bit integer"},
        {Document("<HAT_N_USE>" + std::string(5000, 'x') + "</HAT_N_USE>"), "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml.substr(0, 120));
        std::string error;
        EXPECT_FALSE(Read(c.xml, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Matters for the last case, where the bad value has 5000 characters and would otherwise
        // be copied into the log in full.
        EXPECT_LT(error.size(), 200u) << "error lines quote only a short excerpt";
    }
}

// Uses the overload that also collects notes on corrected values. Callers pass an empty vector or
// clear it first, so the notes they compare come from this one read.
std::optional<ThePlayerData> ReadWithNotes(const std::string& xml, std::vector<std::string>& notes) {
    std::string error;
    auto record = PlayerDataXml::Read(xml, error, notes);
    EXPECT_TRUE(record) << error;
    return record;
}

// Every kind of list is tried with a bad entry in the middle, which shows that reading goes on
// after it. The note gives the list, the field and the offending value.
TEST(PlayerDataXml, AListEntryThatDoesNotReadIsDroppedAndTheRestLoads) {
    struct Case {
        std::string list;  // the list element with one bad entry between two good ones
        std::string note;
        ThePlayerData expected;
    };
    ThePlayerData weapons;
    weapons.SetItemActive(E::WEAPON::weapon_2, true);
    weapons.SetItemActive(E::WEAPON::weapon_4, true);
    ThePlayerData hats;
    hats.SetItemActive(E::HAT::hat_1, true);
    hats.SetItemActive(E::HAT::hat_3, false);
    ThePlayerData shields;
    shields.SetItemActive(E::SHIELD::shield_2, true);
    shields.SetItemActive(E::SHIELD::shield_3, true);
    ThePlayerData armors;
    armors.SetItemActive(E::ARMOR::armor_1, true);
    armors.SetItemActive(E::ARMOR::armor_2, true);
    // Serves two cases, one with an unknown support name and one with an unreadable number; both
    // lose only the middle entry.
    ThePlayerData supports;
    supports.SetSupport(E::SUPPORT::freeze, 3);
    supports.SetSupport(E::SUPPORT::shield, 4);
    const Case cases[] = {
        {"<LIST_WEAPON_ACTIVED><WeaponActived><_weapon>weapon_2</_weapon><IsActived>true</IsActived></WeaponActived>"
         "<WeaponActived><_weapon>laser_gun</_weapon><IsActived>true</IsActived></WeaponActived>"
         "<WeaponActived><_weapon>weapon_4</_weapon><IsActived>true</IsActived></WeaponActived></LIST_WEAPON_ACTIVED>",
         "LIST_WEAPON_ACTIVED: _weapon: unknown value \"laser_gun\"; entry dropped", weapons},
        {"<LIST_HAT_ACTIVED><HatActived><_hat>hat_1</_hat><IsActived>true</IsActived></HatActived>"
         "<HatActived><_hat>hat_2</_hat><IsActived>maybe</IsActived></HatActived>"
         "<HatActived><_hat>hat_3</_hat><IsActived>false</IsActived></HatActived></LIST_HAT_ACTIVED>",
         "LIST_HAT_ACTIVED: IsActived: not a boolean: \"maybe\"; entry dropped", hats},
        {"<LIST_SHIELD_ACTIVED><ShieldActived><_shield>shield_2</_shield><IsActived>true</IsActived></ShieldActived>"
         "<ShieldActived><_shield>shield_99</_shield><IsActived>true</IsActived></ShieldActived>"
         "<ShieldActived><_shield>shield_3</_shield><IsActived>true</IsActived></ShieldActived></LIST_SHIELD_ACTIVED>",
         "LIST_SHIELD_ACTIVED: _shield: unknown value \"shield_99\"; entry dropped", shields},
        {"<LIST_ARMOR_ACTIVED><ArmorActived><_armor>armor_1</_armor><IsActived>true</IsActived></ArmorActived>"
         "<ArmorActived><_armor>Armor_2</_armor><IsActived>true</IsActived></ArmorActived>"
         "<ArmorActived><_armor>armor_2</_armor><IsActived>true</IsActived></ArmorActived></LIST_ARMOR_ACTIVED>",
         "LIST_ARMOR_ACTIVED: _armor: unknown value \"Armor_2\"; entry dropped", armors},
        {"<LIST_SUPPORT><Support><_support>freeze</_support><iValue>3</iValue></Support>"
         "<Support><_support>ice</_support><iValue>9</iValue></Support>"
         "<Support><_support>shield</_support><iValue>4</iValue></Support></LIST_SUPPORT>",
         "LIST_SUPPORT: _support: unknown value \"ice\"; entry dropped", supports},
        {"<LIST_SUPPORT><Support><_support>freeze</_support><iValue>3</iValue></Support>"
         "<Support><_support>more_hp</_support><iValue>x</iValue></Support>"
         "<Support><_support>shield</_support><iValue>4</iValue></Support></LIST_SUPPORT>",
         "LIST_SUPPORT: iValue: not a 32-bit integer: \"x\"; entry dropped", supports},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list.substr(0, 80));
        std::vector<std::string> notes;
        ThePlayerData expected = c.expected;
        // The coins stand outside the list and show that dropping an entry leaves the other fields
        // alone.
        expected.iCoin = 4321;
        const auto record = ReadWithNotes(Document("<iCoin>4321</iCoin>" + c.list), notes);
        ASSERT_TRUE(record);
        EXPECT_EQ(*record, expected);
        // Comparing the whole vector also rules out extra notes for the two good entries.
        EXPECT_EQ(notes, std::vector<std::string>{c.note});
    }
}

// These numbers parse but are implausible, so they are moved to the nearest limit instead of
// failing the document. Levels run from 1 to 1000000, while coins and scores must not be below 0.
TEST(PlayerDataXml, ValuesPlayCannotProduceAreBroughtIntoRange) {
    struct Case {
        std::string element;
        // A pointer to the member lets one loop check a different field for each case.
        std::int32_t ThePlayerData::*field;
        std::int32_t expected;
        std::string note;
    };
    using P = ThePlayerData;
    const Case cases[] = {
        {"<iCoin>-15</iCoin>", &P::iCoin, 0, "iCoin: -15 makes no sense; read as 0"},
        {"<iCampaint_CurrentLevel>0</iCampaint_CurrentLevel>", &P::iCampaint_CurrentLevel, 1,
         "iCampaint_CurrentLevel: 0 makes no sense; read as 1"},
        {"<iCampaint_CurrentLevel>2147483647</iCampaint_CurrentLevel>", &P::iCampaint_CurrentLevel, 1000000,
         "iCampaint_CurrentLevel: 2147483647 makes no sense; read as 1000000"},
        {"<iNightmare_CurrentLevel>-3</iNightmare_CurrentLevel>", &P::iNightmare_CurrentLevel, 1,
         "iNightmare_CurrentLevel: -3 makes no sense; read as 1"},
        {"<iCampaint_HighScore>-2147483648</iCampaint_HighScore>", &P::iCampaint_HighScore, 0,
         "iCampaint_HighScore: -2147483648 makes no sense; read as 0"},
        {"<iNightmare_HighScore>-1</iNightmare_HighScore>", &P::iNightmare_HighScore, 0,
         "iNightmare_HighScore: -1 makes no sense; read as 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        std::vector<std::string> notes;
        const auto record = ReadWithNotes(Document(c.element), notes);
        ASSERT_TRUE(record);
        EXPECT_EQ((*record).*c.field, c.expected);
        EXPECT_EQ(notes, std::vector<std::string>{c.note});
    }
    // The level stored through CURRENT_LEVEL cannot bring the value back past the limit.
    std::vector<std::string> notes;
    // The derived level is applied after the field: 5 is first replaced by 2000000000, and the
    // limit then brings it to 1000000. A range check made only on the plain field would miss this.
    auto record = ReadWithNotes(Document("<iCampaint_CurrentLevel>5</iCampaint_CurrentLevel>"
                                         "<CURRENT_LEVEL>2000000000</CURRENT_LEVEL>"),
                                notes);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->iCampaint_CurrentLevel, 1000000);
    notes.clear();
    record = ReadWithNotes(
        Document("<LIST_SUPPORT><Support><_support>freeze</_support><iValue>-7</iValue></Support></LIST_SUPPORT>"),
        notes);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->LIST_SUPPORT.size(), 1u);
    // A negative amount is not treated like an unreadable one: the entry stays in the list with
    // the value 0.
    EXPECT_EQ(record->LIST_SUPPORT[0].iValue, 0);
    EXPECT_EQ(notes, std::vector<std::string>{"LIST_SUPPORT: iValue: -7 makes no sense; read as 0"});
    // Values in range pass without a note.
    notes.clear();
    // Guards against limits that are too tight, since a note here would mean that an ordinary save
    // is altered on loading.
    EXPECT_TRUE(ReadWithNotes(Write(FullRecord()), notes));
    EXPECT_TRUE(notes.empty());
}

TEST(PlayerDataXml, AListOfMillionsOfEntriesIsCutToWhatPlayCanHold) {
    std::string list = "<LIST_HAT_ACTIVED>";
    // All entries name the same hat, so the count below also shows that reading appends repeated
    // entries instead of merging them.
    for (int i = 0; i < 1500; ++i) list += "<HatActived><_hat>hat_1</_hat><IsActived>true</IsActived></HatActived>";
    list += "</LIST_HAT_ACTIVED>";
    std::vector<std::string> notes;
    const auto record = ReadWithNotes(Document(list), notes);
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->LIST_HAT_ACTIVED);
    EXPECT_EQ(record->LIST_HAT_ACTIVED->size(), 1000u);
    // Of the 1500 entries the first 1000 are kept. The other 500 share a single note, so a huge
    // list cannot flood the log.
    EXPECT_EQ(notes, std::vector<std::string>{"LIST_HAT_ACTIVED: more than 1000 entries; the rest is dropped"});
}

}  // namespace
}  // namespace game
