// How much a save costs beyond its unavoidable work. SaveDataPlayer of a full record (every item owned, every
// support held) is measured beside the same document encrypted with raw OpenSSL calls and written with plain
// write + rename, and beside that baseline with the fsync our save does for crash safety. The program prints
// the medians and the ratio of SaveDataPlayer to each baseline (target: at most 2).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/system/Application.hpp"
#include "engine/system/Preferences.hpp"
#include "persistence/PlayerDataXml.hpp"
#include "persistence/TheDataManager.hpp"
#include "persistence/TheEncryptionManager.hpp"

namespace {

using E = game::TheEnumManager;
namespace fs = std::filesystem;

// Both sides of the comparison save this record, so its fixed values keep the amount of data
// equal.
game::ThePlayerData FullRecord() {
    game::ThePlayerData record;
    // Weapons count from 0 and fireball_boss is included; the three loops below start at 1 and
    // leave value 0 of their enums unset.
    for (int i = 0; i <= ToInt(E::WEAPON::fireball_boss); ++i) record.SetItemActive(static_cast<E::WEAPON>(i), true);
    for (int i = 1; i <= 8; ++i) record.SetItemActive(static_cast<E::SHIELD>(i), true);
    for (int i = 1; i <= 8; ++i) record.SetItemActive(static_cast<E::HAT>(i), true);
    for (int i = 1; i <= 6; ++i) record.SetItemActive(static_cast<E::ARMOR>(i), true);
    for (int i = 0; i < 4; ++i) record.SetSupport(static_cast<E::SUPPORT>(i), 99);
    record.iCoin = 123456;
    record.iCampaint_CurrentLevel = 150;
    record.iCampaint_HighScore = 987654;
    return record;
}

// The first call makes the folder and later calls return the same path, so main can delete
// everything at once. mkdtemp writes over the six X's in place, which is why it gets the string's
// own buffer.
fs::path BenchFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "spearstand-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

// The library calls this function again for every repetition, and each call builds a new runtime
// and data manager before the timed loop starts.
void BM_SaveDataPlayer(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Runtime runtime;
    engine::Application::dataPath(BenchFolder() / "game");
    engine::Preferences::Open(BenchFolder() / "game" / "prefs.json");
    game::TheDataManager& data = engine::GameObject::Create("TheDataManager").AddComponent<game::TheDataManager>();
    data.THE_DATA_PLAYER = FullRecord();
    for (auto _ : state) {
        if (!data.SaveDataPlayer()) state.SkipWithError("save failed");
        quiet.Clear();
    }
    engine::Preferences::Close();
}

// The same bytes through OpenSSL directly: one cipher context per save, Base64, one file written and renamed.
void RawSave(benchmark::State& state, bool flush) {
    std::string error;
    // The XML is built once, before timing starts, so the baseline covers encryption, Base64 and
    // file calls but not the building of the document.
    const std::string xml = *game::PlayerDataXml::Write(FullRecord(), error);
    const std::string key = game::TheEncryptionManager::KEY_FOR_ENCRYPTION.substr(0, 16);
    const fs::path file = BenchFolder() / (flush ? "raw_fsync.xml" : "raw.xml");
    const std::string temporary = file.string() + ".tmp";
    // Block padding adds 1 to 16 bytes, so 16 spare bytes are enough. Base64 turns each started
    // group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a zero byte, hence the + 1
    // below. For example, 100 bytes of XML encrypt to 112 and encode to 152 characters, within
    // buffers of 116 and 157.
    std::string encrypted(xml.size() + 16, '\0');
    std::string text(4 * ((encrypted.size() + 2) / 3) + 1, '\0');
    for (auto _ : state) {
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(context, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           nullptr);
        int written = 0;
        int last = 0;
        auto* out = reinterpret_cast<unsigned char*>(encrypted.data());
        EVP_EncryptUpdate(context, out, &written, reinterpret_cast<const unsigned char*>(xml.data()),
                          static_cast<int>(xml.size()));
        // Writes the padded last block right behind the output of the update; the two counts
        // together give the cipher length.
        EVP_EncryptFinal_ex(context, out + written, &last);
        EVP_CIPHER_CTX_free(context);
        const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), out, written + last);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, text.data(), static_cast<std::size_t>(length)) != length) {
            state.SkipWithError("write failed");
        }
        // The flush comes before the rename so that the contents reach storage before the final
        // name points at them.
        if (flush) ::fsync(fd);
        ::close(fd);
        ::rename(temporary.c_str(), file.c_str());
        benchmark::DoNotOptimize(length);
    }
}

void BM_RawOpensslWriteRename(benchmark::State& state) { RawSave(state, false); }

void BM_RawOpensslWriteFsyncRename(benchmark::State& state) { RawSave(state, true); }

// An odd count makes the median one of the measured values, not the mean of two.
constexpr int kRepetitions = 15;
BENCHMARK(BM_SaveDataPlayer)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawOpensslWriteRename)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RawOpensslWriteFsyncRename)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// Keeps the median of every benchmark while printing as usual.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // Keyed by the bare function name, without suffixes such as the repetition count,
                // so main can look it up. The time comes in the benchmark's own unit, microseconds
                // for all three.
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;  // microseconds
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& m = reporter.medians;
    // A filter on the command line can leave benchmarks out, so the ratios need all three medians.
    if (m.count("BM_SaveDataPlayer") && m.count("BM_RawOpensslWriteRename") &&
        m.count("BM_RawOpensslWriteFsyncRename")) {
        const double save = m.at("BM_SaveDataPlayer");
        std::printf("\nSaveDataPlayer median: %.1f us\n", save);
        std::printf("ratio to raw OpenSSL + write + rename:         %.2f\n", save / m.at("BM_RawOpensslWriteRename"));
        std::printf("ratio to raw OpenSSL + write + fsync + rename: %.2f (target <= 2)\n",
                    save / m.at("BM_RawOpensslWriteFsyncRename"));
    }
    std::error_code ignored;
    // If no benchmark made the folder, this call creates and removes it. The error_code overload
    // reports a failed clean-up without throwing.
    fs::remove_all(BenchFolder(), ignored);
    benchmark::Shutdown();
    return 0;
}
