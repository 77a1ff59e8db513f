#include "app/play/trace_writer.h"

#include <cerrno>
#include <cmath>
#include <vector>

#include "app/play/write_failure.h"
#include "app/scenes/paytable_screen.h"
#include "app/scenes/scenes.h"
#include "app/scenes/slot/history_screen.h"
#include "core/slot.h"
#include "core/slot_reel.h"
#include "core/slot_symbol.h"
#include "engine/adnet/ad_network.h"
#include "engine/loop/engine.h"
#include "theme/auto_spins.h"
#include "theme/big_win_banner.h"
#include "theme/coin_bonus.h"
#include "theme/level_reward.h"
#include "theme/max_bet_confirm.h"
#include "theme/out_of_coins_offer.h"
#include "theme/sandcove_callbacks.h"
#include "theme/turbo_mode.h"
#include "wheel/lucky_wheel.h"
#include "wins/slot_compute.h"

namespace sandcove {
namespace {

using nlohmann::json;

json describe(core::SlotWinData* win) {
    if (win == nullptr) return nullptr;
    return {{"line", win->lineNumber}, {"set", win->setIndex}, {"setName", win->setName},
            {"matches", win->matches}, {"pay", win->paid},     {"type", core::toString(win->setType)},
            {"readout", win->readout}};
}

json describe(const core::SlotScatterHitData& hit) {
    return {{"reel", hit.reel}, {"hits", hit.hits}, {"set", hit.setIndex}, {"setName", hit.setName}};
}

json describe(const core::SlotWinSpin& spin) {
    return {{"totalWon", spin.totalWon}, {"totalWonAdjusted", spin.totalWonAdjusted}};
}

json describe(engine::SceneObject* object) {
    if (object == nullptr) return nullptr;
    json symbol = {{"name", object->name()}};
    if (const auto* info = object->getComponent<core::SlotSymbol>()) symbol["symbol"] = info->symbolIndex;
    return symbol;
}

void describeAd(json& line, const engine::AdError& error) { line["error"] = error.text(); }
void describeAd(json& line, bool available) { line["available"] = available; }
void describeAd(json& line, const engine::AdPlacement& placement) {
    line["placement"] = placement.name;
    line["reward"] = placement.rewardAmount;
}

json describe(core::SlotState state) { return core::toString(state); }
json describe(int value) { return value; }
json describe(bool value) { return value; }
json describe(const std::string& value) { return value; }

}  // namespace

engine::Result<std::unique_ptr<TraceWriter>> TraceWriter::open(const std::filesystem::path& file,
                                                               engine::Engine& engine, std::string machineName) {
    std::FILE* handle = std::fopen(file.string().c_str(), "w");
    if (handle == nullptr) return engine::Error{cannotWrite("the trace " + file.string(), errno)};
    std::unique_ptr<TraceWriter> writer(new TraceWriter(handle, file, engine, std::move(machineName)));
    writer->listen();
    return writer;
}

TraceWriter::TraceWriter(std::FILE* file, std::filesystem::path path, engine::Engine& engine, std::string machineName)
    : file_(file), path_(std::move(path)), engine_(&engine), machineName_(std::move(machineName)) {}

TraceWriter::~TraceWriter() {
    subscriptions_.removeAll();
    if (file_ != nullptr) std::fclose(file_);
}

engine::Result<void> TraceWriter::close() {
    if (file_ == nullptr) return {};
    errno = 0;
    if (std::fflush(file_) != 0) keepFailure();
    if (std::fclose(file_) != 0) keepFailure();
    file_ = nullptr;
    if (!failed_) return {};
    return engine::Error{cannotWrite("the trace " + path_.string(), writeError_)};
}

void TraceWriter::keepFailure() {
    if (!failed_) writeError_ = errno;
    failed_ = true;
}

void TraceWriter::note(json line) {
    line["frame"] = engine_->time().frameCount;
    // Microseconds are plenty, and keep summed frame steps readable.
    line["time"] = std::round(engine_->time().time * 1e6) / 1e6;
    std::string text = line.dump();
    text += '\n';
    if (file_ == nullptr) return;
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) keepFailure();
}

core::Slot* TraceWriter::machine() const {
    if (machineName_.empty()) return engine_->findFirst<core::Slot>();
    engine::SceneObject* object = engine_->findObject(machineName_);
    return object != nullptr ? object->getComponent<core::Slot>() : nullptr;
}

json TraceWriter::reelsNow() const {
    json reels = json::array();
    core::Slot* slot = machine();
    if (slot == nullptr) return reels;
    for (const auto& [key, reel] : slot->reels) {
        json column = json::array();
        for (engine::SceneObject* symbol : reel->symbols) column.push_back(wins::symbolIndexOf(symbol));
        reels.push_back(column);
    }
    return reels;
}

