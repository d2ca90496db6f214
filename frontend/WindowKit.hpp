#pragma once
// The look shared by every popup window, in canvas units of the 1920 x 1080 reference canvas: a dimmed backdrop,
// a wooden board with a parchment face that pops open, a red title ribbon, round close buttons and bevelled
// buttons with vector icons. Window builders compose these; nothing here knows what a window does.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class WindowKit {
  public:
    /// The colours every window uses.
    struct Colors {
        static constexpr engine::Color backdrop{0.02f, 0.03f, 0.07f, 0.66f};
        static constexpr engine::Color ink{0.29f, 0.17f, 0.08f, 1.0f};      // body text on parchment
        static constexpr engine::Color inkSoft{0.45f, 0.30f, 0.17f, 1.0f};  // captions
        static constexpr engine::Color parchment{0.965f, 0.906f, 0.784f, 1.0f};
        static constexpr engine::Color parchmentDeep{0.91f, 0.82f, 0.65f, 1.0f};
        static constexpr engine::Color wood{0.54f, 0.35f, 0.18f, 1.0f};
        static constexpr engine::Color ribbon{0.78f, 0.22f, 0.18f, 1.0f};
        static constexpr engine::Color ribbonInk{0.33f, 0.07f, 0.05f, 1.0f};   // outline of the title
        static constexpr engine::Color confirm{0.33f, 0.72f, 0.30f, 1.0f};     // ok, yes, watch
        static constexpr engine::Color info{0.22f, 0.55f, 0.90f, 1.0f};        // switches, links
        static constexpr engine::Color warm{0.96f, 0.62f, 0.16f, 1.0f};        // offers, gifts
        static constexpr engine::Color decline{0.86f, 0.30f, 0.25f, 1.0f};     // close, no
        static constexpr engine::Color buttonInk{0.10f, 0.10f, 0.12f, 0.55f};  // outline of button labels
    };

    /// A board in its panel: the panel fills the canvas (backdrop first), the board sits in its middle.
    struct Window {
        engine::GameObject* panel = nullptr;
        engine::GameObject* board = nullptr;
        engine::Vector2 size;
    };

    struct LabelStyle {
        float size = 48.0f;
        engine::Color color = Colors::ink;
        engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter;
        bool bold = false;
        /// Dark outline, for labels on coloured faces.
        bool outline = false;
        engine::Color outlineColor = Colors::buttonInk;
    };

    // Elements.
    /// A UI element under `parent`, centred on the parent's centre at `position`.
    static engine::GameObject& Element(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                       engine::Vector2 size);
    /// A UI element stretched over the parent, `inset` units in from every edge.
    static engine::GameObject& Fill(engine::GameObject& parent, const std::string& name, float inset = 0.0f);
    /// A rounded rectangle that lets presses through.
    static engine::Image& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                              engine::Vector2 size, engine::Color color, float radius);
    /// A sprite kept in proportion inside its rectangle; lets presses through.
    static engine::Image& Picture(engine::GameObject& parent, const std::string& name, std::string_view sprite,
                                  engine::Vector2 position, engine::Vector2 size,
                                  engine::Color tint = engine::Color::white());
    static engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                               engine::Vector2 size, const LabelStyle& style, std::string_view text = {});
    /// Binds the label to a key of the localised table (filled now in English, in the current language on start).
    static void BindKey(engine::Text& text, const std::string& key);
    /// Binds the label to its own English and Chinese text, for fixed labels the table does not have.
    static void BindBilingual(engine::Text& text, const std::string& en, const std::string& cn);

    // Windows.
    /// The panel `name` under the popup canvas with its backdrop and a board of `boardSize` that pops open. The
    /// board's animator plays `boardController` (its "show" state opens the board).
    static Window MakeWindow(engine::GameObject& canvas, const std::string& name, engine::Vector2 boardSize,
                             const std::string& boardController = "popup");
    /// The title ribbon across the top edge of the board; returns its label to bind.
    static engine::Text& AddRibbon(const Window& window, float width = 640.0f);
    /// The round close button at the board's top-right corner.
    static engine::Button& AddCloseButton(const Window& window, const std::string& name = "buClose");

    // Buttons.
    /// A bevelled button in `face` colour that shrinks a little while pressed.
    static engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                      engine::Vector2 size, engine::Color face);
    /// A round button of `radius` in `face` colour with `icon` on it, shrinking a little while pressed.
    static engine::Button& MakeRoundButton(engine::GameObject& parent, const std::string& name,
                                           engine::Vector2 position, float radius, engine::Color face,
                                           std::string_view icon, float iconShare = 0.6f);
    /// A label filling the button (its next child), white with a dark outline unless styled otherwise.
    static engine::Text& AddButtonLabel(engine::Button& button, float fontSize, engine::Vector2 offset = {},
                                        float widthShare = 0.9f);
    /// An icon on or in anything, kept in proportion.
    static engine::Image& AddIcon(engine::GameObject& parent, std::string_view icon, engine::Vector2 position,
                                  float size, engine::Color tint = engine::Color::white());
    /// A square icon button with a caption under it (the caption is returned through `caption`).
    static engine::Button& MakeIconTile(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                        std::string_view icon, engine::Color face, engine::Text** caption);

    // Generated art, cached by its parameters.
    /// A button face of exactly `size` canvas units: a dark rim, a lower lip, the body and a top light, all shades
    /// of `base` (so the image colour tints it as a whole).
    /// Without `shine` the top light is left out (tall faces that carry pictures of their own).
    static std::shared_ptr<const engine::Sprite> FaceSprite(engine::Vector2 size, float radius, engine::Color base,
                                                            bool shine = true);
    static std::shared_ptr<const engine::Sprite> CircleSprite(float radius, engine::Color base);
    static std::shared_ptr<const engine::Sprite> BoardSprite(engine::Vector2 size);
    static std::shared_ptr<const engine::Sprite> RibbonSprite(float width, float height);
};

}  // namespace game
