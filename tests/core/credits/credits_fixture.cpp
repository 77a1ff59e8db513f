/*
 * Builds the machine under test on a settings file and reads that file independently of it. The
 * engine owns the scene object and its components, so the pointers in the returned Machine stay
 * valid while its engine lives, also after a move. Tests can fill the file first, run a machine on
 * it, then look at what was written.
 */
#include "core/credits/credits_fixture.h"

#include "wins/slot_compute.h"
#include "wins/slot_lines.h"

namespace credits_test {
Machine CreditsTest::makeMachine(const Configure& configure) const {
    Machine machine;
    machine.engine = std::make_unique<engine::Engine>(std::make_unique<engine::FixedStepClock>(1.0 / 60),
                                                      std::make_unique<engine::Settings>(file_));
    engine::SceneObject& object = machine.engine->createObject("Sandcove");
    // Kept inactive while components are added and configured, so that activation below creates
    // them with the final values.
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

// Opens the file anew, so values a running machine holds just in memory are not seen.
int CreditsTest::storedOnDisk(const std::string& key) const { return engine::Settings(file_).getInt(key, -1); }

std::vector<std::string> CreditsTest::eventsStarting(const std::string& prefix) const {
    return recorder_.starting(prefix);
}

}  // namespace credits_test
