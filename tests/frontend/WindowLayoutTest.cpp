// Every window in both languages, with every message and every rating question: each label's text fits the box
// it is laid out in (measured with the game's real font), no two labels cover each other, and no two buttons
// overlap.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/Note.hpp"
#include "frontend/PopupTestBoard.hpp"
#include "frontend/Rate.hpp"
#include "frontend/results/Victory.hpp"
#include "tests/frontend/FrontendTestKit.hpp"
#include "tests/frontend/LabelLayout.hpp"

namespace game {
namespace {

using engine::Vector2;
using POP_UP = TheUiManager::POP_UP;
using languageName = TheDataManager::languageName;

using ::frontendtest::Box;
using ::frontendtest::CanvasBox;
using ::frontendtest::DrawnBox;

// An object counts as under itself, so a Text placed directly on a button's own object is treated
// as that button's label.
bool IsUnder(const engine::GameObject& object, const engine::GameObject& ancestor) {
    return object.transform().IsChildOf(ancestor.transform()) || &object == &ancestor;
}

// One window in one language. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores; prepare may be empty.
struct LayoutCase {
    std::string name;
    POP_UP popup;
    languageName language;
    std::function<void()> prepare;
};

// GoogleTest calls this while it registers the tests, before a fixture has built the managers. The
// lambdas therefore look up Instance only when they run inside the test.
std::vector<LayoutCase> Cases() {
    std::vector<LayoutCase> cases;
    for (languageName language : {languageName::en, languageName::cn}) {
        const std::string suffix = language == languageName::en ? "_en" : "_cn";
        for (int i = 0; i < TheUiManager::kPopupCount; ++i) {
            const auto popup = static_cast<POP_UP>(i);
            // note and rate get their own cases below, one for each message or question; loading
            // gets none.
            if (popup == POP_UP::loading || popup == POP_UP::note || popup == POP_UP::rate) continue;
            cases.push_back({std::string(ToName(popup)) + suffix, popup, language, nullptr});
        }
        for (const char* id : PopupTestBoard::MessageIds()) {
            // id is captured as a bare pointer, so the strings behind MessageIds() must still
            // exist when the test runs.
            cases.push_back(
                {std::string("note_") + id + suffix, POP_UP::note, language, [id] { Note::Instance->SetNote(id); }});
        }
        // The victory window with the longest lines a long game gives it, the doubled gift included.
        const bool english = language == languageName::en;
        cases.push_back({"victory_longest" + suffix, POP_UP::victory, language, [english] {
                             // The enum value is the index into LIST_POP_UP, so the list must keep
                             // the order of POP_UP.
                             Victory* victory = TheUiManager::Instance->LIST_POP_UP[static_cast<int>(POP_UP::victory)]
                                                    .objPopup->GetComponent<Victory>();
                             victory->txtLevel->text(english ? "LEVEL 999" : "关卡 999");
                             victory->txtScore->text(english ? "SCORE: 9999999" : "分数：9999999");
                             victory->txtBest->text(english ? "BEST: 9999999" : "最高分：9999999");
                             victory->txtCoinGift->text("+99998");
                         }});
        for (int step = 0; step < 3; ++step) {
            cases.push_back({"rate_" + std::to_string(step) + suffix, POP_UP::rate, language, [step] {
                                 Rate* rate = TheUiManager::Instance->LIST_POP_UP[static_cast<int>(POP_UP::rate)]
                                                  .objPopup->GetComponent<Rate>();
                                 // Choosing the question does not write its text; ShowText() has
                                 // to follow. Steps 0 to 2 in two languages give six cases, from
                                 // rate_0_en to rate_2_cn.
                                 rate->eTyle = static_cast<Rate::TYLE>(step);
                                 rate->ShowText();
                             }});
        }
    }
    return cases;
}

// GoogleTest finds this by argument-dependent lookup and prints the name instead of raw bytes, so
// it must stay in the namespace of LayoutCase.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class WindowLayout : public frontendtest::FrontendFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(WindowLayout, LabelsFitTheirBoxesAndNothingCoversAnything) {
    BuildManagers();
    const LayoutCase& layout = GetParam();
    TheDataManager::Instance->GAME_INFO.sprLogoPNG = "logo_en";
    TheDataManager::Instance->GAME_INFO.strAddress = "1 Harbour Lane, Example City";
    TheDataManager::Instance->GAME_INFO.strEmailContact = "contact@spearstand.example.org";
    TheDataManager::Instance->currentName = layout.language;
    TheDataManager::Instance->SetupLanguage(std::string(ToName(layout.language)));
    Open(layout.popup);
    // Runs after Open, so the texts it sets replace those the window opened with. Calling an empty
    // std::function would throw, hence the check.
    if (layout.prepare) layout.prepare();
    Frames(1);

    engine::GameObject& panel = Panel(layout.popup);
    // The text is borrowed from the panel. drawn is the area the words cover, which can differ
    // from the box they are laid out in.
    struct Placed {
        const engine::Text* text;
        Box drawn;
    };
    std::vector<Placed> labels;
    for (const engine::Text* text : panel.GetComponentsInChildren<engine::Text>()) {
        if (text->text().empty()) continue;
        const Box rect = CanvasBox(text->rectTransform());
        const Vector2 size = text->preferredSize();
        // One unit of tolerance: a box 200 wide accepts a text of 201 and rejects one of 201.5.
        EXPECT_LE(size.x, rect.max.x - rect.min.x + 1.0f)
            << text->gameObject().name() << ": \"" << text->text() << "\"";
        EXPECT_LE(size.y, rect.max.y - rect.min.y + 1.0f)
            << text->gameObject().name() << ": \"" << text->text() << "\"";
        labels.push_back({text, DrawnBox(*text, rect, size)});
    }
    // Without a label the checks on labels below would pass without comparing anything, so an
    // empty window has to fail here.
    ASSERT_FALSE(labels.empty());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Starting at i + 1 compares each pair once and no label with itself: five labels make ten
        // pairs. Only the drawn areas are compared, so two layout boxes may overlap while their
        // words stay apart.
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(labels[i].drawn.Overlaps(labels[j].drawn))
                << "\"" << labels[i].text->text() << "\" and \"" << labels[j].text->text() << "\"";
        }
    }
    const auto buttons = panel.GetComponentsInChildren<engine::Button>();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Box a = CanvasBox(*buttons[i]->GetComponent<engine::RectTransform>());
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(a.Overlaps(CanvasBox(*buttons[j]->GetComponent<engine::RectTransform>())))
                << buttons[i]->gameObject().name() << " and " << buttons[j]->gameObject().name();
        }
        // A label of another button, or of the window, does not run into this button.
        for (const Placed& label : labels) {
            // A button's own label is meant to lie on it, so only labels from elsewhere are tested
            // against its box.
            if (IsUnder(label.text->gameObject(), buttons[i]->gameObject())) continue;
            EXPECT_FALSE(a.Overlaps(label.drawn))
                << buttons[i]->gameObject().name() << " and \"" << label.text->text() << "\"";
        }
    }
}

// The case name ends the test's name, as in a test ending in /rate_0_en, so a failure tells the
// window and the language. GoogleTest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Windows, WindowLayout, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game
