#pragma once
// Application information shown and opened by the front end: links, address and e-mail addresses.

#include <string>

namespace game {

struct InfoGame {
    std::string strLinkMoreGame;
    std::string strLinkLike;
    std::string strFacebook;
    /// Sprite name of the about window's logo.
    std::string sprLogoPNG;
    std::string strAddress;
    std::string strEmailContact;
    /// Recipient of the problem-report e-mail.
    std::string strEmailReport;
};

}  // namespace game
