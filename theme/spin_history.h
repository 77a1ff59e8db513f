// SpinHistory: the last spins of a machine, kept for the player to look back
// on (game recall).
//
// It sits on the machine object beside Slot and listens to the controller's
// class-wide events: OnSpinDone gives the stake the spin was evaluated at
// (bet per line and lines), OnAllWinsComputed, raised after the purse has
// taken the win, gives the symbols standing on the reels, each win, the total
// and the balance after it. The record goes into the stored settings in that
// same call, so the write that carries the spin's award carries its record
// too: a spin is listed once, and a game killed before that write lists it
// neither paid nor recorded.
//
// At most CAPACITY spins are kept, newest first, under the machine's name
// followed by "_spinHistory". A stored list that does not read back is
// reported through logError and the history starts empty.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace theme {

// One win of a recorded spin: its 0-based line (-1 for a scatter win), set name, matches and pay.
struct RecordedWin {
    int line = -1;
    std::string set;
    int matches = 0;
    int pay = 0;

    friend bool operator==(const RecordedWin&, const RecordedWin&) = default;
};

struct SpinRecord {
    // Local date and time of the spin's end, in the device's culture.
    std::string time;
    int betPerLine = 0;
    int lines = 0;
    // The symbol indices on each reel, top row first, indent rows included.
    std::vector<std::vector<int>> reels;
    std::vector<RecordedWin> wins;
    int totalWon = 0;
    int balanceAfter = 0;

    friend bool operator==(const SpinRecord&, const SpinRecord&) = default;
};

// The list as stored, and read back; a text that is not such a list is an error naming what is wrong.
std::string spinHistoryToText(const std::vector<SpinRecord>& spins);
engine::Result<std::vector<SpinRecord>> spinHistoryFromText(std::string_view text);

class SpinHistory : public engine::Component {
public:
    static constexpr std::size_t CAPACITY = 10;
    static constexpr const char* KEY_SUFFIX = "_spinHistory";
    // The moment a spin is recorded at; tests pin it.
    static inline std::function<std::chrono::sys_seconds()> now = [] {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    };

    // The recorded spins, newest first.
    const std::vector<SpinRecord>& spins() const { return spins_; }
    // The stored key of this machine's list.
    std::string storedKey() const;

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    void readStored();
    void noteStake();
    void record(int totalWon);

    core::Slot* slot_ = nullptr;
    int betPerLine_ = 0;
    int lines_ = 0;
    std::vector<SpinRecord> spins_;
    bool read_ = false;
    engine::Subscriptions subscriptions_;
};

}  // namespace theme
