/*
 * Reads and stores one support's unit count in the live player record.
 */
#include "foundation/SupportData.hpp"

#include "foundation/CurrentPlayer.hpp"
#include "persistence/ThePlayerData.hpp"

namespace game {

int SupportData::GetCurrentValue() const {
    const ThePlayerData* record = CurrentPlayer::Record();
    // A missing record and a missing entry both end as null here, so the caller gets 0 for either.
    const ThePlayerData::Support* entry = record ? record->GetSupport(eSupport) : nullptr;
    return entry ? entry->iValue : 0;
}

void SupportData::SetValue(int _value) const {
    ThePlayerData* record = CurrentPlayer::Record();
    if (!record) return;
    record->SetSupport(eSupport, _value);
    CurrentPlayer::Save();
}

}  // namespace game
