#include "wheel/json_parser.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/net/picture_decode.h"
#include "engine/store/json_problem.h"
#include "wheel/configs.h"
#include "wheel/lucky_wheel.h"

namespace Kestrelo {
namespace {

// A text of 2500 characters becomes its first 2000 and "... (cut: 2500 characters in all)".
std::string cutForLog(const std::string& text) {
    if (text.size() <= JSON_Parser::LONGEST_LOGGED_RESPONSE) return text;
    return text.substr(0, JSON_Parser::LONGEST_LOGGED_RESPONSE) + "... (cut: " + std::to_string(text.size()) +
           " characters in all)";
}

std::string prizeName(std::int32_t index) { return "prize " + std::to_string(index); }

}  // namespace

void JSON_Parser::onStarted() {
    if (local) {
        LocalJSON();
    } else {
        ServerJSON();
    }
}

bool JSON_Parser::readList(const std::string& text) {
    auto list = readPrizeList(text);
    if (!list) {
        const auto& problems = list.error();
        std::string line =
            "The prize list is refused, the wheel keeps its prizes: " + engine::describe(problems.front());
        if (problems.size() > 1) line += " (and " + std::to_string(problems.size() - 1) + " more problems)";
        engine::logError(line);
        return false;
    }
    data = std::move(list.value());
    if (data.prizeList.size() > PRIZE_LIST_MIN_ENTRIES) {
        engine::logInfo("The prize list's last " + std::to_string(data.prizeList.size() - PRIZE_LIST_MIN_ENTRIES) +
                        " entries are unused: the wheel has " + std::to_string(PRIZE_LIST_MIN_ENTRIES) + " slices");
    }
    return true;
}

void JSON_Parser::logEntries() const {
    for (const PrizeData& entry : data.prizeList) {
        engine::logInfo(std::to_string(entry.quant) + "====> " + entry.imgId + "====> " +
                        std::to_string(entry.rewardId));
    }
}

bool JSON_Parser::replacePrizes() {
    Configs* configs = Configs::Instance();
    if (configs == nullptr) {
        engine::logError("JSON_Parser: no Configs in the scene to receive the prizes");
        return false;
    }
    std::string refused;
    std::vector<RewardItem> prizes;
    for (std::size_t i = 0; i < PRIZE_LIST_MIN_ENTRIES; ++i) {
        const PrizeData& entry = data.prizeList[i];
        if (!configs->isAllowedPrize(entry.quant)) {
            refused += (refused.empty() ? "" : "; ") + engine::indexPath("prizeList", i) +
                       ".quant: " + configs->whyNotAllowedPrize(entry.quant);
        }
        prizes.emplace_back(static_cast<RewardType>(entry.rewardId), entry.quant);
    }
    if (!refused.empty()) {
        engine::logError("The prize list is refused, the wheel keeps its prizes: " + refused);
        return false;
    }
    LuckyWheel* wheel = LuckyWheel::Instance();
    if (wheel != nullptr && wheel->SpinUnderWay()) {
        engine::logInfo("The new prizes wait until the prize of the spin under way is collected");
        heldPrizes_ = std::move(prizes);
        return true;
    }
    configs->prizes = std::move(prizes);
    return true;
}

void JSON_Parser::onUpdate() {
    if (!heldPrizes_) return;
    LuckyWheel* wheel = LuckyWheel::Instance();
    if (wheel != nullptr && wheel->SpinUnderWay()) return;
    Configs* configs = Configs::Instance();
    if (configs == nullptr) return;
    configs->prizes = std::move(*heldPrizes_);
    heldPrizes_.reset();
    engine::logInfo("The new prizes replace the wheel's, now that its spin is collected");
    refreshWheel();
}

std::vector<RewardItem>* JSON_Parser::prizeTable() {
    if (heldPrizes_) return &*heldPrizes_;
    Configs* configs = Configs::Instance();
    return configs == nullptr ? nullptr : &configs->prizes;
}

void JSON_Parser::refreshWheel() {
    if (heldPrizes_) return;
    if (LuckyWheel* wheel = LuckyWheel::Instance()) wheel->Refresh();
}

void JSON_Parser::LocalJSON() {
    if (!readList(meta)) return;
    logEntries();
    if (!replacePrizes()) return;
    std::vector<RewardItem>& prizes = *prizeTable();
    for (std::size_t i = 0; i < PRIZE_LIST_MIN_ENTRIES; ++i) {
        const std::string& imgId = data.prizeList[i].imgId;
        if (std::optional<std::string> why = whyNotPlainPictureName(imgId)) {
            engine::logError(prizeName(static_cast<std::int32_t>(i)) + " keeps no picture: " + *why);
        } else if (loadLocalPicture) {
            prizes[i].SetSprite(loadLocalPicture(std::string(prizeDirectory) + "/" + imgId));
        }
    }
    refreshWheel();
}

void JSON_Parser::ServerJSON() { startRoutine(GetPrizeDataRoutine(engine().web().get(metaURL(), this, limits))); }

// Holds its own share of the request, which keeps it alive across the waits below.
engine::Routine JSON_Parser::GetPrizeDataRoutine(std::shared_ptr<const engine::WebRequest> request) {
    co_await engine::waitFor(*request);
    if (!request->succeeded()) {
        engine::logError("It's An Error + " + request->error());
        co_return;
    }
    engine::logInfo("Everything is Good So Far! " + cutForLog(request->text()));
    if (!ParsePrizeDataResponse(request->text())) co_return;
    // The picture routines started by ParsePrizeDataResponse() go on during this wait. The refresh
    // does not check whether they have finished.
    co_await engine::WaitSeconds{REFRESH_DELAY_SECONDS};
    refreshWheel();
}

bool JSON_Parser::ParsePrizeDataResponse(const std::string& text) {
    if (!readList(text) || !replacePrizes()) return false;
    for (std::size_t i = 0; i < PRIZE_LIST_MIN_ENTRIES; ++i) {
        startRoutine(LoadImgRoutine(GetImgURL(data.prizeList[i].imgId), static_cast<std::int32_t>(i)));
    }
    return true;
}

std::string JSON_Parser::GetImgURL(const std::string& imgId) const {
    return serverURL + engine::percentEncodePathSegment(imgId) + ".png";
}

engine::Routine JSON_Parser::LoadImgRoutine(std::string url, std::int32_t index) {
    float pause = FIRST_RETRY_SECONDS;
    std::string reason;
    for (int attempt = 0; attempt <= PICTURE_RETRIES; ++attempt) {
        if (attempt > 0) {
            co_await engine::WaitSeconds{pause};
            pause *= 2;
        }
        std::shared_ptr<const engine::WebRequest> request = engine().web().get(url, this, limits);
        co_await engine::waitFor(*request);
        if (!request->succeeded()) {
            reason = request->error();
            continue;
        }
        // Decoded off the frame loop: a large picture would hold the frame it arrived in.
        std::shared_ptr<const engine::PictureDecode> picture = engine().pictures().decode(
            "", std::vector<std::uint8_t>(request->bytes().begin(), request->bytes().end()), this);
        co_await engine::waitFor(*picture);
        if (picture->succeeded()) {
            fitToFetchedPictureSide(*picture->sprite());
            LoadImgCallback(picture->sprite(), index);
            co_return;
        }
        reason = picture->error();
    }
    engine::logError(prizeName(index) + " keeps no picture: " + url + " failed " + std::to_string(PICTURE_RETRIES + 1) +
                     " times, last: " + reason);
}

// With fetchedPictureSide 200, a 400 x 300 picture gets 100 * 400 / 200 = 200 pixels per unit. Its
// longer side then spans 2 world units, as 200 pixels do at 100 per unit.
void JSON_Parser::fitToFetchedPictureSide(engine::Sprite& picture) const {
    int longer = std::max(picture.width, picture.height);
    if (fetchedPictureSide <= 0 || longer <= 0) return;
    picture.pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT * static_cast<float>(longer) / fetchedPictureSide;
}

void JSON_Parser::LoadImgCallback(std::shared_ptr<engine::Sprite> picture, std::int32_t index) {
    std::vector<RewardItem>* prizes = prizeTable();
    if (picture == nullptr || prizes == nullptr || index < 0 || static_cast<std::size_t>(index) >= prizes->size()) {
        return;
    }
    std::string name = picture->name;
    (*prizes)[static_cast<std::size_t>(index)].SetSprite(std::move(picture));
    engine::logInfo("Sprite " + std::to_string(index) + " is null? " + name);
}

}  // namespace Kestrelo
