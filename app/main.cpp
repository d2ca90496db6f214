// Spearstand: command line, run modes and boot.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fmt/format.h>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/system/Application.h"
#include "engine/system/Preferences.h"

namespace {

struct Options {
  bool headless = false;
  std::optional<long> frames;
  std::string dataDir;
  std::optional<std::uint64_t> seed;
};

int RunHeadless(engine::Runtime& runtime, const Options& options) {
  const long frames = options.frames.value_or(600);
  for (long i = 0; i < frames && !engine::Application::quitRequested(); ++i) runtime.Step(1.0f / 60.0f);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Spearstand: a side-view battle game of spears, arrows and axes", "spearstand"};
  Options options;
  app.add_flag("--headless", options.headless, "Run without a window at a fixed frame time");
  app.add_option("--frames", options.frames, "Stop after this many frames")
      ->check(CLI::Validator(
          [](const std::string& v) {
            try {
              std::size_t used = 0;
              if (std::stol(v, &used) > 0 && used == v.size()) return std::string();
            } catch (const std::exception&) {
            }
            return "expected a whole number above 0, got '" + v + "'";
          },
          "N"));
  app.add_option("--data-dir", options.dataDir, "Folder for the save file and preferences");
  app.add_option("--seed", options.seed, "Seed for the random numbers (repeatable battles)");
  app.set_version_flag("--version", engine::Application::productName() + " " + engine::Application::version());

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "spearstand: %s (see --help)\n", e.what());
    return 2;
  }

  if (!options.dataDir.empty()) engine::Application::dataPath(options.dataDir);
  engine::Application::isHeadless(options.headless);
  if (options.seed) engine::Random::InitState(*options.seed);

  engine::Runtime runtime;
  engine::Preferences::EnsureOpen();
  if (options.headless) return RunHeadless(runtime, options);

  std::fprintf(stderr, "spearstand: the window mode is not available in this build yet; use --headless\n");
  return 1;
}
