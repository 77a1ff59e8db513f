// Slot: the controller of one slot machine.
//
// It holds the machine's configuration, creates the reels as child objects,
// owns the symbol and winbox pools, runs the spin cycle as a small state
// machine (ready, spinning, snapping, playingwins) and is the hub of the
// machine's class-wide events. Its siblings on the machine object are the
// purse (SlotCredits) and the parts of core/slot_parts.h, the evaluator, the
// win display and the paylines, which it finds by those interfaces.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/mersenne_twister.h"
#include "core/slot_config.h"
#include "core/slot_types.h"
#include "core/spin_outcome.h"
#include "core/spin_record.h"
#include "core/supplied_result.h"
#include "engine/loop/event.h"
#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"

namespace core {

class SlotReel;

class Slot : public engine::Component, public SlotConfig {
public:
    // --- run-time state
    SlotState state = SlotState::ready;
    std::map<int, SlotReel*> reels;
    SlotComponents refs;
    SuppliedResult suppliedResult;
    bool useSuppliedResult = false;
    bool waitingForResult = false;
    // The symbols the spin under way lands, drawn when it started; the reels take their last rows from it.
    SpinOutcome spinOutcome;
    // The cosmetic source of the symbols that pass by before the stop, apart from the game's random stream.
    MersenneTwister presentationRandom{PRESENTATION_SEED};

    // Stored key of the spin in play, after the machine's name.
    static constexpr const char* SPIN_IN_PLAY_KEY = "_spinInPlay";
    // Stored key under which a spin in play that does not fit the machine is set aside.
    static constexpr const char* SPIN_SET_ASIDE_KEY = "_spinSetAside";
    static constexpr std::int32_t PRESENTATION_SEED = 0x5ACC0FE;

    // --- pools: idle objects per symbol index, first back first out
    using PoolList = std::vector<engine::SceneObject*>;
    std::vector<std::shared_ptr<PoolList>> pool;
    std::vector<std::shared_ptr<PoolList>> poolWinbox;
    engine::SceneObject* poolContainer = nullptr;
    engine::SceneObject* poolWinboxContainer = nullptr;

    // --- class-wide events
    static engine::Event<SlotState> OnSlotStateChangeTo;
    static engine::Event<SlotState> OnSlotStateChangeFrom;
    static engine::Event<SlotWinData*> OnSpinBegin;
    static engine::Event<> OnSpinInsufficentCredits;
    static engine::Event<int> OnReelLand;
    static engine::Event<> OnSpinSnap;
    static engine::Event<int, int> OnSpinDone;
    static engine::Event<> OnSpinDoneNoWins;
    static engine::Event<int> OnBeginCreditWinCountOff;
    static engine::Event<int> OnBeginCreditBonusCountOff;
    static engine::Event<int> OnCompletedCreditCountOff;
    static engine::Event<> OnCompletedBonusCreditCountOff;
    static engine::Event<SlotWinData*> OnLineWinComputed;
    static engine::Event<SlotWinData*, bool> OnLineWinDisplayed;
    static engine::Event<SlotWinData*> OnBeginDelayBetweenLineWinDisplayed;
    static engine::Event<SlotWinSpin, int> OnAllWinsComputed;
    static engine::Event<int, std::string> OnLinkedSymbolLanded;
    static engine::Event<SlotScatterHitData> OnScatterSymbolHit;
    static engine::Event<engine::SceneObject*, int> OnScatterSymbolLanded;
    static engine::Event<SlotScatterHitData> OnAnticipationScatterBegin;
    static engine::Event<int> OnWinDisplayedCycle;
    static engine::Event<int> OnIncrementLinesPlayed;
    static engine::Event<int> OnDecrementLinesPlayed;
    static engine::Event<int> OnIncrementBetPerLine;
    static engine::Event<int> OnDecrementBetPerLine;
    static engine::Event<engine::SceneObject*> OnSymbolReturningToPool;
    // A spin stored in play when the machine was created is landed and paid again: raised before its OnSpinBegin.
    static engine::Event<SpinRecord> OnSpinRecovered;
    // A spin stored in play does not fit the machine: why, and the credits of its stake given back.
    static engine::Event<std::string, int> OnSpinRecordSetAside;

    // --- the spin cycle
    // Spins from ready (taking the bet unless free), stops the reels early while they spin,
    // and from playingwins returns to ready and spins again.
    void spin(bool freeSpin);
    // Spins so that the reels land the result.
    void spinWithResult(const SuppliedResult& result, bool freeSpin);
    // Spins and keeps the reels turning until supplyResultToSpin. While the reels turn it stops them as spin
    // does, while they stop it does nothing; a spin it cannot start leaves nothing waiting.
    void spinWaitForResult(bool freeSpin);
    // The result for a spin that waits for one: its places go over the outcome drawn when the spin started.
    void supplyResultToSpin(const SuppliedResult& result);
    // True from the start of a spin recovered from the store until the next spin starts: its bet and experience
    // were taken and given when it first started.
    bool spinIsRecovered() const { return recoveredSpin_; }
    // Stops the spinning reels early.
    void snap();
    // Raises the state change events around storing the new state (also when it is unchanged).
    void setState(SlotState newState);
    // Evaluates the stopped reels, pays and raises the end-of-spin events.
    void calculateWins();
    // Handler of the reels' rest: the reel with the highest index starts the evaluation.
    void OnReelDoneSpinning(int reelIndex);
    // Copies of the symbol on all reels now, indent rows included.
    int getSymbolCountCurrentlyTotal(int index) const;
    void createReelObjects();
    // The bet per line and lines of the spin under way, as they were when it started, so that
    // it is evaluated and paid at what was taken for it; between spins, the purse's current ones.
    SlotStake stakeInPlay() const;
    // The total bet of the spin under way (between spins, of the next one): bet per line times lines.
    int totalBet() const;

