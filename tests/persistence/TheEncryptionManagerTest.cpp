/*
 * Checks that text survives encryption and decryption unchanged, and that short keys and damaged
 * texts are refused. The decryption tests build their own ciphertext with EncryptData and hand it,
 * whole or altered, to DecryptData. A refusal shows as an empty result; DecryptData also writes a
 * reason into the caller's error string, which is matched by a fragment of its wording.
 */
#include <gtest/gtest.h>

#include "persistence/TheEncryptionManager.hpp"

namespace game {
namespace {

using Cipher = TheEncryptionManager;

TEST(TheEncryptionManager, TheKeyIsTheBuildSetting) {
    // A shorter key would set up no cipher in either direction, so the build setting must hold at
    // least 16 bytes.
    EXPECT_GE(Cipher::KEY_FOR_ENCRYPTION.size(), 16u);
    EXPECT_TRUE(Cipher::CreateRijndaelManaged(Cipher::KEY_FOR_ENCRYPTION, true));
    EXPECT_TRUE(Cipher::CreateRijndaelManaged(Cipher::KEY_FOR_ENCRYPTION, false));
}

TEST(TheEncryptionManager, EncryptingAndDecryptingGivesTheTextBack) {
    const std::string texts[] = {
        "",
        "a",
        "exactly sixteen!",
        "<?xml version=\"1.0\"?><ThePlayerData><iCoin>200</iCoin></ThePlayerData>",
        "阿比西尼亚之盾 — UTF-8 survives",
        std::string(1000, 'x') + std::string(3, '\0') + "tail",
    };
    for (const std::string& text : texts) {
        const auto encrypted = Cipher::EncryptData(text);
        // The empty text becomes 16 bytes, (16 + 2) / 3 = 6 groups, 24 characters. The 16-byte
        // text needs a second block for its padding, so 32 bytes give 44 characters.
        ASSERT_TRUE(encrypted);
        // Standard Base64 of whole 16-byte blocks (PKCS#7 always adds padding): no line breaks, "=" padded.
        EXPECT_EQ(encrypted->size(), 4 * ((16 * (text.size() / 16 + 1) + 2) / 3));
        EXPECT_EQ(encrypted->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        std::string error;
        const auto decrypted = Cipher::DecryptData(*encrypted, error);
        ASSERT_TRUE(decrypted) << error;
        // Compared as whole strings, so the three zero bytes inside the last text must survive
        // too.
        EXPECT_EQ(*decrypted, text);
    }
}

TEST(TheEncryptionManager, OnlyTheFirstSixteenKeyBytesCount) {
    const auto a = Cipher::EncryptData("same text", "0123456789abcdefGHIJ");
    const auto b = Cipher::EncryptData("same text", "0123456789abcdefXYZ");
    // Differs from the other keys in its sixteenth byte, the last one that counts.
    const auto c = Cipher::EncryptData("same text", "0123456789abcdeF");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(*a, *b);
    EXPECT_NE(*a, *c);
    // ECB: equal blocks encrypt equally, nothing is random between calls.
    EXPECT_EQ(Cipher::EncryptData("same text"), Cipher::EncryptData("same text"));
}

TEST(TheEncryptionManager, AKeyShorterThanSixteenBytesSetsUpNoCipher) {
    EXPECT_FALSE(Cipher::CreateRijndaelManaged("short key", true));
    EXPECT_FALSE(Cipher::EncryptData("text", "fifteen bytes!!"));
    std::string error;
    // The ciphertext here is good, so the refusal can only come from the 15-byte key.
    EXPECT_FALSE(Cipher::DecryptData(*Cipher::EncryptData("text"), "fifteen bytes!!", error));
    EXPECT_NE(error.find("shorter than 16 bytes"), std::string::npos);
}

TEST(TheEncryptionManager, TextsThatDoNotDecrypt) {
    const std::string good = *Cipher::EncryptData("<ThePlayerData/>");
    std::string flipped = good;
    // The good text is 44 characters for 32 bytes, so index 38 lies in the second block, which
    // holds nothing but padding. Choosing between A and B guarantees a different but valid Base64
    // letter, so the text still decodes and the padding check is what fails.
    flipped[good.size() - 6] = flipped[good.size() - 6] == 'A' ? 'B' : 'A';
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "whole number of blocks"},
        {"not base64!", "not Base64"},
        {good.substr(0, good.size() - 1), "not Base64"},  // length not a multiple of four
        {"QUJD", "whole number of blocks"},
        {good + "=", "not Base64"},
        {"QUJD=AAA", "not Base64"},                              // padding in the middle
        {good.substr(0, good.size() - 2) + "-_", "not Base64"},  // URL-safe letters are another alphabet
        {"QUJDREVGR0hJSktMTU5PUA==", "bad padding"},             // one block of plain bytes
        {flipped, "bad padding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(Cipher::DecryptData(c.text, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Cipher::DecryptData(good, "another key 12345", error));
}

TEST(TheEncryptionManager, LineBreaksInTheBase64TextAreIgnored) {
    const std::string good = *Cipher::EncryptData("<ThePlayerData/>");
    std::string error;
    // If the break counted, 45 characters would fail the multiple-of-four rule.
    EXPECT_EQ(Cipher::DecryptData(good + "\n", error), "<ThePlayerData/>");
    EXPECT_EQ(Cipher::DecryptData(good.substr(0, 8) + "\r\n" + good.substr(8) + "\r\n", error), "<ThePlayerData/>");
}

}  // namespace
}  // namespace game
