// The save file stays readable by the standard tool in both directions: what the game writes,
// `openssl enc -d -aes-128-ecb -K <key> -a -A` turns back into the XML document, and a document encrypted by
// openssl loads in the game.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "persistence/PlayerDataXml.hpp"
#include "persistence/TheEncryptionManager.hpp"
#include "tests/foundation/GameFixture.hpp"
#include "tests/persistence/ProcessHelpers.hpp"
#include "tests/persistence/XmlHelpers.hpp"

namespace game {
namespace {

using E = TheEnumManager;

// openssl takes the key as hexadecimal digits. AES-128 uses 16 bytes, which gives 32 digits.
std::string KeyHex() {
    std::ostringstream hex;
    for (int i = 0; i < 16; ++i) {
        // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended to eight
        // digits. The width is set for each byte because it applies to one output only; a byte of
        // 10 then gives "0a" and not "a".
        hex << std::hex << std::setw(2) << std::setfill('0')
            << static_cast<int>(
                   static_cast<unsigned char>(TheEncryptionManager::KEY_FOR_ENCRYPTION[static_cast<std::size_t>(i)]));
    }
    return hex.str();
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is on file before
    // another program opens it.
    std::ofstream(file, std::ios::binary) << text;
}

// The direction is -d to decrypt or -e to encrypt, and 0 means success. ECB needs no
// initialisation vector, and a raw key given with -K means no salt header, so the output is just
// the encoded ciphertext. -a with -A keeps the Base64 on one line.
int RunOpenssl(const std::string& direction, const std::filesystem::path& in, const std::filesystem::path& out) {
    return testing::RunProgram({"openssl", "enc", direction, "-aes-128-ecb", "-K", KeyHex(), "-a", "-A", "-in",
                                in.string(), "-out", out.string()});
}

class Openssl : public ::testing::Test {
  protected:
    // Runs before each test. Skipping here also skips the test body, so a machine without the tool
    // reports skipped tests, not failures.
    void SetUp() override {
        if (testing::RunProgram({"openssl", "version"}) != 0) GTEST_SKIP() << "the openssl command is not installed";
    }
    testing::GameWorld world;
};

// Saves through the game, decrypts with openssl and checks the result twice: as text against a
// fresh Write of the same record, and as a record after reading it back.
TEST_F(Openssl, DecryptsWhatTheGameSaves) {
    TheDataManager& data = world.AddDataManager();
    data.THE_DATA_PLAYER.iCoin = 1234;
    data.THE_DATA_PLAYER.SetItemActive(E::HAT::hat_4, true);
    data.THE_DATA_PLAYER.SetSupport(E::SUPPORT::shield, 5);
    data.THE_DATA_PLAYER.HAT_N_USE = E::HAT::hat_4;
    ASSERT_TRUE(data.SaveDataPlayer());

    const auto decrypted = world.folder.path() / "decrypted.xml";
    ASSERT_EQ(RunOpenssl("-d", world.SaveFile(), decrypted), 0);
    const std::string xml = ReadFile(decrypted);
    std::string error;
    const auto expected = PlayerDataXml::Write(data.THE_DATA_PLAYER, error);
    // Stops here if nothing was written, since the next line dereferences the optional.
    ASSERT_TRUE(expected);
    EXPECT_EQ(xml, *expected);  // byte for byte the document the game serialised
    const auto record = PlayerDataXml::Read(xml, error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(*record, data.THE_DATA_PLAYER);

    // The file is the Base64 text and nothing else: no line break, no header.
    const std::string file = ReadFile(world.SaveFile());
    EXPECT_EQ(file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
}

// The document is written by hand with its own indentation and a few lists left out, so loading
// cannot depend on the exact layout that Write produces.
TEST_F(Openssl, TheGameLoadsWhatOpensslEncrypts) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<ThePlayerData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <eGAME_MODE>nightmare</eGAME_MODE>\n  <bFirstGame>false</bFirstGame>\n"
        "  <iCampaint_CurrentLevel>21</iCampaint_CurrentLevel>\n  "
        "<iNightmare_CurrentLevel>8</iNightmare_CurrentLevel>\n"
        "  <iCampaint_HighScore>5000</iCampaint_HighScore>\n  <iNightmare_HighScore>700</iNightmare_HighScore>\n"
        "  <iCoin>999</iCoin>\n"
        "  <LIST_WEAPON_ACTIVED>\n    <WeaponActived>\n      <_weapon>weapon_2</_weapon>\n"
        "      <IsActived>true</IsActived>\n    </WeaponActived>\n  </LIST_WEAPON_ACTIVED>\n"
        "  <WEAPON_IN_USE>weapon_2</WEAPON_IN_USE>\n  <SHIELD_IN_USE>none</SHIELD_IN_USE>\n"
        "  <HAT_N_USE>none</HAT_N_USE>\n  <CURRENT_ARMOR>none</CURRENT_ARMOR>\n"
        "  <LIST_SUPPORT>\n    <Support>\n      <_support>freeze</_support>\n      <iValue>4</iValue>\n"
        "    </Support>\n  </LIST_SUPPORT>\n"
        "  <iCurrentDay>3</iCurrentDay>\n  <iCheckInDay>9</iCheckInDay>\n  <iCheckInMonth>4</iCheckInMonth>\n"
        "  <iCheckInYear>2025</iCheckInYear>\n  <HIGH_SCORE>700</HIGH_SCORE>\n  <CURRENT_LEVEL>8</CURRENT_LEVEL>\n"
        "</ThePlayerData>\n";
    const auto plain = world.folder.path() / "plain.xml";
    WriteFile(plain, xml);
    ASSERT_EQ(RunOpenssl("-e", plain, world.SaveFile()), 0);  // openssl ends its Base64 line with a line break
    engine::Preferences::SetInt("firsttime", 1);              // not a fresh installation: the file is kept

    // Adding the manager triggers the load, so the encrypted file and the firsttime mark both have
    // to be in place before it.
    TheDataManager& data = world.AddDataManager();
    EXPECT_TRUE(world.log.Contains("SERIALZER: GET PLAYER DATA DONE!"));
    const ThePlayerData& record = data.THE_DATA_PLAYER;
    EXPECT_EQ(record.eGAME_MODE, E::GAME_MODE::nightmare);
    EXPECT_EQ(record.iCampaint_CurrentLevel, 21);
    // CURRENT_LEVEL follows the mode: in nightmare it gives the nightmare level 8, not the
    // campaign level 21.
    EXPECT_EQ(record.CURRENT_LEVEL(), 8);
    EXPECT_EQ(record.iCoin, 999);
    EXPECT_TRUE(record.IsItemActived(E::WEAPON::weapon_2));
    EXPECT_EQ(record.WEAPON_IN_USE, E::WEAPON::weapon_2);
    EXPECT_EQ(record.SHIELD_IN_USE, E::SHIELD::none);
    // GetSupport returns a pointer, so the test stops on null before the next line reads through
    // it.
    ASSERT_NE(record.GetSupport(E::SUPPORT::freeze), nullptr);
    EXPECT_EQ(record.GetSupport(E::SUPPORT::freeze)->iValue, 4);
    EXPECT_EQ(record.iCheckInYear, 2025);
    // The document has no hat list, and this must stay distinct from a list that exists but is
    // empty.
    EXPECT_FALSE(record.LIST_HAT_ACTIVED);
}

}  // namespace
}  // namespace game