    // --- logs, written only in debug mode
    void log(std::string_view text) const;
    void logError(std::string_view text) const;
    void logConfigError(std::string_view text) const;

    // --- event raisers, called by the other components at their moments
    void computedWinLine(SlotWinData* data) { OnLineWinComputed.raise(data); }
    void displayedWinLine(SlotWinData* data, bool isFirstLoop) { OnLineWinDisplayed.raise(data, isFirstLoop); }
    void reelLanded(int reelIndex) { OnReelLand.raise(reelIndex); }
    void scatterSymbolLanded(engine::SceneObject* symbol, int scatterCount) {
        OnScatterSymbolLanded.raise(symbol, scatterCount);
    }
    void scatterSymbolHit(const SlotScatterHitData& hit) { OnScatterSymbolHit.raise(hit); }
    void beginCreditWinCountOff(int totalWin) { OnBeginCreditWinCountOff.raise(totalWin); }
    void beginCreditBonusCountOff(int totalWin) { OnBeginCreditBonusCountOff.raise(totalWin); }
    void completedBonusCreditCountOff() { OnCompletedBonusCreditCountOff.raise(); }
    void completedCreditCountOff(int totalWin) { OnCompletedCreditCountOff.raise(totalWin); }
    void beginDelayOnWin(SlotWinData* data) { OnBeginDelayBetweenLineWinDisplayed.raise(data); }
    void anticipationScatterBegin(const SlotScatterHitData& hit) { OnAnticipationScatterBegin.raise(hit); }
    void completedWinDisplayCycle(int count) { OnWinDisplayedCycle.raise(count); }
    void incrementedBet(int bet) { OnIncrementBetPerLine.raise(bet); }
    void decrementedBet(int bet) { OnDecrementBetPerLine.raise(bet); }
    void incrementedLinesPlayed(int linesPlayed) { OnIncrementLinesPlayed.raise(linesPlayed); }
    void decrementedLinesPlayed(int linesPlayed) { OnDecrementLinesPlayed.raise(linesPlayed); }
    void linkedSymbolLanded(int reel, const std::string& identifier) { OnLinkedSymbolLanded.raise(reel, identifier); }

    // --- pools
    void createGlobalSymbolPool();
    void createGlobalWinboxPool();
    // The idle copy of the symbol that came back first, activated and detached.
    engine::SceneObject* getSymbolFromPool(int symbolIndex);
    void returnSymbolToPool(engine::SceneObject* symbol);
    engine::SceneObject* getWinboxFromPool(int symbolIndex);
    void returnWinboxToPool(engine::SceneObject* winbox, int symbolIndex);
    void releaseGlobalSymbolPool();
    void releaseGlobalWinboxPool();

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onStarted() override;
    void onUpdate() override;

private:
    engine::SceneObject& makeSymbolCopy(int symbolIndex, engine::SceneObject* parent);
    engine::SceneObject& makeWinboxCopy(int symbolIndex, engine::SceneObject* parent);
    engine::SceneObject* takeFirst(PoolList& list);
    void releasePool(std::vector<std::shared_ptr<PoolList>>& lists, engine::SceneObject*& container);
    void scaleByMachine(engine::SceneObject& object) const;
    SlotStake purseStake() const;
    // A spin that does not start keeps no result for a later one.
    void dropSuppliedResult();
    // After the bet: the outcome drawn and stored with the stake, then the reels started.
    void startPaidOrFreeSpin(bool freeSpin);
    // OnSpinBegin, the display reset and the reels started for the outcome in spinOutcome.
    void startReels();
    void drawOutcome();
    // One line for each supplied entry that names no symbol the reels can place: the draw takes its place.
    void logUnplaceableSupplied() const;
    void storeSpinInPlay(bool freeSpin);
    void clearSpinInPlay();
    // The spin stored in play, if any, landed and paid, or set aside when it does not fit the machine.
    void recoverSpinInPlay();
    void setSpinRecordAside(const std::string& text, const std::string& why, const SpinRecord* record);
    // The largest total bet the machine takes: its highest bet on all its lines.
    std::int64_t largestTotalBet() const;
    const std::string& spinKey(const char* suffix, std::string& cached) const;

    SlotStake spinStake_;
    bool startingSpin_ = false;
    bool recoveredSpin_ = false;
    bool freeSpinInPlay_ = false;
    bool recoveryChecked_ = false;
    mutable std::string spinInPlayKey_;
    mutable std::string spinSetAsideKey_;
    engine::Subscriptions subscriptions_;
};

}  // namespace core
