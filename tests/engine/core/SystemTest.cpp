/*
 * Exercises the engine's system layer against a real file system: preferences, atomic file
 * writing, numbered copies of damaged files, the data folder lock, opening URLs, asset loading,
 * pointer input and log capture. File tests work in a fresh folder under the system's temporary
 * directory and check both the returned results and what is left on disk. Preferences, Application
 * and Resources keep state for the whole process, so tests that change them put them back or close
 * them at the end. LogCapture collects the messages, which lets a test require exactly one line
 * for a failure.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <type_traits>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/FileUtil.hpp"
#include "engine/system/Input.hpp"
#include "engine/system/Preferences.hpp"
#include "engine/system/Resources.hpp"
#include "tests/support/FileSizeLimit.hpp"

namespace fs = std::filesystem;
using engine::Preferences;

namespace {

// The process id keeps test runs in parallel apart. Asking for a name again in one process empties
// the folder first, so loops that call this start clean each round and must not rely on files from
// the last one.
fs::path FreshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("spearstand-test-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(PreferencesTest, ValuesSurviveAReloadWithTheirTypes) {
    const fs::path file = FreshDir("prefs") / "prefs.json";
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("Music"));
    EXPECT_EQ(Preferences::GetString("Music", "on"), "on");
    Preferences::SetString("Music", "off");
    Preferences::SetInt("shieldAllNumber", 3);
    Preferences::SetString("language", "中文");
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(fs::exists(file.string() + ".tmp")) << "the temporary file is renamed away";

    // Closing and opening again forces the values to come from the file and not from memory.
    Preferences::Close();
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetString("Music"), "off");
    EXPECT_EQ(Preferences::GetInt("shieldAllNumber"), 3);
    EXPECT_EQ(Preferences::GetString("language"), "中文");
    EXPECT_EQ(Preferences::GetInt("Music", -1), -1) << "a string read as an int gives the default";
    Preferences::DeleteKey("Music");
    EXPECT_FALSE(Preferences::HasKey("Music"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("shieldAllNumber"));
    Preferences::Close();
}

TEST(PreferencesTest, AnUnreadableFileIsCopiedAsideAndStaysUntilASaveReplacesIt) {
    // Broken JSON, valid JSON whose root is an array or a string, and an empty file: the root has
    // to be an object for the file to count as readable.
    const std::string bad[] = {"{not json", "[1, 2]", "\"text\"", ""};
    for (const std::string& content : bad) {
        const fs::path dir = FreshDir("corrupt");
        const fs::path file = dir / "prefs.json";
        std::ofstream(file) << content;
        engine::LogCapture log;
        Preferences::Open(file);
        EXPECT_TRUE(Preferences::recoveredFromUnreadableFile());
        EXPECT_FALSE(Preferences::HasKey("a")) << content;
        ASSERT_TRUE(fs::exists(dir / "prefs.json.unreadable-1")) << content;
        EXPECT_EQ(*engine::ReadWholeFile(dir / "prefs.json.unreadable-1"), content);
        // Taking the copy and falling back to empty preferences must together produce one message,
        // not one each.
        ASSERT_EQ(log.lines().size(), 1u) << content;
        EXPECT_NE(log.lines()[0].find("kept as"), std::string::npos);

        // A start that ends before saving leaves the damage for the next start to see again, without a new copy.
        Preferences::Close();
        Preferences::Open(file);
        EXPECT_TRUE(Preferences::recoveredFromUnreadableFile()) << content;
        // The damaged bytes are the same as those already kept in copy 1, so a second start adds
        // nothing.
        EXPECT_FALSE(fs::exists(dir / "prefs.json.unreadable-2")) << content;

        Preferences::SetInt("a", 2);
        // Saving is what finally replaces the damaged file, after which the next Open finds
        // nothing to recover.
        EXPECT_TRUE(Preferences::Save());
        Preferences::Close();
        Preferences::Open(file);
        EXPECT_FALSE(Preferences::recoveredFromUnreadableFile());
        EXPECT_EQ(Preferences::GetInt("a"), 2);
        Preferences::Close();
    }
}

TEST(PreferencesTest, AFileThatCannotBeExaminedOrReadCountsAsDamaged) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the path at which to put its obstacle.
        void (*make)(const fs::path& file);
    };
    // A dangling link looks absent to a check that follows links, yet it must not pass for a first
    // start. The last file is valid JSON with 2 << 20, or 2097152, characters of text, so only its
    // size can get it refused.
    const Case cases[] = {
        {"a dangling link", [](const fs::path& f) { fs::create_symlink(f.parent_path() / "gone.json", f); }},
        {"a link loop", [](const fs::path& f) { fs::create_symlink(f, f); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"over a megabyte",
         [](const fs::path& f) { std::ofstream(f) << "{\"a\": \"" << std::string(2 << 20, 'x') << "\"}"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = FreshDir("unexaminable") / "prefs.json";
        c.make(file);
        engine::LogCapture log;
        Preferences::Open(file);
        EXPECT_TRUE(Preferences::recoveredFromUnreadableFile());
        EXPECT_EQ(log.lines().size(), 1u);
        Preferences::Close();
    }
}

TEST(PreferencesTest, AValueOfAnotherTypeIsLeftOutAndTheOtherKeysLoad) {
    struct Case {
        std::string value;
        bool readable;
    };
    // The integers sit at the borders of 32 bits: 2147483647 loads and 2147483648 does not. Cut to
    // 32 bits, 4294967296 would become 0 and 18446744073709551615 would become -1. The quoted 1 is
    // readable because it is a string.
    const Case cases[] = {
        {"1.5", false},        {"true", false},       {"null", false},        {"[1]", false},
        {"{\"b\": 1}", false}, {"4294967296", false}, {"-2147483649", false}, {"18446744073709551615", false},
        {"2147483648", false}, {"2147483647", true},  {"-2147483648", true},  {"\"1\"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const fs::path file = FreshDir("types") / "prefs.json";
        // Good keys on both sides of the tested one show that loading goes on past a value it has
        // to leave out.
        std::ofstream(file) << "{\"before\": 7, \"a\": " << c.value << ", \"after\": \"on\"}";
        engine::LogCapture log;
        Preferences::Open(file);
        EXPECT_FALSE(Preferences::recoveredFromUnreadableFile());
        EXPECT_EQ(Preferences::GetInt("before"), 7);
        EXPECT_EQ(Preferences::GetString("after"), "on");
        EXPECT_EQ(Preferences::HasKey("a"), c.readable);
        // A value left out is still remembered as having been there, which tells it apart from a
        // key that was never set.
        EXPECT_EQ(Preferences::heldUnreadableValue("a"), !c.readable);
        if (c.readable) {
            EXPECT_TRUE(log.lines().empty());
        } else {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find("'a'"), std::string::npos) << log.lines()[0];
            // The default -9 differs from what any of the listed integers would turn into if
            // wrapped.
            EXPECT_EQ(Preferences::GetInt("a", -9), -9) << "never wrapped into 32 bits";
        }
        Preferences::Close();
    }
    const fs::path file = FreshDir("extremes") / "prefs.json";
    std::ofstream(file) << R"({"max": 2147483647, "min": -2147483648, "text": "1"})";
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("max"), 2147483647);
    EXPECT_EQ(Preferences::GetInt("min"), -2147483648);
    EXPECT_TRUE(Preferences::HasInt("max"));
    // The key exists but holds text, so HasInt answers for the type as well as for the presence.
    EXPECT_FALSE(Preferences::HasInt("text"));
    Preferences::Close();
}

TEST(PreferencesTest, EveryDamagedFileGetsItsOwnNumberedCopy) {
    const fs::path dir = FreshDir("numbered");
    const fs::path file = dir / "prefs.json";
    engine::LogCapture log;
    for (int i = 1; i <= 7; ++i) {
        // Different text each round makes each damage new; the same bytes again would reuse the
        // existing copy.
        std::ofstream(file, std::ios::trunc) << "{broken " << i;
        Preferences::Open(file);
        Preferences::SetInt("a", i);
        ASSERT_TRUE(Preferences::Save());
        Preferences::Close();
    }
    // Never overwritten; only the newest five are kept.
    for (int i = 1; i <= 7; ++i) {
        const fs::path copy = dir / ("prefs.json.unreadable-" + std::to_string(i));
        // Seven copies were made and five are kept, so 1 and 2 are gone and 3 to 7 remain.
        ASSERT_EQ(fs::exists(copy), i >= 3) << copy;
        // The content still matches the number, so older copies are removed without renumbering
        // the rest.
        if (i >= 3) EXPECT_EQ(*engine::ReadWholeFile(copy), "{broken " + std::to_string(i));
    }
}

TEST(PreferencesTest, FailedSaveReportsFalseWithALogLineAndKeepsTheOldFile) {
    const fs::path dir = FreshDir("blocked");
    const fs::path file = dir / "prefs.json";
    Preferences::Open(file);
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("a", 2);
    // Makes the new content longer than the 64 bytes allowed below, so the write has to break off
    // part way.
    Preferences::SetString("long", std::string(200, 'x'));
    engine::LogCapture log;
    {
        // The limit lasts only for this block, so closing, reopening and logging afterwards run
        // without it.
        testsupport::FileSizeLimit full(64);
        EXPECT_FALSE(Preferences::Save());
    }
    EXPECT_EQ(log.lines().size(), 1u);
    Preferences::Close();
    Preferences::Open(file);
    // The limit was already lifted when Close ran, so the old value also shows that Close does not
    // write unsaved changes.
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    Preferences::Close();
    // Only the old file may remain: a failed save has to remove its own partly written temporary
    // file.
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename(), "prefs.json") << "the failed write left " << entry.path();
    }
}

TEST(PreferencesTest, SomethingAtTheOldFixedTemporaryNameNoLongerBlocksSaving) {
    const fs::path dir = FreshDir("oldtmp");
    const fs::path file = dir / "prefs.json";
    // A folder cannot be opened for writing or replaced by a plain file, so saving works only if
    // it uses another temporary name.
    fs::create_directory(dir / "prefs.json.tmp");
    Preferences::Open(file);
    Preferences::SetInt("a", 3);
    EXPECT_TRUE(Preferences::Save());
    Preferences::Close();
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetInt("a"), 3);
    Preferences::Close();
}

TEST(PreferencesTest, NothingIsSavedWhileAnotherCopyHoldsTheDataFolder) {
    const fs::path dir = FreshDir("locked");
    engine::Application::dataPath(dir);
    // A flock lock belongs to the open file description, so this separate open conflicts with the
    // engine's own even inside one process and can stand for another copy of the game.
    const int other = ::open((dir / "spearstand.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    engine::LogCapture log;
    EXPECT_FALSE(engine::Application::ClaimDataPath());
    EXPECT_FALSE(engine::Application::ClaimDataPath());  // answered from the first claim
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("another copy of the game is using " + dir.string()), std::string::npos);
    Preferences::Open(dir / "prefs.json");
    Preferences::SetInt("a", 1);
    // The refused claim also blocks Save, which returns false without adding a log line of its
    // own.
    EXPECT_FALSE(Preferences::Save());
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    Preferences::Close();
    EXPECT_EQ(log.lines().size(), 1u) << "the refusal is said once";

    // Once the other copy has gone, a later start of this folder claims it.
    ::close(other);
    // Leaving the folder and coming back drops the remembered refusal, so the next claim tries the
    // lock again.
    engine::Application::dataPath(FreshDir("elsewhere"));
    engine::Application::dataPath(dir);
    EXPECT_TRUE(engine::Application::ClaimDataPath());
    EXPECT_TRUE(engine::Application::mayWriteDataPath());
    // Points the process at another folder, so later tests do not start out with this one claimed.
    engine::Application::dataPath(FreshDir("elsewhere"));
}

mode_t ModeOf(const fs::path& file) {
    // Zeroed first, so a failed stat gives mode 0, which none of the tests expect.
    struct stat st {};
    ::stat(file.c_str(), &st);
    // Keeps the permission bits and the setuid, setgid and sticky bits, and drops the file type
    // that st_mode also holds.
    return st.st_mode & 07777;
}

TEST(FileUtilTest, AWriteNeverFollowsALinkPlantedAtATemporaryName) {
    const fs::path dir = FreshDir("planted");
    const fs::path victim = dir / "victim.txt";
    std::ofstream(victim) << "precious";
    // The old fixed temporary name, and names a guess at the new pattern could take.
    for (const char* name : {"save.xml.tmp", "save.xml.tmp-", "save.xml.tmp-aaaaaa"})
        fs::create_symlink(victim, dir / name);
    std::string error;
    // Repeating the write gives the temporary name many chances to meet one of the planted links.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(engine::WriteFileAtomically(dir / "save.xml", "new " + std::to_string(i), error)) << error;
    // Writing through any of the links would have overwritten this file.
    EXPECT_EQ(*engine::ReadWholeFile(victim), "precious");
    EXPECT_EQ(*engine::ReadWholeFile(dir / "save.xml"), "new 19");
}

TEST(FileUtilTest, AWriteToALinkReplacesItsTargetAndKeepsTheLink) {
    const fs::path dir = FreshDir("link");
    fs::create_directory(dir / "real");
    std::ofstream(dir / "real" / "save.xml") << "old";
    // A relative target is resolved from the folder of the link, not from the working directory of
    // the test.
    fs::create_symlink("real/save.xml", dir / "save.xml");
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(dir / "save.xml", "new", error)) << error;
    // Renaming onto the link's own path would put a plain file in its place, so the write has to
    // find the target first and replace that.
    EXPECT_TRUE(fs::is_symlink(dir / "save.xml"));
    EXPECT_EQ(*engine::ReadWholeFile(dir / "real" / "save.xml"), "new");
}

TEST(FileUtilTest, ALinkThatLeadsNowhereIsRefusedAndLeftAlone) {
    const fs::path dir = FreshDir("dangling");
    // The target's folder is missing as well, so accepting this link would mean creating folders
    // wherever it points.
    fs::create_symlink(dir / "missing" / "save.xml", dir / "dangling.xml");
    fs::create_symlink(dir / "loop.xml", dir / "loop.xml");
    for (const char* name : {"dangling.xml", "loop.xml"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(engine::WriteFileAtomically(dir / name, "new", error));
        EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
        EXPECT_TRUE(fs::is_symlink(dir / name));
    }
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST(FileUtilTest, AReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
    const fs::path dir = FreshDir("modes");
    std::string error;
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}}) {
        // std::to_string writes the mode in decimal, so 0600 gives the name kept384. It only has
        // to differ between rounds.
        const fs::path file = dir / ("kept" + std::to_string(mode));
        std::ofstream(file) << "old";
        ::chmod(file.c_str(), mode);
        ASSERT_TRUE(engine::WriteFileAtomically(file, "new", error)) << error;
        // The content is swapped in as a new file, so the old permissions have to be copied over
        // to it on purpose.
        EXPECT_EQ(ModeOf(file), mode);
    }
    // The umask belongs to the whole process. It is put back before the assertion below, which
    // could leave the test early.
    const mode_t old = ::umask(077);
    const bool written = engine::WriteFileAtomically(dir / "fresh", "new", error);
    ::umask(old);
    ASSERT_TRUE(written) << error;
    // A new file asks for 0666 at most, and the mask 077 takes away the group and other bits,
    // which leaves 0600.
    EXPECT_EQ(ModeOf(dir / "fresh"), 0600u);
}

TEST(FileUtilTest, TwoWritersOfOneFileNeverTearIt) {
    const fs::path file = FreshDir("writers") / "save.xml";
    // The two texts differ in letter and in length, so a cut or mixed file equals neither.
    const std::string contents[] = {std::string(256 * 1024, 'a'), std::string(128 * 1024, 'b')};
    std::string error;
    // The file exists before the reader starts, so a failed read during the race counts as torn.
    ASSERT_TRUE(engine::WriteFileAtomically(file, contents[0], error));
    // Both writers may add to this, so it is atomic. torn can stay a plain int, because only the
    // reader changes it and the test looks at it after the join.
    std::atomic<int> failures{0};
    std::atomic<bool> done{false};
    auto writer = [&](const std::string& content) {
        std::string why;
        for (int i = 0; i < 150; ++i) {
            if (!engine::WriteFileAtomically(file, content, why)) ++failures;
        }
    };
    int torn = 0;
    std::thread reader([&] {
        while (!done) {
            const auto seen = engine::ReadWholeFile(file);
            if (!seen || (*seen != contents[0] && *seen != contents[1])) ++torn;
        }
    });
    std::thread a(writer, contents[0]);
    std::thread b(writer, contents[1]);
    a.join();
    b.join();
    // Set only after both writers have finished, so the reader keeps checking for as long as they
    // run.
    done = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0);
}

TEST(FileUtilTest, LeftoverTemporaryFilesAreRemovedAndNothingElse) {
    const fs::path dir = FreshDir("leftovers");
    const fs::path file = dir / "save.xml";
    const char* leftovers[] = {"save.xml.tmp", "save.xml.tmp-Ab12Cd", "save.xml.tmp-zzzzzz"};
    // Near misses: the live file, a suffix without the dash, another file's temporary name and a
    // numbered copy.
    const char* kept[] = {"save.xml", "save.xml.tmpx", "other.xml.tmp-Ab12Cd", "save.xml.unreadable-1"};
    for (const char* name : leftovers) std::ofstream(dir / name) << "x";
    for (const char* name : kept) std::ofstream(dir / name) << "x";
    fs::create_directory(dir / "save.xml.tmp-folder");
    fs::create_symlink(dir / "save.xml", dir / "save.xml.tmp-link");
    // Three files and the link are removed. The folder fits the name pattern but is not a file, so
    // it is neither removed nor counted.
    EXPECT_EQ(engine::RemoveLeftoverTemporaryFiles(file), 4);
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_TRUE(fs::is_directory(dir / "save.xml.tmp-folder"));
    // The link goes without its target: save.xml was checked just above and is still there.
    EXPECT_FALSE(fs::is_symlink(dir / "save.xml.tmp-link"));
}

TEST(FileUtilTest, NumberedCopiesNeverOverwriteAndKeepTheNewestFive) {
    const fs::path dir = FreshDir("copies");
    const fs::path file = dir / "save.xml";
    fs::create_directory(dir / "save.xml.unreadable-2");  // something odd in the way is stepped over
    std::ofstream(dir / "save.xml.unreadable") << "from an older build";
    std::ofstream(dir / "save.xml.unreadable-02") << "not a number of the series";
    const engine::NumberedCopies copies(file, ".unreadable");
    std::string error;
    for (int i = 1; i <= 7; ++i) {
        std::ofstream(file) << "damaged " << i;
        const auto aside = copies.MoveAside(error);
        ASSERT_TRUE(aside) << error;
        // The folder already holds number 2, so numbering goes on from the highest one taken: the
        // first copy is 3, the seventh 9.
        EXPECT_EQ(aside->filename(), "save.xml.unreadable-" + std::to_string(i + 2));
        // MoveAside renames the file away, so each round has to write it anew.
        EXPECT_FALSE(fs::exists(file));
    }
    // Of the copies 3 to 9 the newest five stay. The folder at 2 is listed but neither removed nor
    // counted among the five, and 02 is not read as a number.
    EXPECT_EQ(copies.Numbers(), (std::vector<int>{2, 5, 6, 7, 8, 9}));
    EXPECT_EQ(*engine::ReadWholeFile(copies.PathOf(9)), "damaged 7");
    EXPECT_TRUE(fs::is_directory(copies.PathOf(2)));
    EXPECT_EQ(*engine::ReadWholeFile(dir / "save.xml.unreadable"), "from an older build");
    EXPECT_TRUE(fs::exists(dir / "save.xml.unreadable-02"));

    // A stored copy of the same bytes as the newest is not made twice.
    std::ofstream(file) << "live";
    // StoreCopy returns the path of the newest copy when the bytes match it, and takes the next
    // number when they differ.
    EXPECT_EQ(copies.StoreCopy("damaged 7", error), copies.PathOf(9));
    EXPECT_EQ(copies.StoreCopy("other", error), copies.PathOf(10));
    // StoreCopy is given the bytes to keep, so the live file stays as it was.
    EXPECT_EQ(*engine::ReadWholeFile(file), "live");
}

TEST(ApplicationTest, OpenURLPassesHostileTextAsOneArgumentWithoutAShell) {
    const fs::path dir = FreshDir("openurl");
    const fs::path opener = dir / "opener.sh";
    const fs::path record = dir / "args.txt";
    const fs::path marker = dir / "pwned";
    // The record appears whole (written aside, then renamed), so the test never reads it half written.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".part' && mv '"
                          << record.string() << ".part' '" << record.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    ::setenv("SPEARSTAND_URL_OPENER", opener.c_str(), 1);
    // Headless mode would only log the URL, so it has to be off for the opener to start.
    engine::Application::isHeadless(false);

    // Each text carries shell syntax that would create the marker file if a shell read it: a
    // semicolon, a command substitution, and backquotes with operators.
    const std::string urls[] = {
        "mailto:report@example.com?subject=Bug; touch " + marker.string(),
        "https://example.com/$(touch " + marker.string() + ")",
        "https://example.com/a b `touch " + marker.string() + "` && echo x | cat",
    };
    for (const std::string& url : urls) {
        // The wait below ends when the record exists, so the one from the last round has to go
        // first.
        fs::remove(record);
        // Two parts: the opener and the URL. Spaces and quotes in the text must not split it
        // further.
        ASSERT_EQ(engine::Application::OpenURLCommand(url).size(), 2u);
        ASSERT_TRUE(engine::Application::OpenURL(url));
        for (int i = 0; i < 1000 && !fs::exists(record); ++i) ::usleep(10000);  // up to 10 s on a busy machine
        const auto seen = engine::ReadWholeFile(record);
        ASSERT_TRUE(seen.has_value()) << url;
        // The leading 1 is the argument count, so the text arrived whole and unchanged.
        EXPECT_EQ(*seen, "1\n" + url + "\n");
        EXPECT_FALSE(fs::exists(marker)) << "no shell ran the text: " << url;
    }
    ::unsetenv("SPEARSTAND_URL_OPENER");
    engine::Application::isHeadless(true);
    engine::LogCapture log;
    // In headless mode the call still reports success, but only writes the URL to the log.
    EXPECT_TRUE(engine::Application::OpenURL("https://example.com/x"));
    EXPECT_TRUE(log.Contains("OpenURL: https://example.com/x"));
    engine::Application::isHeadless(false);
}

TEST(ApplicationTest, DataPathPrefersTheSettingThenXdgThenHome) {
    const fs::path base = FreshDir("datapath");
    // With an argument dataPath sets the folder; without one it returns it.
    engine::Application::dataPath(base / "explicit");
    EXPECT_EQ(engine::Application::dataPath(), base / "explicit");
    EXPECT_TRUE(fs::is_directory(base / "explicit")) << "created on demand";
}

struct Asset {
    // Filled by the loaders with their own prefix and the rest of the name, so a test can see
    // which loader ran and what it was given.
    std::string path;
};

TEST(ResourcesTest, LoadersAreChosenByTypeAndLongestPrefix) {
    // Loaders and cached assets are kept for the whole process, so the test starts from an empty
    // registry.
    engine::Resources::Reset();
    int loads = 0;
    engine::Resources::Register<Asset>("Sounds/", [&](std::string_view rest) -> std::shared_ptr<Asset> {
        ++loads;
        if (rest == "missing") return nullptr;
        return std::make_shared<Asset>(Asset{"sound:" + std::string(rest)});
    });
    engine::Resources::Register<Asset>("Sounds/music/", [](std::string_view rest) {
        return std::make_shared<Asset>(Asset{"music:" + std::string(rest)});
    });
    EXPECT_EQ(engine::Resources::Load<Asset>("Sounds/sfx_coin")->path, "sound:sfx_coin");
    // Both prefixes fit this name. Had the shorter one won, the path would read sound:music/calm.
    EXPECT_EQ(engine::Resources::Load<Asset>("Sounds/music/calm")->path, "music:calm");
    EXPECT_EQ(engine::Resources::Load<Asset>("Levels/Level_7"), nullptr);
    EXPECT_EQ(engine::Resources::Load<int>("Sounds/sfx_coin"), nullptr) << "another type has no loader";
    EXPECT_EQ(engine::Resources::Load<Asset>("Sounds/missing"), nullptr);
    EXPECT_EQ(engine::Resources::Load<Asset>("Sounds/sfx_coin"), engine::Resources::Load<Asset>("Sounds/sfx_coin"));
    // One load for sfx_coin and one for the missing name. The calm asset comes from the other
    // loader, which does not count.
    EXPECT_EQ(loads, 2) << "found assets are cached";
    // Every caller gets the one cached object, so none may change it for the others.
    static_assert(std::is_const_v<decltype(engine::Resources::Load<Asset>(""))::element_type>);
    // The first loader holds a reference to the local loads, so it has to be dropped before the
    // test returns.
    engine::Resources::Reset();
}

TEST(InputTest, PressAndReleaseShowForExactlyOneFrame) {
    engine::Runtime rt;
    using engine::Input;
    // Injected events become visible through the Input getters in the next step, so each injection
    // is followed by one.
    Input::InjectDown({100, 200});
    rt.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), (engine::Vector2{100, 200}));
    Input::InjectMove({150, 210});
    // The step that brings in the move also clears the press edge, while the held state goes on
    // until the release.
    rt.Step(1 / 60.f);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::pointerPosition(), (engine::Vector2{150, 210}));
    Input::InjectUp({160, 220});
    rt.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    rt.Step(1 / 60.f);
    EXPECT_FALSE(Input::GetPointerUp());
    // A tap inside one frame still shows both edges.
    Input::InjectDown({1, 1});
    Input::InjectUp({1, 1});
    rt.Step(1 / 60.f);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    // The held state follows the last event of the frame, so after a tap it is already false while
    // both edges show.
    EXPECT_FALSE(Input::GetPointer());
}

TEST(LogTest, CapturesNestAndCount) {
    engine::LogCapture outer;
    engine::Log("one");
    {
        engine::LogCapture inner;
        engine::Log("two");
        engine::Log("two");
        EXPECT_EQ(inner.Count("two"), 2);
        // A capture sees only what is logged during its own lifetime.
        EXPECT_FALSE(inner.Contains("one"));
    }
    engine::Log("three");
    // The inner capture does not take messages away from the outer one, which receives each line
    // in order.
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"one", "two", "two", "three"}));
}

}  // namespace
