// Every tab of the menu in both languages, with rows in each of their states (price, "lvl 5", equip,
// equipped): each label's text fits the box it is laid out in (measured with the game's real font) and no two
// labels of the shown content cover each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "foundation/TheEventManager.hpp"
#include "persistence/PreferenceKeys.hpp"
#include "tests/frontend/LabelLayout.hpp"
#include "tests/frontend/MenuFixture.hpp"

namespace game {
namespace {

using engine::Vector2;
using PanelTyle = PanelManager::PanelTyle;

using ::frontendtest::Box;
using ::frontendtest::CanvasBox;
using ::frontendtest::DrawnBox;

// show brings up one part of the menu and returns the object below which the labels are measured.
// It takes the menu as an argument because views are built when the tests are registered, before a
// menu exists.
struct View {
    std::string name;
    std::function<engine::GameObject*(MainCode_Menu&)> show;
};

struct LayoutCase {
    std::string name;
    int language;
    View view;
};

// GoogleTest finds this by argument type and prints the name for a failing case, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

std::vector<View> Views() {
    // The inner lambda copies the type, since it is called long after this helper has returned.
    auto tab = [](PanelTyle type) {
        return [type](MainCode_Menu& m) {
            m.m_PanelManager.Show(type);
            return m.m_PanelManager.LIST_PANEL[static_cast<std::size_t>(type)].objPanel;
        };
    };
    // The four item lists share the weapon panel, so the tab is shown first and the list then
    // chosen through its own button. Index 2, for example, is the hats.
    auto list = [](std::size_t i) {
        return [i](MainCode_Menu& m) {
            m.m_PanelManager.Show(PanelTyle::weapon);
            m.m_ItemPanelManager.SetButton(m.m_ItemPanelManager.LIST_ITEMS_PANEL[i].buCallPanel);
            return m.m_PanelManager.LIST_PANEL[0].objPanel;
        };
    };
    return {{"battle", tab(PanelTyle::battle)},
            {"weapons", list(0)},
            {"shields", list(1)},
            {"hats", list(2)},
            {"armors", list(3)},
            {"outfit", tab(PanelTyle::outfit)},
            {"support", tab(PanelTyle::support)},
            {"video", tab(PanelTyle::video_reward)},
            {"offer",
             [](MainCode_Menu& m) {
                 m.clcikShowOffer();
                 return m.m_PanelManager.offer;
             }},
            {"frame", [](MainCode_Menu&) { return engine::GameObject::Find("MenuCanvas"); }}};
}

// Ten views in two languages give twenty cases, such as "battle_en" and "battle_cn". These strings
// become test names, so they must be unique and hold only letters, digits and underscores.
std::vector<LayoutCase> Cases() {
    std::vector<LayoutCase> cases;
    for (int language : {1, 0}) {
        for (const View& view : Views()) {
            cases.push_back({view.name + (language == 1 ? "_en" : "_cn"), language, view});
        }
    }
    return cases;
}

class MenuLayout : public frontendtest::MenuFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MenuLayout, LabelsFitTheirBoxesAndDoNotCoverEachOther) {
    const LayoutCase& layout = GetParam();
    engine::Preferences::SetInt(PreferenceKeys::language, layout.language);
    OpenMenu();
    // The preference alone, stored before the menu opens, is not relied on: the data manager is
    // also switched by hand, before the labels are written again below.
    TheDataManager::Instance->currentName = static_cast<TheDataManager::languageName>(layout.language);
    TheDataManager::Instance->SetupLanguage(layout.language == 1 ? "en" : "cn");
    // One row of each state: hat_1 owned but not worn, the highest prices in every list.
    Record().SetItemActive(TheEnumManager::HAT::hat_1, true);
    // Long numbers make the score and coin labels about as wide as they are likely to get.
    Record().iCampaint_HighScore = 123456;
    Record().iCoin = 9999999;
    // The rows are built again after the record has changed, so that they take on the new states,
    // and the labels are then rewritten with the new score.
    Rebuild();
    Menu().initLanguage();
    engine::GameObject* root = layout.view.show(Menu());
    TheEventManager::OnUpdateInfo.Post();
    // Half a second for the layout to settle; boxes measured earlier could still be moving.
    Frames(30);
    ASSERT_NE(root, nullptr);

    struct Placed {
        const engine::Text* text;
        Box drawn;
    };
    std::vector<Placed> labels;
    for (const engine::Text* text : root->GetComponentsInChildren<engine::Text>()) {
        // Empty and hidden labels draw nothing, so they can neither overflow nor cover another
        // one.
        if (text->text().empty() || !text->gameObject().activeInHierarchy()) continue;
        const Box rect = CanvasBox(text->rectTransform());
        const Vector2 size = text->preferredSize();
        // One unit of slack absorbs rounding: a text 101 wide still passes in a box of 100.
        EXPECT_LE(size.x, rect.max.x - rect.min.x + 1.0f)
            << text->gameObject().name() << ": \"" << text->text() << "\"";
        EXPECT_LE(size.y, rect.max.y - rect.min.y + 1.0f)
            << text->gameObject().name() << ": \"" << text->text() << "\"";
        // Overlap is judged by the area the letters take up and not by the whole box, since boxes
        // may cross while their words stay apart.
        labels.push_back({text, DrawnBox(*text, rect, size)});
    }
    ASSERT_FALSE(labels.empty());
    if (layout.view.name == "frame") return;  // the whole canvas stacks the tabs' contents on purpose
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Starting at i + 1 compares each pair once and no label with itself: three labels give
        // three comparisons.
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(labels[i].drawn.Overlaps(labels[j].drawn))
                << "\"" << labels[i].text->text() << "\" and \"" << labels[j].text->text() << "\"";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuLayout, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game
