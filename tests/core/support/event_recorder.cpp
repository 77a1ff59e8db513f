/*
 * Turns the class-wide events of Slot and SlotReel into lines of text and keeps them in the order
 * they were raised. The constructor subscribes one generic listener per event; when an event
 * fires, describe joins its name with a text for each argument and note appends the line. Each
 * subscription also leaves a removal function, which the destructor runs.
 */
#include "core/support/event_recorder.h"

#include "core/slot.h"
#include "core/slot_reel.h"
#include "engine/scene/scene_object.h"

namespace testsupport {
namespace {

using core::Slot;

std::string text(int value) { return std::to_string(value); }
// Without this overload a bool would be recorded as 0 or 1 through the int one. A pointer type
// that has no overload of its own converts to bool and ends up here.
std::string text(bool value) { return value ? "true" : "false"; }
std::string text(core::SlotState state) { return core::toString(state); }
std::string text(const std::string& value) { return value; }
// The pointer may be null, as for a spin without win data: that gives "OnSpinBegin none".
std::string text(core::SlotWinData* data) { return data == nullptr ? "none" : std::to_string(data->paid); }
std::string text(engine::SceneObject* object) { return object == nullptr ? "none" : object->name(); }
std::string text(const core::SlotWinSpin& spin) {
    return std::to_string(spin.totalWon) + "/" + std::to_string(spin.totalWonAdjusted);
}
std::string text(const core::SlotScatterHitData& hit) {
    return "reel" + std::to_string(hit.reel) + " hits" + std::to_string(hit.hits);
}

// The text overloads have to stand above this template, because for types such as int a later one
// would not be found. An event without arguments gives its bare name.
template <typename... Args>
std::string describe(const std::string& name, const Args&... args) {
    std::string line = name;
    ((line += " " + text(args)), ...);
    return line;
}

}  // namespace

EventRecorder::EventRecorder() {
    // The parameters are generic because the events differ in their argument types. The listener
    // keeps this, which is why a recorder must not be copied.
    auto listen = [this](auto& event, std::string name) {
        auto id = event.add([this, name](const auto&... args) { note(describe(name, args...)); });
        removals_.push_back([&event, id] { event.remove(id); });
    };
    listen(Slot::OnSlotStateChangeTo, "OnSlotStateChangeTo");
    listen(Slot::OnSlotStateChangeFrom, "OnSlotStateChangeFrom");
    listen(Slot::OnSpinBegin, "OnSpinBegin");
    listen(Slot::OnSpinInsufficentCredits, "OnSpinInsufficentCredits");
    listen(Slot::OnReelLand, "OnReelLand");
    listen(Slot::OnSpinSnap, "OnSpinSnap");
    listen(Slot::OnSpinDone, "OnSpinDone");
    listen(Slot::OnSpinDoneNoWins, "OnSpinDoneNoWins");
    listen(Slot::OnBeginCreditWinCountOff, "OnBeginCreditWinCountOff");
    listen(Slot::OnBeginCreditBonusCountOff, "OnBeginCreditBonusCountOff");
    listen(Slot::OnCompletedCreditCountOff, "OnCompletedCreditCountOff");
    listen(Slot::OnCompletedBonusCreditCountOff, "OnCompletedBonusCreditCountOff");
    listen(Slot::OnLineWinComputed, "OnLineWinComputed");
    listen(Slot::OnLineWinDisplayed, "OnLineWinDisplayed");
    listen(Slot::OnBeginDelayBetweenLineWinDisplayed, "OnBeginDelayBetweenLineWinDisplayed");
    listen(Slot::OnAllWinsComputed, "OnAllWinsComputed");
    listen(Slot::OnLinkedSymbolLanded, "OnLinkedSymbolLanded");
    listen(Slot::OnScatterSymbolHit, "OnScatterSymbolHit");
    listen(Slot::OnScatterSymbolLanded, "OnScatterSymbolLanded");
    listen(Slot::OnAnticipationScatterBegin, "OnAnticipationScatterBegin");
    listen(Slot::OnWinDisplayedCycle, "OnWinDisplayedCycle");
    listen(Slot::OnIncrementLinesPlayed, "OnIncrementLinesPlayed");
    listen(Slot::OnDecrementLinesPlayed, "OnDecrementLinesPlayed");
    listen(Slot::OnIncrementBetPerLine, "OnIncrementBetPerLine");
    listen(Slot::OnDecrementBetPerLine, "OnDecrementBetPerLine");
    // This event belongs to SlotReel, unlike the others.
    listen(core::SlotReel::OnReelDoneSpinning, "OnReelDoneSpinning");
}

EventRecorder::~EventRecorder() {
    // The events outlive the recorder, so a listener left behind would write into a destroyed
    // object.
    for (auto& remove : removals_) remove();
}

std::vector<std::string> EventRecorder::starting(const std::string& prefix) const {
    std::vector<std::string> picked;
    for (const std::string& event : events_) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. "OnSpinDone" also picks OnSpinDoneNoWins.
        if (event.rfind(prefix, 0) == 0) picked.push_back(event);
    }
    return picked;
}

}  // namespace testsupport
