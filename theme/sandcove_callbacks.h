// SandcoveCallbacks: the themed machine's reactions to play.
//
// It sits on the machine object named "Sandcove" beside Slot. While enabled
// it listens to 19 of the controller's class-wide events: when a spin begins
// it hides the paylines and awards the spin's total bet as experience; when a
// "Jackpot" win of 5, 6 or 7 symbols is computed on a spin that plays every
// line it pays jackpot pot 0, 1 or 2 instead of the table pay and resets that
// pot (core/jackpot_pots.h; on fewer lines the win keeps its table pay); it fires the "playwin"
// animation trigger on the symbols of each win shown and on each scatter
// symbol that lands (not while the reels are being stopped early); and it
// writes one debug line for most events through the controller's log. A
// pot paid is announced with the class-wide OnJackpotWon.
//
// The events are class-wide, so the handlers react to every live machine and
// always act on this component's own slot, leveling and scatters. Each
// enabled period holds exactly one handler per event. Without a Slot on its
// object the component listens to nothing; a missing leveling or scatters
// leaves out the experience or the jackpot alone.
#pragma once

#include <string_view>

#include "core/jackpot_pots.h"
#include "engine/loop/event.h"
#include "theme/slot_event_handlers.h"

namespace theme {

class Leveling;
class Scatters;

class SandcoveCallbacks : public SlotEventHandlers {
public:
    // The name, exact and case-sensitive, of the symbol set whose wins pay the pots.
    static constexpr std::string_view JACKPOT_SET_NAME = core::JACKPOT_SET_NAME;
    // The match count paid by pot 0; pot i pays FIRST_JACKPOT_MATCHES + i.
    static constexpr int FIRST_JACKPOT_MATCHES = core::FIRST_JACKPOT_MATCHES;
    // The animation trigger fired on win symbols and landed scatters.
    static constexpr std::string_view PLAY_WIN_TRIGGER = "playwin";

    // Raised when a pot pays a win, with the pot's index (0 for FIRST_JACKPOT_MATCHES symbols) and the amount
    // paid, after the pot has been reset; inside the spin's evaluation, before its totals are final.
    static engine::Event<int, int> OnJackpotWon;

    Leveling* leveling = nullptr;
    Scatters* scatters = nullptr;

    // True for a win that pays a pot: of the jackpot set, with a match count that names a pot, on a spin of
    // the machine that plays every line.
    static bool isJackpotWin(const core::Slot& slot, const core::SlotWinData& win);

protected:
    std::string_view componentName() const override { return "SandcoveCallbacks"; }
    void listen() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    void onSpinBegin(core::SlotWinData* data);
    void onReelLand(int reelIndex);
    void onLineWinComputed(core::SlotWinData* data);
    void onLineWinDisplayed(core::SlotWinData* data, bool isFirstLoop);
    void onScatterSymbolHit(const core::SlotScatterHitData& hit);
    void onScatterSymbolLanded(engine::SceneObject* symbol, int scatterCount);
    void onBeginCreditWinCountOff(int totalWin);
    void onCompletedCreditCountOff(int totalWin);
    void onSymbolReturningToPool(engine::SceneObject* symbol);

    // Pays the record the pot its match count names, if it is a jackpot win, and resets the pot.
    void applyJackpot(core::SlotWinData& win);
};

}  // namespace theme
