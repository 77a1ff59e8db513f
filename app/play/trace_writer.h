// Writes a JSON line for every class-wide event of the slot machine, with
// the frame, the game time and the event's arguments; win records carry line,
// set, matches, pay and readout, OnSpinBegin the total bet of the spin, and
// OnSpinDone the symbol indices standing on every reel, top row first, so a
// spin's bets and pays can be checked from the trace alone. The lucky wheel's
// events carry its charges, draws, shown and credited prizes, free spins and
// refusals, so its coins can be checked the same way, as do the coin bonus,
// the level rewards (each paid through OnBeginCreditBonusCountOff) and the
// offer made when the coins run out; a line {"scene": N}
// marks the scene loaded when the trace opens and each scene loaded later, and
// a line {"recovered": {...}} a spin stored in play when the game started
// (its stake and outcome, or why it was set aside and what was given back),
// whose OnSpinBegin then carries "recovered": true and takes no bet;
// a line {"app": "paused"} each app event the engine delivered ("focuslost",
// "focusgained", "paused", "resumed", "lowmemory", "quitting").
// The player's autoplay (OnAutoSpinsStarted, OnAutoSpin, OnAutoSpinsStopped with
// its reason), turbo (OnTurboChanged) and the max-bet question (OnMaxBetAsked,
// OnMaxBetConfirmed, OnMaxBetCancelled) have lines of their own.
// The ad network's events, when followed, are lines {"ad": "InterstitialAdOpened"}
// (with "error" for a failure and "available" for a rewarded video's change).
// The screens over the slot are lines {"paytable": "opened", "machine", "pages"},
// {"paytable": "page", "page", "title", "sets"}, {"paytable": "closed"},
// {"history": "shown", "count"} and {"history": "closed"}.
// A pot paid is a line {"event": "OnJackpotWon", "pot": 0, "amount": 1043}, and a
// win celebrated over the reels {"winTier": "MEGA", "win": 500, "bet": 20}
// ("BIG", "MEGA", "EPIC" or "JACKPOT"). Presses are written by the autoplay through note().
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/result.h"
#include "engine/loop/subscriptions.h"

namespace engine {
class AdNetwork;
class Engine;
}  // namespace engine

namespace core {
class Slot;
}

namespace sandcove {

class TraceWriter {
public:
    // Opens the file for writing; the trace follows the machine named machineName, or the first machine of the
    // loaded scenes when the name is empty (the demo shell's, whichever it has loaded).
    static engine::Result<std::unique_ptr<TraceWriter>> open(const std::filesystem::path& file, engine::Engine& engine,
                                                             std::string machineName);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Writes a line for each event of the ad network from now on.
    void followAds(engine::AdNetwork& network);
    // Writes one line with the frame and time added.
    void note(nlohmann::json line);
    // Writes out what is buffered and closes the file; fails, naming the file and the reason, when any line of
    // the trace could not be written. Lines noted afterwards are dropped.
    engine::Result<void> close();

private:
    TraceWriter(std::FILE* file, std::filesystem::path path, engine::Engine& engine, std::string machineName);
    void listen();
    void listenToScreens();
    // A line {"recovered": {...}} for a spin stored in play that is landed again, or set aside.
    void listenToRecovery();
    // Remembers the errno of the first failed write.
    void keepFailure();
    core::Slot* machine() const;
    nlohmann::json reelsNow() const;

    std::FILE* file_;
    std::filesystem::path path_;
    // Whether a write failed, and the errno of the first that did (0 when the system gave none).
    bool failed_ = false;
    int writeError_ = 0;
    engine::Engine* engine_;
    std::string machineName_;
    engine::Subscriptions subscriptions_;
};

}  // namespace sandcove
