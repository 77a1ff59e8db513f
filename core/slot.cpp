#include "core/slot.h"

#include <algorithm>
#include <string>

#include "core/rng_manager.h"
#include "core/slot_credits.h"
#include "core/slot_parts.h"
#include "core/slot_reel.h"
#include "engine/base/log.h"
#include "engine/base/saturating.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"

namespace core {

engine::Event<SlotState> Slot::OnSlotStateChangeTo;
engine::Event<SlotState> Slot::OnSlotStateChangeFrom;
engine::Event<SlotWinData*> Slot::OnSpinBegin;
engine::Event<> Slot::OnSpinInsufficentCredits;
engine::Event<int> Slot::OnReelLand;
engine::Event<> Slot::OnSpinSnap;
engine::Event<int, int> Slot::OnSpinDone;
engine::Event<> Slot::OnSpinDoneNoWins;
engine::Event<int> Slot::OnBeginCreditWinCountOff;
engine::Event<int> Slot::OnBeginCreditBonusCountOff;
engine::Event<int> Slot::OnCompletedCreditCountOff;
engine::Event<> Slot::OnCompletedBonusCreditCountOff;
engine::Event<SlotWinData*> Slot::OnLineWinComputed;
engine::Event<SlotWinData*, bool> Slot::OnLineWinDisplayed;
engine::Event<SlotWinData*> Slot::OnBeginDelayBetweenLineWinDisplayed;
engine::Event<SlotWinSpin, int> Slot::OnAllWinsComputed;
engine::Event<int, std::string> Slot::OnLinkedSymbolLanded;
engine::Event<SlotScatterHitData> Slot::OnScatterSymbolHit;
engine::Event<engine::SceneObject*, int> Slot::OnScatterSymbolLanded;
engine::Event<SlotScatterHitData> Slot::OnAnticipationScatterBegin;
engine::Event<int> Slot::OnWinDisplayedCycle;
engine::Event<int> Slot::OnIncrementLinesPlayed;
engine::Event<int> Slot::OnDecrementLinesPlayed;
engine::Event<int> Slot::OnIncrementBetPerLine;
engine::Event<int> Slot::OnDecrementBetPerLine;
engine::Event<engine::SceneObject*> Slot::OnSymbolReturningToPool;
engine::Event<SpinRecord> Slot::OnSpinRecovered;
engine::Event<std::string, int> Slot::OnSpinRecordSetAside;

void Slot::onCreated() {
    if (reelCenter == nullptr) reelCenter = &object();
    if (usePool) createGlobalSymbolPool();
    if (usePool) createGlobalWinboxPool();
    // Reels fill their rows while being created, so the pools above must exist by now.
    createReelObjects();
    refs.credits = getComponent<SlotCredits>();
    refs.wins = getComponent<WinDisplay>();
    refs.compute = getComponent<WinEvaluator>();
    refs.lines = getComponent<PaylineDisplay>();
    if (betsPerLine.empty()) betsPerLine.push_back({1, true});
    if (displayLineBoxes == 0) displayLineBoxes = numberOfReels;
}

void Slot::onStarted() {
    // The first frame finds the machine ready, without state events; a spin started before it keeps its state,
    // or a second press would start its reels again while they turn.
    if (!recoveryChecked_) state = SlotState::ready;
}

// The stored spin is taken up on the first update, once every component of the scene has started and listens.
void Slot::onUpdate() {
    if (recoveryChecked_) return;
    recoveryChecked_ = true;
    recoverSpinInPlay();
}

// Disabling releases the pools; enabling builds released ones anew, so an enabled machine always has its pools
// (the first enable finds those its creation built).
void Slot::onEnabled() {
    subscriptions_.add<&Slot::OnReelDoneSpinning>(SlotReel::OnReelDoneSpinning, this);
    if (usePool && poolContainer == nullptr) createGlobalSymbolPool();
    if (usePool && poolWinboxContainer == nullptr) createGlobalWinboxPool();
}

void Slot::onDisabled() {
    subscriptions_.removeAll();
    releaseGlobalSymbolPool();
    releaseGlobalWinboxPool();
}

void Slot::createReelObjects() {
    for (int key = 0; key < numberOfReels; ++key) {
        engine::SceneObject& reelObject = engine().createObject("Reel" + std::to_string(key + 1), &object());
        // Inactive while the component is added, so its set-up cannot run before reelIndex is set.
        reelObject.setActive(false);
        SlotReel& reel = reelObject.addComponent<SlotReel>();
        reel.reelIndex = key + 1;
        // Activating the reel runs its set-up at once: it measures, places itself and fills its rows.
        reelObject.setActive(true);
        reels[key] = &reel;
    }
}

// Handlers of the first event still read the old state from the field, those of the second the new
// one.
void Slot::setState(SlotState newState) {
    OnSlotStateChangeFrom.raise(state);
    state = newState;
    OnSlotStateChangeTo.raise(newState);
}

SlotStake Slot::purseStake() const {
    if (refs.credits == nullptr) return {};
    return {refs.credits->betPerLine, refs.credits->linesPlayed};
}

SlotStake Slot::stakeInPlay() const {
    const bool spinUnderWay = startingSpin_ || state == SlotState::spinning || state == SlotState::snapping;
    return spinUnderWay ? spinStake_ : purseStake();
}

int Slot::totalBet() const {
    const SlotStake stake = stakeInPlay();
    // 5 per line on 20 lines gives 100; a product too large for int is held at the limit rather
    // than wrapping.
    return engine::saturatingMul(stake.betPerLine, stake.linesPlayed);
}

void Slot::dropSuppliedResult() {
    suppliedResult.clear();
    useSuppliedResult = false;
    waitingForResult = false;
}

void Slot::spin(bool freeSpin) {
    switch (state) {
        case SlotState::playingwins:
            setState(SlotState::ready);
            spin(freeSpin);
            return;
        case SlotState::spinning:
            snap();
            return;
        case SlotState::snapping:
        case SlotState::dirty:
            return;
        case SlotState::ready:
            break;
    }
    if (!freeSpin && (refs.credits == nullptr || !refs.credits->placeBet())) {
        dropSuppliedResult();
        OnSpinInsufficentCredits.raise();
        return;
    }
    startPaidOrFreeSpin(freeSpin);
}

void Slot::startPaidOrFreeSpin(bool freeSpin) {
    // A machine that has spun has its own spin in the store, not one left from before.
    recoveryChecked_ = true;
    spinStake_ = purseStake();
    recoveredSpin_ = false;
    freeSpinInPlay_ = freeSpin;
    drawOutcome();
    // In the same frame as the bet, so one write of the store holds both.
    storeSpinInPlay(freeSpin);
    startReels();
}

void Slot::startReels() {
    startingSpin_ = true;
    OnSpinBegin.raise(refs.wins != nullptr ? refs.wins->shownWin() : nullptr);
    if (refs.wins != nullptr) refs.wins->reset();
    for (SetsWrapper& set : symbolSets) set.scatterCount = 0;
    for (auto& [key, reel] : reels) {
        // The whole second is subtracted from the sum, as authored machines are tuned to it.
        reel->spinReel(spinTime + spinTimeIncPerReel * static_cast<float>(reel->reelIndex) - 1.0F);
    }
    startingSpin_ = false;
    setState(SlotState::spinning);
}

void Slot::drawOutcome() {
    std::vector<std::vector<int>> totals;
    totals.reserve(reels.size());
    for (auto& [key, reel] : reels) {
        reel->cacheSymbolFrequency();
        totals.push_back(reel->cumulativeFrequencyList);
    }
    const bool supplied = useSuppliedResult && !waitingForResult;
    if (supplied) logUnplaceableSupplied();
    const pRNGs source = activeRNG;
    spinOutcome = drawSpinOutcome(
        *this, totals, [source](int total) { return RNGManager::getRandomRange(source, 1, total + 1); },
        supplied ? &suppliedResult : nullptr);
}

void Slot::logUnplaceableSupplied() const {
    for (std::size_t key = 0; key < suppliedResult.size(); ++key) {
        for (std::size_t row = 0; row < suppliedResult[key].size(); ++row) {
            if (auto why = unplaceableSymbol(*this, suppliedResult[key][row])) {
                logError("Supplied " + suppliedPlace(key, row) + " (reel " + std::to_string(key + 1) + ", window row " +
                         std::to_string(row) + "): " + *why + "; that place is drawn at random");
            }
        }
    }
}

// Built once for the machine's name: the award's frame must not allocate.
const std::string& Slot::spinKey(const char* suffix, std::string& cached) const {
    const std::string& name = object().name();
    const std::string_view tail(suffix);
    const bool current = cached.size() == name.size() + tail.size() && cached.starts_with(name) &&
                         std::string_view(cached).substr(name.size()) == tail;
    if (!current) cached = name + suffix;
    return cached;
}

void Slot::storeSpinInPlay(bool freeSpin) {
    SpinRecord record{spinStake_.betPerLine, spinStake_.linesPlayed, freeSpin, spinOutcome};
    engine().settings().setString(spinKey(SPIN_IN_PLAY_KEY, spinInPlayKey_), encodeSpinRecord(record));
}

void Slot::clearSpinInPlay() { engine().settings().deleteKey(spinKey(SPIN_IN_PLAY_KEY, spinInPlayKey_)); }

void Slot::recoverSpinInPlay() {
    engine::Settings& settings = engine().settings();
    const std::string& key = spinKey(SPIN_IN_PLAY_KEY, spinInPlayKey_);
    // A purse that does not read the store back took its stake from a balance it no longer has.
    if (!settings.hasKey(key) || refs.credits == nullptr || !refs.credits->persistant) return;
    if (state != SlotState::ready) return;
    const std::string text = settings.getString(key);
    engine::Result<SpinRecord> decoded = decodeSpinRecord(text);
    if (!decoded) return setSpinRecordAside(text, decoded.error().message, nullptr);
    SpinRecord& record = decoded.value();
    if (auto why = spinRecordMisfit(*this, record)) return setSpinRecordAside(text, *why, &record);
    engine::logInfo("The spin in play when the game last stopped is landed and paid now");
    dropSuppliedResult();
    spinStake_ = {record.betPerLine, record.linesPlayed};
    freeSpinInPlay_ = record.freeSpin;
    spinOutcome = record.outcome;
    recoveredSpin_ = true;
    OnSpinRecovered.raise(record);
    startReels();
}

// Neither paid nor lost: the record is kept aside for a look, and the stake it took is given back.
void Slot::setSpinRecordAside(const std::string& text, const std::string& why, const SpinRecord* record) {
    engine::Settings& settings = engine().settings();
    settings.setString(spinKey(SPIN_SET_ASIDE_KEY, spinSetAsideKey_), text);
    settings.deleteKey(spinKey(SPIN_IN_PLAY_KEY, spinInPlayKey_));
    std::int64_t stake = record != nullptr ? record->stakeTaken() : 0;
    int refund = static_cast<int>(std::clamp<std::int64_t>(stake, 0, largestTotalBet()));
    if (refund > 0) refs.credits->depositCredits(refund);
    engine::logError("The spin stored in play cannot be completed on this machine: " + why +
                     "; it is set aside under " + spinSetAsideKey_ + " and " + std::to_string(refund) +
                     " credits of its stake are given back");
    OnSpinRecordSetAside.raise(why, refund);
}

std::int64_t Slot::largestTotalBet() const {
    int highest = 0;
    for (const BetsWrapper& bet : betsPerLine) highest = std::max(highest, bet.value);
    return std::int64_t{highest} * static_cast<std::int64_t>(lines.size());
}

void Slot::spinWithResult(const SuppliedResult& result, bool freeSpin) {
    suppliedResult = result;
    useSuppliedResult = true;
    spin(freeSpin);
}

void Slot::spinWaitForResult(bool freeSpin) {
    // Only a spin this starts waits. While the reels turn the press is the spin control's (a stop), while they
    // stop it does nothing: the flags would outlive the spin under way and hold the next one until a result came.
    if (state != SlotState::ready && state != SlotState::playingwins) return spin(freeSpin);
    useSuppliedResult = true;
    waitingForResult = true;
    spin(freeSpin);
}

void Slot::supplyResultToSpin(const SuppliedResult& result) {
    if (!waitingForResult) engine::logError("Call spinWaitForResult first");
    suppliedResult = result;
    // Only held reels have every row still to pass; the stored record follows the outcome they now land.
    if (waitingForResult && (state == SlotState::spinning || state == SlotState::snapping)) {
        overlaySupplied(*this, suppliedResult, spinOutcome);
        storeSpinInPlay(freeSpinInPlay_);
    }
    waitingForResult = false;
}

void Slot::snap() {
    if (state != SlotState::spinning) return;
    OnSpinSnap.raise();
    // Set before the reels are told to stop: a reel that rests at once could reach calculateWins,
    // whose new state would then be overwritten.
    setState(SlotState::snapping);
    for (auto& [key, reel] : reels) reel->snapReel();
}

void Slot::OnReelDoneSpinning(int reelIndex) {
    // Indices start at 1, so the size is the last index: of three reels only reel 3 triggers. It
    // has to be the last to stop, as the others are not checked.
    if (reelIndex == static_cast<int>(reels.size())) calculateWins();
}

void Slot::calculateWins() {
    useSuppliedResult = false;
    SlotWinSpin won = refs.compute != nullptr ? refs.compute->calculateAllLinesWins() : SlotWinSpin{};
    int bet = totalBet();
    OnSpinDone.raise(won.totalWonAdjusted, bet);
    if (won.totalWonAdjusted >= 1) {
        setState(SlotState::playingwins);
        if (refs.credits != nullptr) refs.credits->awardWin(won.totalWonAdjusted);
        // In the frame of the award: the win is stored and the spin leaves the store in the same write.
        clearSpinInPlay();
    } else {
        clearSpinInPlay();
        setState(SlotState::ready);
        OnSpinDoneNoWins.raise();
    }
    OnAllWinsComputed.raise(won, bet == 0 ? 0 : won.totalWonAdjusted / bet);
}

int Slot::getSymbolCountCurrentlyTotal(int index) const {
    int count = 0;
    for (const auto& [key, reel] : reels) count += reel->getSymbolCountCurrentlyOnReel(index);
    return count;
}

void Slot::log(std::string_view text) const {
    if (debugMode) engine::logInfo(text);
}

void Slot::logError(std::string_view text) const {
    if (debugMode) engine::logError(text);
}

void Slot::logConfigError(std::string_view text) const {
    if (debugMode) engine::logError(text);
}

}  // namespace core
