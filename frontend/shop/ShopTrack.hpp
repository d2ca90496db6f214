#pragma once
// What the four equipment rows of the shop (weapons, shields, hats, armors) share: the row's look for its item
// (price, or the equip label once owned; rays and the remove button on the equipped row), its buttons (choose,
// buy, back, remove) and the rays that turn behind the equipped item. Each kind says how its item is read and
// written; ownership, equipment and coins live only in the player record and are read on every refresh.
//
// Every field is set with the scene before Awake; missing ones are skipped. While enabled the row listens to
// OnUpdateInfo.

#include <memory>
#include <string>

#include "audio/TheSoundManager.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class ShopTrack : public engine::Behaviour {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    engine::Image* imaIcon = nullptr;
    engine::Text* txtPrice = nullptr;
    engine::Text* txtValue = nullptr;
    /// The name in the stored language; none on weapon rows.
    engine::Text* txtName = nullptr;
    /// The percent bonus; none on weapon rows.
    engine::Text* txtBonus = nullptr;
    engine::Text* txtRequestLevel = nullptr;
    engine::GameObject* objBuyingFrame = nullptr;
    engine::Button* buChoose = nullptr;
    engine::Button* buBack = nullptr;
    engine::Button* buBuy = nullptr;
    /// None on weapon rows: a weapon cannot be taken off.
    engine::Button* buRemove = nullptr;
    engine::GameObject* objRay = nullptr;
    engine::Image* imaTrack = nullptr;
    SpritePtr spriTrackBlue;
    SpritePtr sprTrackYellow;
    engine::Image* imaLock = nullptr;
    /// The coin beside the price; shown only while the label is a price.
    engine::GameObject* objPriceCoin = nullptr;
    /// Degrees; the rays' current turn.
    engine::Vector3 vEuler{};

    /// Binds the buttons to SetButton.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Turns the rays by a tenth of a degree a frame.
    void Update() override;

    /// Price or equip label, background, rays and remove button from the player record.
    void HandleUpdateInfo();
    /// Choose (equip, or buy when affordable), buy, back or remove; checked in that order.
    void SetButton(engine::Button* _bu);
    /// Takes the price, owns the item (saves), refreshes; does not equip.
    void Buy();
    /// Takes the equipped item off (saves); nothing on weapon rows.
    void Remove();

    /// The stored language: 1 English, 0 Chinese (the data manager's current one when none is stored).
    static int Language();

  protected:
    // What each kind answers; all of them are safe before Setup (no item: not owned, price 0).
    virtual bool HasItem() const = 0;
    virtual bool Owned() const = 0;
    virtual void Owned(bool value) = 0;
    virtual bool Equipped() const = 0;
    virtual void Equipped(bool value) = 0;
    virtual int Price() const = 0;
    virtual TheSoundManager::SOUND EquipSound() const = 0;
    /// Setup again with the row's own item.
    virtual void SetupAgain() = 0;
    /// Runs first on a choose press; false stops the press there.
    virtual bool BeforeChoose() { return true; }
    /// The kind's own marks after the common refresh.
    virtual void RefreshKind() {}

    /// Fills the name from the English or Chinese one by the stored language (other values leave it).
    void ShowName(const std::string& en, const std::string& cn);
    void ShowIcon(const std::string& spriteName);
    void Equip();

  private:
    void Choose();
};

}  // namespace game
