/*
 * Chains PlayerDataXml and TheEncryptionManager: saving writes XML and then encrypts it, loading
 * decrypts and then parses. The first stage to fail ends the chain, with its reason in error.
 */
#include "persistence/SaveFileCodec.hpp"

#include "persistence/PlayerDataXml.hpp"
#include "persistence/TheEncryptionManager.hpp"

namespace game {

std::optional<std::string> SaveFileCodec::Encode(const ThePlayerData& record, std::string& error) {
    const std::optional<std::string> xml = PlayerDataXml::Write(record, error);
    if (!xml) return std::nullopt;
    std::optional<std::string> text = TheEncryptionManager::EncryptData(*xml);
    // EncryptData reports no reason of its own, so one is set here; a failed Write has already
    // filled error.
    if (!text) error = "no cipher (the save key must be at least 16 bytes)";
    return text;
}

std::optional<ThePlayerData> SaveFileCodec::Decode(std::string_view fileText, std::string& error,
                                                   std::vector<std::string>& notes) {
    const std::optional<std::string> xml = TheEncryptionManager::DecryptData(fileText, error);
    if (!xml) return std::nullopt;
    return PlayerDataXml::Read(*xml, error, notes);
}

std::optional<ThePlayerData> SaveFileCodec::Decode(std::string_view fileText, std::string& error) {
    std::vector<std::string> notes;
    return Decode(fileText, error, notes);
}

}  // namespace game
