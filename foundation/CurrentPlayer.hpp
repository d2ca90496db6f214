#pragma once
// The live player record as the catalogue reaches it: through the registered data manager, every time, since
// each load replaces the record.

namespace game {

class ThePlayerData;

class CurrentPlayer {
  public:
    /// The registered data manager's record; nullptr before a data manager exists.
    static ThePlayerData* Record();
    /// Writes the record to the save file; nothing without a data manager.
    static void Save();
};

}  // namespace game
