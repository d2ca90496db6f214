#pragma once
// What a sensible player buys between battles with the coins won, from what the shop offers at the player's
// level: the gear is kept even, so the kind whose worn item is oldest by the shop's level hints (weapon, armor,
// hat, shield in that order when two are as old) gets the strongest upgrade the coins pay for, and while they pay
// for none the coins are saved for it rather than spent on a kind that is ahead; then supports up to a small
// stock, but only from coins that the upgrade being saved for does not need. Every purchase goes through the
// catalogue's own operations, as the shop's buttons do (coins taken, item owned and equipped, the record saved
// once at the end).

#include <string>
#include <vector>

namespace autoplay {

class GearShop {
  public:
    /// Support units of each kind the shopper keeps in stock before it stops buying them.
    static constexpr int kSupportStock = 2;

    /// Buys for the player record of the registered data manager; returns what was bought, by catalogue name
    /// or support name, in order. Items above the player's unlock level are left alone.
    static std::vector<std::string> Shop();
};

}  // namespace autoplay
