// The spin in play as the store keeps it from its bet to its award.
//
// The purse takes the bet and the controller stores this record in the same
// frame, so both go out in one write of the stored settings; the award clears
// it in the same frame as it pays the win. A record found when the machine is
// next created is a spin whose result was never paid: the machine lands and
// pays it without taking a bet again.
//
// The stored text is one line of decimal integers separated by spaces:
//   1 betPerLine linesPlayed free reels rows cell...
// the format version, the stake, 1 for a spin that took no bet (else 0), the
// shape of the outcome and its cells reel by reel, each column's whole rows
// top first (as core/spin_outcome.h lays them out).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/slot_config.h"
#include "core/spin_outcome.h"
#include "engine/base/result.h"

namespace core {

struct SpinRecord {
    static constexpr int FORMAT_VERSION = 1;

    int betPerLine = 0;
    int linesPlayed = 0;
    bool freeSpin = false;
    SpinOutcome outcome;

    // The credits the spin took: bet per line times lines, or 0 for a free spin.
    std::int64_t stakeTaken() const;
};

// The record as its stored text.
std::string encodeSpinRecord(const SpinRecord& record);
// The record a stored text holds, or why the text holds none.
engine::Result<SpinRecord> decodeSpinRecord(std::string_view text);
// Why the record cannot be played on this machine (its stake is not one the machine takes, or its outcome has
// another shape or names a symbol the machine cannot place), or nothing when it can.
std::optional<std::string> spinRecordMisfit(const SlotConfig& machine, const SpinRecord& record);

}  // namespace core
