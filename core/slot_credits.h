// SlotCredits: the machine's purse and bet panel.
//
// Keeps the player's credits, the bet per line (chosen from the machine's
// betsPerLine) and the number of paylines played; takes the bet when a spin
// starts, pays wins with a count-up of the credits readout, steps the bet and
// the lines, and keeps all of it in the stored settings between runs.
//
// A win being counted up sits in queue until the count-up ends; it is owned
// from the moment it is awarded, so it can be bet at once and it is stored
// with the credits ("_credits" holds credits + queue).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/saturating.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_runner.h"

namespace core {

class Slot;

class SlotCredits : public engine::Component {
public:
    // The most recently created purse; cleared when that one is destroyed.
    static SlotCredits* Instance;

    // Stored key of the credits, shared by every machine and the lucky wheel.
    static constexpr const char* CREDITS_KEY = "_credits";
    // Credits of a first run, when nothing is stored yet.
    static constexpr int DEFAULT_CREDITS = 5000;

    bool persistant = true;
    int betPerLineDefaultIndex = 0;
    int betPerLineIndex = 0;
    int credits = 0;
    int queue = 0;
    int countingQueue = 0;
    int lastWin = 0;
    int betPerLine = 1;
    int linesPlayed = 1;
    // Running totals of the session, in 64 bits: they outgrow any balance.
    std::int64_t totalIn = 0;
    std::int64_t totalOut = 0;
    engine::TweenHandle creditsTween;
    Slot* slot = nullptr;
    // Scales how long a win or bonus is counted up (a quick-spin mode shortens it); 1 keeps 2 to 3 seconds.
    float countUpTimeScale = 1;

    SlotCredits() = default;
    // Keeps the configured fields; the count-up and the controller stay behind.
    SlotCredits(const SlotCredits& other);

    // Reads the stored credits, bet and lines back (or takes the default bet when not persistent).
    void restore();
    // Writes the credits (a win being counted up included), bet, lines and bet flags.
    void save();
    // Sets or adds to the credits and stores them.
    void setCredits(int creds);
    void depositCredits(int deposit);
    int withdrawCredits() const { return credits; }
    // Credits as the readout shows them during a count-up.
    int totalCreditsReadout() const { return engine::saturatingAdd(credits, countingQueue); }
    // Credits the player owns, a win being counted up included.
    int totalCredits() const { return engine::saturatingAdd(credits, queue); }
    // Bet per line times lines played, held at the largest int.
    int totalBet() const;
    // Selects the enabled bet of the highest value; only while the machine is ready.
    void betMaxPerLine();
    // Steps to the next enabled bet, wrapping around; only while the machine is ready.
    void incBetPerLine();
    // Steps to the previous enabled bet, wrapping around; only while the machine is ready.
    void decBetPerLine();
    // Takes the bet at the index and plays that many lines, raising the step events of what changed; only while
    // the machine is ready (or showing wins), and only for an enabled bet and 1 to the number of paylines.
    // False when nothing was chosen.
    bool chooseBet(int betIndex, int lines);
    // Plays one line more, 1 after the last; only while the machine is ready.
    void incLinesPlayed();
    // Plays one line fewer, the last after 1; only while the machine is ready.
    void decLinesPlayed();
    // Plays every payline (raising OnIncrementLinesPlayed when that adds lines); only while the machine is ready.
    void playAllLines();
    // Takes the total bet from the credits; false (nothing taken) when they fall short.
    bool placeBet();
    bool canPlaceBet() const { return std::int64_t{credits} + queue >= totalBet(); }
    // Pays the amount and counts it up into the readout over 2 to 3 seconds.
    void awardWin(int amount);
    // Pays a bonus with its own count-up; adds it to totalOut only when asked.
    void awardBonus(int amount, bool addToTotalIn);
    // Ends a count-up under way at once, so that its amount is in credits.
    void finishCreditCount();
    // End of a win's count-up: the queue goes into credits.
    void completedCreditTween();
    // End of a bonus's count-up: the queue goes into credits.
    void completedBonusCreditTween();
    void enableBet(int index);
    void disableBet(int index);

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    enum class Count { win, bonus };

    // Not persistent: the bet at betPerLineDefaultIndex, if there is one.
    void takeDefaultBet();
    void readStored();
    // A stored bet index outside the bets, or one whose bet is not positive, falls back to the default bet.
    void fitStoredBetIndex();
    // A stored line count below 1 falls back to the authored one; above the paylines it is lowered to them.
    void fitStoredLines(int authoredLines);
    // True when the machine may change its bet or lines now: it is ready, or was showing wins and is
    // now ready. A change asked for while the reels turn is refused.
    bool readyForBetChange();
    // The amount, lowered so that the credits owned stay within int; the cut is logged.
    int capToBalance(int amount, const char* what) const;
    void stepBet(int direction);
    // The enabled bet of the highest value, the later one among equals; none enabled changes nothing.
    void selectHighestBet();
    void stepLines(int direction);
    // The next enabled bet from index in the direction, wrapping; -1 when none is enabled.
    int findEnabledBet(int from, int direction) const;
    // The bet restore falls back to when the stored index no longer fits the bets.
    int defaultBetIndex() const;
    void startCount(int amount, float duration, Count kind);
    void completeCount(Count kind);
    void setBetFlag(int index, bool canBet);
    // Rebuilds the machine's stored keys when its name or its number of bets changed.
    void refreshKeys();

    // Stored keys, built once so that saving does not allocate.
    std::string keyName_;
    std::string betIndexKey_;
    std::string betKey_;
    std::string linesKey_;
    std::vector<std::string> betFlagKeys_;
};

}  // namespace core
