#include "theme/spin_history.h"

#include <nlohmann/json.hpp>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/slot_reel.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/store/json_reading.h"
#include "engine/store/settings.h"
#include "engine/text/culture_format.h"
#include "wins/slot_compute.h"

namespace theme {
namespace {

using nlohmann::json;

json toJson(const SpinRecord& spin) {
    json wins = json::array();
    for (const RecordedWin& win : spin.wins) {
        wins.push_back({{"line", win.line}, {"set", win.set}, {"matches", win.matches}, {"pay", win.pay}});
    }
    return {{"time", spin.time},
            {"betPerLine", spin.betPerLine},
            {"lines", spin.lines},
            {"reels", spin.reels},
            {"wins", wins},
            {"totalWon", spin.totalWon},
            {"balanceAfter", spin.balanceAfter}};
}

// The field of an object as the type asked for; throws json's own type_error or out_of_range when it is not.
template <typename T>
T field(const json& object, const char* name) {
    return object.at(name).get<T>();
}

SpinRecord fromJson(const json& entry) {
    SpinRecord spin;
    spin.time = field<std::string>(entry, "time");
    spin.betPerLine = field<int>(entry, "betPerLine");
    spin.lines = field<int>(entry, "lines");
    spin.reels = field<std::vector<std::vector<int>>>(entry, "reels");
    for (const json& win : entry.at("wins")) {
        spin.wins.push_back({field<int>(win, "line"), field<std::string>(win, "set"), field<int>(win, "matches"),
                             field<int>(win, "pay")});
    }
    spin.totalWon = field<int>(entry, "totalWon");
    spin.balanceAfter = field<int>(entry, "balanceAfter");
    return spin;
}

}  // namespace

std::string spinHistoryToText(const std::vector<SpinRecord>& spins) {
    json list = json::array();
    for (const SpinRecord& spin : spins) list.push_back(toJson(spin));
    return list.dump();
}

engine::Result<std::vector<SpinRecord>> spinHistoryFromText(std::string_view text) {
    auto document = engine::readJson(text);
    if (!document.ok()) return engine::Error{document.error().message};
    const json& list = document.value();
    if (!list.is_array()) return engine::Error{"not a list of spins"};
    std::vector<SpinRecord> spins;
    try {
        for (const json& entry : list) spins.push_back(fromJson(entry));
    } catch (const json::exception& error) {
        return engine::Error{"spin " + std::to_string(spins.size() + 1) + ": " + error.what()};
    }
    if (spins.size() > SpinHistory::CAPACITY) spins.resize(SpinHistory::CAPACITY);
    return spins;
}

std::string SpinHistory::storedKey() const { return object().name() + KEY_SUFFIX; }

void SpinHistory::onEnabled() {
    slot_ = object().getComponent<core::Slot>();
    if (slot_ == nullptr) return;
    if (!read_) readStored();
    subscriptions_.add(core::Slot::OnSpinDone, [this](int, int) { noteStake(); });
    subscriptions_.add(core::Slot::OnAllWinsComputed,
                       [this](const core::SlotWinSpin& won, int) { record(won.totalWonAdjusted); });
}

void SpinHistory::onDisabled() { subscriptions_.removeAll(); }

void SpinHistory::readStored() {
    read_ = true;
    const engine::Settings& settings = engine().settings();
    const std::string key = storedKey();
    if (!settings.hasKey(key)) return;
    auto stored = spinHistoryFromText(settings.getString(key));
    if (!stored.ok()) {
        engine::logError("the stored spin history (" + key + ") does not read back, " + stored.error().message +
                         "; starting a new one");
        return;
    }
    spins_ = std::move(stored.value());
}

void SpinHistory::noteStake() {
    // Raised before the machine leaves the spin: the stake in play is the one the spin is paid at.
    const core::SlotStake stake = slot_->stakeInPlay();
    betPerLine_ = stake.betPerLine;
    lines_ = stake.linesPlayed;
}

void SpinHistory::record(int totalWon) {
    SpinRecord spin;
    spin.time = engine::formatLocalDateTime(now());
    spin.betPerLine = betPerLine_;
    spin.lines = lines_;
    for (const auto& [key, reel] : slot_->reels) {
        std::vector<int>& column = spin.reels.emplace_back();
        for (const engine::SceneObject* symbol : reel->symbols) column.push_back(wins::symbolIndexOf(symbol));
    }
    if (const auto* compute = object().getComponent<wins::SlotCompute>()) {
        for (const auto& win : compute->lineResultData) {
            spin.wins.push_back({win->lineNumber, win->setName, win->matches, win->paid});
        }
    }
    spin.totalWon = totalWon;
    if (const core::SlotCredits* credits = slot_->refs.credits) spin.balanceAfter = credits->totalCredits();
    spins_.insert(spins_.begin(), std::move(spin));
    if (spins_.size() > CAPACITY) spins_.resize(CAPACITY);
    engine().settings().setString(storedKey(), spinHistoryToText(spins_));
}

}  // namespace theme
