#include "core/credits/credits_fixture.h"

#include "core/slot_types.h"
#include "wins/slot_compute.h"
#include "wins/slot_lines.h"

namespace credits_test {
namespace {

std::string text(int value) { return std::to_string(value); }
std::string text(core::SlotState state) { return core::toString(state); }

}  // namespace

CreditsTest::CreditsTest() {
    auto listen = [this](auto& event, const char* name) {
        auto id = event.add([this, name](const auto&... args) {
            std::string line = name;
            ((line.append(" ").append(text(args))), ...);
            events_.push_back(line);
        });
        removals_.push_back([&event, id] { event.remove(id); });
    };
    using core::Slot;
    listen(Slot::OnSlotStateChangeFrom, "OnSlotStateChangeFrom");
    listen(Slot::OnSlotStateChangeTo, "OnSlotStateChangeTo");
    listen(Slot::OnIncrementBetPerLine, "OnIncrementBetPerLine");
    listen(Slot::OnDecrementBetPerLine, "OnDecrementBetPerLine");
    listen(Slot::OnIncrementLinesPlayed, "OnIncrementLinesPlayed");
    listen(Slot::OnDecrementLinesPlayed, "OnDecrementLinesPlayed");
    listen(Slot::OnBeginCreditWinCountOff, "OnBeginCreditWinCountOff");
    listen(Slot::OnCompletedCreditCountOff, "OnCompletedCreditCountOff");
    listen(Slot::OnBeginCreditBonusCountOff, "OnBeginCreditBonusCountOff");
    listen(Slot::OnCompletedBonusCreditCountOff, "OnCompletedBonusCreditCountOff");
}

CreditsTest::~CreditsTest() {
    for (auto& remove : removals_) remove();
}

Machine CreditsTest::makeMachine(const Configure& configure) const {
    Machine machine;
    machine.engine = std::make_unique<engine::Engine>(std::make_unique<engine::FixedStepClock>(1.0 / 60),
                                                      std::make_unique<engine::Settings>(file_));
    engine::SceneObject& object = machine.engine->createObject("Sandcove");
    object.setActive(false);
    core::Slot& slot = object.addComponent<core::Slot>();
    slot.numberOfReels = 3;
    slot.usePool = false;
    for (int value : {1, 2, 5, 10}) slot.betsPerLine.push_back({value, true});
    slot.lines.assign(5, core::LinesWrapper{{1, 1, 1}});
    core::SlotCredits& purse = object.addComponent<core::SlotCredits>();
    object.addComponent<wins::SlotCompute>();
    machine.wins = &object.addComponent<wins::SlotWins>();
    object.addComponent<wins::SlotLines>();
    if (configure) configure(slot, purse);
    object.setActive(true);
    machine.slot = &slot;
    machine.purse = &purse;
    return machine;
}

void CreditsTest::storeBeforehand(const std::vector<std::pair<std::string, int>>& values) const {
    engine::Settings settings(file_);
    for (const auto& [key, value] : values) settings.setInt(key, value);
    ASSERT_TRUE(settings.save().ok());
}

int CreditsTest::storedOnDisk(const std::string& key) const { return engine::Settings(file_).getInt(key, -1); }

std::vector<std::string> CreditsTest::eventsStarting(const std::string& prefix) const {
    std::vector<std::string> picked;
    for (const std::string& event : events_) {
        if (event.rfind(prefix, 0) == 0) picked.push_back(event);
    }
    return picked;
}

}  // namespace credits_test