void TraceWriter::listen() {
    auto on = [this](auto& event, const char* name, std::vector<const char*> argumentNames) {
        subscriptions_.add(event, [this, name, argumentNames](const auto&... args) {
            json line = {{"event", name}};
            json values = json::array({describe(args)...});
            for (std::size_t i = 0; i < argumentNames.size() && i < values.size(); ++i) {
                line[argumentNames[i]] = values[i];
            }
            if (std::string_view(name) == "OnSpinDone") line["reels"] = reelsNow();
            if (std::string_view(name) == "OnSpinBegin") {
                core::Slot* slot = machine();
                line["totalBet"] = slot != nullptr ? slot->totalBet() : 0;
                // Its bet was taken before the game last stopped: not again now.
                if (slot != nullptr && slot->spinIsRecovered()) line["recovered"] = true;
            }
            note(std::move(line));
        });
    };
    using core::Slot;
    on(Slot::OnSlotStateChangeTo, "OnSlotStateChangeTo", {"state"});
    on(Slot::OnSlotStateChangeFrom, "OnSlotStateChangeFrom", {"state"});
    on(Slot::OnSpinBegin, "OnSpinBegin", {"lastWin"});
    on(Slot::OnSpinInsufficentCredits, "OnSpinInsufficentCredits", {});
    on(Slot::OnReelLand, "OnReelLand", {"reel"});
    on(Slot::OnSpinSnap, "OnSpinSnap", {});
    on(Slot::OnSpinDone, "OnSpinDone", {"totalWon", "timesWin"});
    on(Slot::OnSpinDoneNoWins, "OnSpinDoneNoWins", {});
    on(Slot::OnBeginCreditWinCountOff, "OnBeginCreditWinCountOff", {"totalWin"});
    on(Slot::OnBeginCreditBonusCountOff, "OnBeginCreditBonusCountOff", {"totalWin"});
    on(Slot::OnCompletedCreditCountOff, "OnCompletedCreditCountOff", {"totalWin"});
    on(Slot::OnCompletedBonusCreditCountOff, "OnCompletedBonusCreditCountOff", {});
    on(Slot::OnLineWinComputed, "OnLineWinComputed", {"win"});
    on(Slot::OnLineWinDisplayed, "OnLineWinDisplayed", {"win", "isFirstLoop"});
    on(Slot::OnBeginDelayBetweenLineWinDisplayed, "OnBeginDelayBetweenLineWinDisplayed", {"win"});
    on(Slot::OnAllWinsComputed, "OnAllWinsComputed", {"win", "timesBet"});
    on(Slot::OnLinkedSymbolLanded, "OnLinkedSymbolLanded", {"reel", "identifier"});
    on(Slot::OnScatterSymbolHit, "OnScatterSymbolHit", {"hit"});
    on(Slot::OnScatterSymbolLanded, "OnScatterSymbolLanded", {"symbol", "scatterCount"});
    on(Slot::OnAnticipationScatterBegin, "OnAnticipationScatterBegin", {"hit"});
    on(Slot::OnWinDisplayedCycle, "OnWinDisplayedCycle", {"count"});
    on(Slot::OnIncrementLinesPlayed, "OnIncrementLinesPlayed", {"linesPlayed"});
    on(Slot::OnDecrementLinesPlayed, "OnDecrementLinesPlayed", {"linesPlayed"});
    on(Slot::OnIncrementBetPerLine, "OnIncrementBetPerLine", {"bet"});
    on(Slot::OnDecrementBetPerLine, "OnDecrementBetPerLine", {"bet"});
    on(Slot::OnSymbolReturningToPool, "OnSymbolReturningToPool", {"symbol"});

    // The player's autoplay, turbo and the max-bet question.
    using theme::AutoSpins;
    on(AutoSpins::OnAutoSpinsStarted, "OnAutoSpinsStarted", {"spins"});
    on(AutoSpins::OnAutoSpin, "OnAutoSpin", {"spinsLeft"});
    on(AutoSpins::OnAutoSpinsStopped, "OnAutoSpinsStopped", {"reason"});
    on(theme::TurboMode::OnTurboChanged, "OnTurboChanged", {"on"});
    using theme::MaxBetConfirm;
    on(MaxBetConfirm::OnMaxBetAsked, "OnMaxBetAsked", {});
    on(MaxBetConfirm::OnMaxBetConfirmed, "OnMaxBetConfirmed", {"betPerLine", "linesPlayed"});
    on(MaxBetConfirm::OnMaxBetCancelled, "OnMaxBetCancelled", {"reason"});

    // The theme's celebrations: each pot paid, and the tier of each win celebrated with the spin's total bet.
    on(theme::SandcoveCallbacks::OnJackpotWon, "OnJackpotWon", {"pot", "amount"});
    subscriptions_.add(theme::BigWinBanner::OnWinTierShown, [this](theme::WinTier tier, int win, int bet) {
        note({{"winTier", theme::toString(tier)}, {"win", win}, {"bet", bet}});
    });

    listenToRecovery();

    using Kestrelo::LuckyWheel;
    on(LuckyWheel::OnSpinCharged, "OnSpinCharged", {"free", "coinsAfter", "freeSpinsAfter"});
    on(LuckyWheel::OnTargetDrawn, "OnTargetDrawn", {"target"});
    on(LuckyWheel::OnRewardShown, "OnRewardShown", {"index", "quantity"});
    on(LuckyWheel::OnPrizeCredited, "OnPrizeCredited", {"index", "quantity", "coinsAfter"});
    on(LuckyWheel::OnFreeSpinsChanged, "OnFreeSpinsChanged", {"freeSpins"});
    on(LuckyWheel::OnShortOfCoins, "OnShortOfCoins", {"coins", "price"});

    // The coins the game gives: the free coin bonus, the reward of each level, and the offer when they run out.
    on(theme::CoinBonus::OnCoinBonusPaid, "OnCoinBonusPaid", {"amount", "creditsAfter"});
    on(theme::LevelReward::OnLevelUp, "OnLevelUp", {"level", "reward"});
    on(theme::OutOfCoinsOffer::OnOfferShown, "OnOutOfCoinsOffer", {"why", "credits", "offeredBet"});
    on(theme::OutOfCoinsOffer::OnOfferChosen, "OnOutOfCoinsChoice", {"choice"});

    // Pause, focus, low memory and quitting, from the window, the system or the script.
    subscriptions_.add(engine_->onAppEvent, [this](engine::AppEvent event) {
        note({{"app", engine::toString(event)}});
    });

    listenToScreens();
    note({{"scene", engine_->activeSceneIndex()}});
    subscriptions_.add(OnSceneLoading, [this](int index) { note({{"scene", index}}); });
}

