// SlotCredits: bets, lines, the credit count-up and their stored settings.
#include "core/slot_credits.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/slot.h"
#include "core/slot_parts.h"
#include "engine/base/log.h"
#include "engine/base/saturating.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"

namespace core {

namespace {

constexpr const char* BAD_DEFAULT_BET =
    "Your machine default bet per line index is greater than the actual bets per line";

// Seconds per credit of a count-up; every count-up lasts 2 to 3 seconds.
constexpr float WIN_SECONDS_PER_CREDIT = 0.05F;
constexpr float BONUS_SECONDS_PER_CREDIT = 0.0005F;
constexpr float MIN_COUNT_SECONDS = 2.0F;
constexpr float MAX_COUNT_SECONDS = 3.0F;

// Wins of up to 40 credits take 2 seconds, 50 take 2.5, and 60 or more take 3; bonuses reach the
// same limits at 4000 and 6000.
float countDuration(int amount, float secondsPerCredit) {
    return std::clamp(static_cast<float>(amount) * secondsPerCredit, MIN_COUNT_SECONDS, MAX_COUNT_SECONDS);
}

std::string withNumber(const char* text, int number) {
    std::string line(text);
    line.append(std::to_string(number));
    return line;
}

}  // namespace

SlotCredits* SlotCredits::Instance = nullptr;

SlotCredits::SlotCredits(const SlotCredits& other)
    : engine::Component(other),
      persistant(other.persistant),
      betPerLineDefaultIndex(other.betPerLineDefaultIndex),
      betPerLineIndex(other.betPerLineIndex),
      // A win still counting in the original is owned: the copy holds it as credits.
      credits(other.credits + other.queue),
      lastWin(other.lastWin),
      betPerLine(other.betPerLine),
      linesPlayed(other.linesPlayed),
      totalIn(other.totalIn),
      totalOut(other.totalOut),
      countUpTimeScale(other.countUpTimeScale) {}

void SlotCredits::onCreated() {
    Instance = this;
    restore();
}

void SlotCredits::onDestroyed() {
    // An older purse going away must not clear the pointer of one created after it.
    if (Instance == this) Instance = nullptr;
}

// --- stored settings

void SlotCredits::restore() {
    slot = getComponent<Slot>();
    if (slot == nullptr) return;
    if (persistant) {
        readStored();
    } else {
        takeDefaultBet();
    }
}

void SlotCredits::takeDefaultBet() {
    const auto& bets = slot->betsPerLine;
    // An index outside the list leaves the current bet in place: with three bets, 0 to 2 are
    // accepted.
    if (betPerLineDefaultIndex < 0 || betPerLineDefaultIndex >= static_cast<int>(bets.size())) {
        slot->logConfigError(BAD_DEFAULT_BET);
        return;
    }
    betPerLineIndex = betPerLineDefaultIndex;
    betPerLine = bets[static_cast<std::size_t>(betPerLineIndex)].value;
}

void SlotCredits::readStored() {
    // Must come first: the loop below reads one flag key per bet, and this sizes that list.
    refreshKeys();
    engine::Settings& settings = engine().settings();
    slot->log("restoring slot settings");
    credits = settings.getInt(CREDITS_KEY, DEFAULT_CREDITS);
    betPerLineIndex = settings.getInt(betIndexKey_, betPerLineIndex);
    // Kept before it is overwritten, as fitStoredLines falls back to it.
    const int authoredLines = linesPlayed;
    linesPlayed = settings.getInt(linesKey_, linesPlayed);
    auto& bets = slot->betsPerLine;
    for (std::size_t i = 0; i < bets.size(); ++i) {
        // The current flag is the default when nothing is stored; a stored value other than 1
        // disables the bet.
        bets[i].canBet = settings.getInt(betFlagKeys_[i], bets[i].canBet ? 1 : 0) == 1;
    }
    fitStoredBetIndex();
    // The value is taken from the machine's list, not from the stored bet, so a changed bet table
    // takes effect.
    if (!bets.empty()) betPerLine = bets[static_cast<std::size_t>(betPerLineIndex)].value;
    fitStoredLines(authoredLines);
}

void SlotCredits::fitStoredBetIndex() {
    const auto& bets = slot->betsPerLine;
    // A stored index of 4 on a machine with three bets is outside, so the default index replaces
    // it.
    const bool inside = betPerLineIndex >= 0 && betPerLineIndex < static_cast<int>(bets.size());
    // A bet that is not positive would make spins free or pay the player for betting.
    if (inside && bets[static_cast<std::size_t>(betPerLineIndex)].value >= 1) return;
    std::string line = withNumber("The stored bet per line index ", betPerLineIndex);
    // Outside: the machine was given fewer bets since the index was stored.
    line.append(inside ? " names a bet per line below 1" : " is outside the bets per line");
    line.append("; using the default bet per line index ");
    betPerLineIndex = defaultBetIndex();
    line.append(std::to_string(betPerLineIndex));
    slot->logConfigError(line);
}

void SlotCredits::fitStoredLines(int authoredLines) {
    const int lineCount = static_cast<int>(slot->lines.size());
    // The machine has fewer paylines than when the count was stored.
    if (linesPlayed > lineCount) linesPlayed = lineCount;
    if (linesPlayed >= 1) return;
    // No line played would make spins free, fewer than none would pay the player for spinning.
    std::string line = withNumber("The stored lines played ", linesPlayed);
    // Stored 0 with 5 authored and 20 paylines gives 5. The lower bound falls to 0 on a machine
    // without paylines, because std::clamp needs a low bound not above the high one.
    linesPlayed = std::clamp(authoredLines, std::min(1, lineCount), lineCount);
    line.append(" is below 1; playing ");
    line.append(std::to_string(linesPlayed));
    line.append(" lines");
    slot->logConfigError(line);
}

void SlotCredits::save() {
    if (slot == nullptr) return;
    refreshKeys();
    engine::Settings& settings = engine().settings();
    // A win being counted up is already the player's: a game closed during the count-up keeps it.
    settings.setInt(CREDITS_KEY, engine::saturatingAdd(credits, queue));
    settings.setInt(betIndexKey_, betPerLineIndex);
    settings.setInt(betKey_, betPerLine);
    settings.setInt(linesKey_, linesPlayed);
    for (std::size_t i = 0; i < slot->betsPerLine.size(); ++i) {
        settings.setInt(betFlagKeys_[i], slot->betsPerLine[i].canBet ? 1 : 0);
    }
}

// Builds the setting names from the object's name, for example Left_betPerLineIndex and
// Left_betsPerLine0 for an object called Left, and keeps them until the name or the number of bets
// changes. Machines with equal names therefore share these settings.
void SlotCredits::refreshKeys() {
    const std::string& name = object().name();
    const std::size_t betCount = slot->betsPerLine.size();
    // The test for an empty key catches the first call, when an unnamed object without bets would
    // otherwise match the unset cache.
    if (!betIndexKey_.empty() && keyName_ == name && betFlagKeys_.size() == betCount) return;
    keyName_ = name;
    betIndexKey_ = name;
    betIndexKey_.append("_betPerLineIndex");
    betKey_ = name;
    betKey_.append("_betPerLine");
    linesKey_ = name;
    linesKey_.append("_linesPlayed");
    betFlagKeys_.resize(betCount);
    for (std::size_t i = 0; i < betCount; ++i) {
        betFlagKeys_[i] = name;
        betFlagKeys_[i].append("_betsPerLine");
        betFlagKeys_[i].append(std::to_string(i));
    }
}

int SlotCredits::defaultBetIndex() const {
    const int count = static_cast<int>(slot->betsPerLine.size());
    // Also 0 for an empty list, so callers check for bets before indexing with it.
    return betPerLineDefaultIndex >= 0 && betPerLineDefaultIndex < count ? betPerLineDefaultIndex : 0;
}

// --- credits

// Both are stored at once, as every other change of the balance is: the next scene and the next run read it back.
void SlotCredits::setCredits(int creds) {
    if (slot != nullptr) slot->log(withNumber("setting credits = ", creds));
    credits = creds;
    save();
}

void SlotCredits::depositCredits(int deposit) {
    if (slot != nullptr) slot->log(withNumber("setting slot credits = ", deposit));
    credits = engine::saturatingAdd(credits, capToBalance(deposit, "deposit"));
    save();
}

int SlotCredits::capToBalance(int amount, const char* what) const {
    // Computed in 64 bits and with the queue taken off, as a counting win becomes credits later.
    // With credits at 2147483000 and 600 queued, room is 47, so a win of 100 is cut to 47.
    const std::int64_t room = std::int64_t{std::numeric_limits<int>::max()} - credits - queue;
    if (amount <= room) return amount;
    // The balance is held at the largest amount it can keep; the rest of the amount is not paid.
    const int kept = static_cast<int>(std::max<std::int64_t>(room, 0));
    std::string line = "The balance cannot hold more than ";
    line.append(std::to_string(std::numeric_limits<int>::max()));
    line.append(" credits: a ");
    line.append(what);
    line.append(" of ");
    line.append(std::to_string(amount));
    line.append(" adds ");
    line.append(std::to_string(kept));
    engine::logError(line);
    return kept;
}

// --- bets and lines

int SlotCredits::totalBet() const { return engine::saturatingMul(betPerLine, linesPlayed); }

// True from ready, and from playingwins after ending it; false while the reels move or the state
// is dirty, which leaves the stake alone.
bool SlotCredits::readyForBetChange() {
    slot = getComponent<Slot>();
    if (slot == nullptr) return false;
    // The win display stops where it is; the change is made from ready.
    if (slot->state == SlotState::playingwins) slot->setState(SlotState::ready);
    return slot->state == SlotState::ready;
}

void SlotCredits::betMaxPerLine() {
    // The bet of a spin under way stays the one that was taken for it.
    if (readyForBetChange()) selectHighestBet();
    save();
}

// Enabled bets of 1, 5 and 5 with a disabled 10 select index 2, value 5; with none enabled the
// selection stays.
void SlotCredits::selectHighestBet() {
    const auto& bets = slot->betsPerLine;
    int best = -1;
    for (std::size_t i = 0; i < bets.size(); ++i) {
        // Among equal values the later bet wins.
        if (bets[i].canBet && (best < 0 || bets[i].value >= bets[static_cast<std::size_t>(best)].value)) {
            best = static_cast<int>(i);
        }
    }
    if (best < 0) return;
    betPerLineIndex = best;
    betPerLine = bets[static_cast<std::size_t>(best)].value;
}

void SlotCredits::incBetPerLine() { stepBet(+1); }

void SlotCredits::decBetPerLine() { stepBet(-1); }

void SlotCredits::incLinesPlayed() { stepLines(+1); }

void SlotCredits::decLinesPlayed() { stepLines(-1); }

void SlotCredits::stepBet(int direction) {
    if (readyForBetChange()) {
        const int next = findEnabledBet(betPerLineIndex, direction);
        if (next >= 0) {
            betPerLineIndex = next;
            betPerLine = slot->betsPerLine[static_cast<std::size_t>(next)].value;
            if (direction > 0) {
                slot->incrementedBet(betPerLine);
            } else {
                slot->decrementedBet(betPerLine);
            }
        }
    }
    save();
}

bool SlotCredits::chooseBet(int betIndex, int lines) {
    slot = getComponent<Slot>();
    if (slot == nullptr) return false;
    const auto& bets = slot->betsPerLine;
    const bool fits = betIndex >= 0 && betIndex < static_cast<int>(bets.size()) &&
                      bets[static_cast<std::size_t>(betIndex)].canBet && lines >= 1 &&
                      lines <= static_cast<int>(slot->lines.size());
    const bool wasShowingWins = slot->state == SlotState::playingwins;
    if (!fits || !readyForBetChange()) return false;
    if (betIndex != betPerLineIndex) {
        const int before = betPerLine;
        betPerLineIndex = betIndex;
        betPerLine = bets[static_cast<std::size_t>(betIndex)].value;
        if (betPerLine >= before) {
            slot->incrementedBet(betPerLine);
        } else {
            slot->decrementedBet(betPerLine);
        }
    }
    if (lines != linesPlayed) {
        // The shown wins may lie on lines no longer played.
        if (wasShowingWins && slot->refs.wins != nullptr) slot->refs.wins->reset();
        const bool more = lines > linesPlayed;
        linesPlayed = lines;
        if (more) {
            slot->incrementedLinesPlayed(linesPlayed);
        } else {
            slot->decrementedLinesPlayed(linesPlayed);
        }
        if (slot->refs.lines != nullptr) slot->refs.lines->displayLines(linesPlayed);
    }
    save();
    return true;
}

// Walks the list in a circle and ends on the starting entry itself, so a sole enabled bet is found
// again. Returns -1 when none is enabled or the list is empty.
int SlotCredits::findEnabledBet(int from, int direction) const {
    const auto& bets = slot->betsPerLine;
    const int count = static_cast<int>(bets.size());
    int index = from;
    for (int tried = 0; tried < count; ++tried) {
        // The remainder of a negative number is negative in C++, so count is added: from index 0
        // down in a list of 3, -1 becomes 2.
        index = ((index + direction) % count + count) % count;
        if (bets[static_cast<std::size_t>(index)].canBet) return index;
    }
    return -1;
}

void SlotCredits::playAllLines() {
    slot = getComponent<Slot>();
    const bool wasShowingWins = slot != nullptr && slot->state == SlotState::playingwins;
    if (readyForBetChange()) {
        const int lineCount = static_cast<int>(slot->lines.size());
        if (linesPlayed != lineCount && lineCount > 0) {
            if (wasShowingWins && slot->refs.wins != nullptr) slot->refs.wins->reset();
            linesPlayed = lineCount;
            slot->incrementedLinesPlayed(linesPlayed);
            if (slot->refs.lines != nullptr) slot->refs.lines->displayLines(linesPlayed);
        }
    }
    save();
}

void SlotCredits::stepLines(int direction) {
    slot = getComponent<Slot>();
    // Noted first, because readyForBetChange turns playingwins into ready.
    const bool wasShowingWins = slot != nullptr && slot->state == SlotState::playingwins;
    if (readyForBetChange()) {
        // A line change also takes the shown wins away, as they may lie on lines no longer played.
        if (wasShowingWins && slot->refs.wins != nullptr) slot->refs.wins->reset();
        const int lineCount = static_cast<int>(slot->lines.size());
        linesPlayed += direction;
        // Steps past either end wrap round: with 20 lines, 20 goes up to 1 and 1 goes down to 20.
        if (linesPlayed > lineCount) linesPlayed = 1;
        if (linesPlayed < 1) linesPlayed = lineCount;
        if (direction > 0) {
            slot->incrementedLinesPlayed(linesPlayed);
        } else {
            slot->decrementedLinesPlayed(linesPlayed);
        }
        if (slot->refs.lines != nullptr) slot->refs.lines->displayLines(linesPlayed);
    }
    save();
}

void SlotCredits::enableBet(int index) { setBetFlag(index, true); }

void SlotCredits::disableBet(int index) { setBetFlag(index, false); }

void SlotCredits::setBetFlag(int index, bool canBet) {
    // An unknown index changes and stores nothing.
    if (slot == nullptr || index < 0 || index >= static_cast<int>(slot->betsPerLine.size())) return;
    slot->betsPerLine[static_cast<std::size_t>(index)].canBet = canBet;
    save();
}

// --- betting and paying

bool SlotCredits::placeBet() {
    const int bet = totalBet();
    // Checked before the count is finished, so a refused bet leaves it running.
    if (!canPlaceBet()) return false;
    // Pays a win still counting into credits, so the bet is taken from the full balance.
    finishCreditCount();
    credits = engine::saturatingCast(std::int64_t{credits} - bet);
    totalIn += bet;
    save();
    return true;
}

void SlotCredits::awardWin(int amount) {
    if (creditsTween.isAlive()) creditsTween.complete();
    amount = capToBalance(amount, "win");
    lastWin = amount;
    startCount(amount, countDuration(amount, WIN_SECONDS_PER_CREDIT) * countUpTimeScale, Count::win);
    if (slot != nullptr) slot->beginCreditWinCountOff(lastWin);
    totalOut += amount;
    save();
}

void SlotCredits::awardBonus(int amount, bool addToTotalIn) {
    // complete() leaves a tween that has already ended alone.
    if (creditsTween.exists()) creditsTween.complete();
    amount = capToBalance(amount, "bonus");
    startCount(amount, countDuration(amount, BONUS_SECONDS_PER_CREDIT) * countUpTimeScale, Count::bonus);
    if (slot != nullptr) slot->beginCreditBonusCountOff(amount);
    if (addToTotalIn) totalOut += amount;
    save();
}

void SlotCredits::startCount(int amount, float duration, Count kind) {
    // queue holds the whole amount until the end, while countingQueue only climbs towards it;
    // credits stay unchanged meanwhile.
    queue = amount;
    auto onEnd = kind == Count::win ? engine::TweenCallback([this] { completedCreditTween(); })
                                    : engine::TweenCallback([this] { completedBonusCreditTween(); });
    creditsTween = engine().tweens().animateInt(countingQueue, amount, duration, std::move(onEnd),
                                                engine::Ease::outQuad, &lifetime());
}

void SlotCredits::finishCreditCount() {
    if (creditsTween.isAlive() && !creditsTween.isComplete()) creditsTween.complete();
}

void SlotCredits::completedCreditTween() { completeCount(Count::win); }

void SlotCredits::completedBonusCreditTween() { completeCount(Count::bonus); }

void SlotCredits::completeCount(Count kind) {
    // With 500 credits and 120 queued this gives 620. The sum of the two does not change, so
    // save() writes the same balance before and after.
    credits = engine::saturatingAdd(credits, queue);
    // Cleared before the events below, so a handler that saves or bets does not count the win
    // twice.
    queue = 0;
    countingQueue = 0;
    if (slot == nullptr) return;
    if (kind == Count::win) {
        slot->completedCreditCountOff(lastWin);
    } else {
        slot->completedBonusCreditCountOff();
    }
}

}  // namespace core
