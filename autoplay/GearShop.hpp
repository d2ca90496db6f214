#pragma once
// What a sensible player buys between battles with the coins won: the strongest weapon it can afford if it is
// better than the one in hand, then armor, hat and shield the same way, then supports up to a small stock, but
// only from coins that no upgrade still to buy needs. Every purchase goes through the catalogue's own operations,
// as the shop's buttons do (coins taken, item owned and equipped, the record saved once at the end).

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
