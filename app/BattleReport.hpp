#pragma once
// The run's summary (--report FILE): one JSON object with exactly the keys scene, mode, level, status, score,
// player {hp, hpMax, alive}, enemies {total, out, alive, killed}, throws, hits {body, headshot, hat, shield,
// weapon, fireball} and time (game seconds), read from the running battle when the run ends and written
// atomically. Outside a battle the battle's keys hold their starting values (status "loading", zeros).

#include <filesystem>
#include <string>

namespace engine {
class Runtime;
}

namespace spearstand {

class BattleReport {
  public:
    /// Remembers what the run started with: the scene, and the mode and level of the player record.
    void Begin(const std::string& scene);
    /// The summary of the battle as it stands, as one line of JSON.
    std::string Describe(const engine::Runtime& runtime) const;
    /// Writes Describe() to `file` atomically; false with the reason in `error`.
    bool Write(const std::filesystem::path& file, const engine::Runtime& runtime, std::string& error) const;

  private:
    std::string scene_;
    std::string mode_ = "campain";
    int level_ = 0;
};

}  // namespace spearstand