void TraceWriter::listenToScreens() {
    subscriptions_.add(PaytableScreen::OnPaytableOpened, [this](const std::string& machine, int pages) {
        note({{"paytable", "opened"}, {"machine", machine}, {"pages", pages}});
    });
    subscriptions_.add(PaytableScreen::OnPaytablePageShown,
                       [this](int page, const std::string& title, const std::vector<std::string>& sets) {
                           note({{"paytable", "page"}, {"page", page}, {"title", title}, {"sets", sets}});
                       });
    subscriptions_.add(PaytableScreen::OnPaytableClosed, [this] { note({{"paytable", "closed"}}); });
    subscriptions_.add(HistoryScreen::OnHistoryShown, [this](int count) {
        note({{"history", "shown"}, {"count", count}});
    });
    subscriptions_.add(HistoryScreen::OnHistoryClosed, [this] { note({{"history", "closed"}}); });
}

void TraceWriter::listenToRecovery() {
    subscriptions_.add(core::Slot::OnSpinRecovered, [this](const core::SpinRecord& record) {
        note({{"recovered",
               {{"betPerLine", record.betPerLine},
                {"linesPlayed", record.linesPlayed},
                {"free", record.freeSpin},
                {"reels", record.outcome}}}});
    });
    subscriptions_.add(core::Slot::OnSpinRecordSetAside, [this](const std::string& why, int refunded) {
        note({{"recovered", {{"setAside", why}, {"refunded", refunded}}}});
    });
}

void TraceWriter::followAds(engine::AdNetwork& network) {
    auto on = [this](auto& event, const char* name) {
        subscriptions_.add(event, [this, name](const auto&... args) {
            json line = {{"ad", name}};
            (describeAd(line, args), ...);
            note(std::move(line));
        });
    };
    on(network.onInterstitialAdReady, "InterstitialAdReady");
    on(network.onInterstitialAdLoadFailed, "InterstitialAdLoadFailed");
    on(network.onInterstitialAdShowSucceeded, "InterstitialAdShowSucceeded");
    on(network.onInterstitialAdShowFailed, "InterstitialAdShowFailed");
    on(network.onInterstitialAdClicked, "InterstitialAdClicked");
    on(network.onInterstitialAdOpened, "InterstitialAdOpened");
    on(network.onInterstitialAdClosed, "InterstitialAdClosed");
    on(network.onRewardedVideoAdOpened, "RewardedVideoAdOpened");
    on(network.onRewardedVideoAdClosed, "RewardedVideoAdClosed");
    on(network.onRewardedVideoAvailabilityChanged, "RewardedVideoAvailabilityChanged");
    on(network.onRewardedVideoAdStarted, "RewardedVideoAdStarted");
    on(network.onRewardedVideoAdEnded, "RewardedVideoAdEnded");
    on(network.onRewardedVideoAdRewarded, "RewardedVideoAdRewarded");
    on(network.onRewardedVideoAdShowFailed, "RewardedVideoAdShowFailed");
}

}  // namespace sandcove
