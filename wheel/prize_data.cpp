#include "wheel/prize_data.h"

#include <exception>
#include <utility>

#include "engine/store/json_problem.h"
#include "wheel/json_fields.h"

namespace Kestrelo {
namespace {

std::optional<PrizeData> readEntry(const WheelJson& entry, const std::string& path, JsonFields& fields) {
    if (!entry.is_object()) {
        fields.expected(entry, path, "an object with \"quant\", \"imgId\" and \"rewardId\"");
        return std::nullopt;
    }
    PrizeData prize;
    bool complete = true;
    if (const WheelJson* value = fields.required(entry, path, "quant")) {
        std::string quantPath = engine::childPath(path, "quant");
        std::optional<std::int32_t> quant = fields.int32(*value, quantPath);
        if (quant && *quant <= 0)
            fields.problem(quantPath, "a prize pays at least 1 coin, got " + std::to_string(*quant));
        complete = complete && quant && *quant > 0;
        prize.quant = quant.value_or(0);
    } else {
        complete = false;
    }
    if (const WheelJson* value = fields.required(entry, path, "imgId")) {
        std::optional<std::string> imgId = fields.text(*value, engine::childPath(path, "imgId"));
        complete = complete && imgId;
        prize.imgId = imgId.value_or("");
    } else {
        complete = false;
    }
    if (const WheelJson* value = fields.required(entry, path, "rewardId")) {
        std::optional<std::int32_t> rewardId = fields.int32(*value, engine::childPath(path, "rewardId"));
        complete = complete && rewardId;
        prize.rewardId = rewardId.value_or(0);
    } else {
        complete = false;
    }
    if (!complete) return std::nullopt;
    return prize;
}

void readList(const WheelJson& document, PrizeDataList& out, std::vector<engine::JsonProblem>& problems) {
    JsonFields fields(problems);
    if (!document.is_object()) return fields.expected(document, "", "an object with the key \"prizeList\"");
    const WheelJson* list = fields.required(document, "", "prizeList");
    if (list == nullptr) return;
    if (!list->is_array()) return fields.expected(*list, "prizeList", "a list of prizes");
    if (list->size() < PRIZE_LIST_MIN_ENTRIES) {
        fields.problem("prizeList", "a list of at least " + std::to_string(PRIZE_LIST_MIN_ENTRIES) +
                                        " prizes is needed, one per slice of the wheel; got " +
                                        std::to_string(list->size()));
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::optional<PrizeData> entry = readEntry((*list)[i], engine::indexPath("prizeList", i), fields);
        if (entry) out.prizeList.push_back(std::move(*entry));
    }
}

}  // namespace

engine::Result<PrizeDataList, std::vector<engine::JsonProblem>> readPrizeList(std::string_view text) {
    std::vector<engine::JsonProblem> problems;
    try {
        std::optional<WheelJson> document = engine::parseJsonDocument(text, problems, "a prize list");
        if (!document) return problems;
        PrizeDataList list;
        readList(*document, list, problems);
        if (!problems.empty()) return problems;
        return list;
    } catch (const std::exception& error) {
        // Nothing above is expected to throw; an exception still ends as a problem, not a crash.
        problems.push_back({"", std::string("the prize list could not be read: ") + error.what()});
        return problems;
    }
}

// The first test that applies gives the sentence, so a/../b is refused for its separator. The last
// two tests catch names that have none, such as a..b and C:coins.
std::optional<std::string> whyNotPlainPictureName(std::string_view imgId) {
    if (imgId.empty()) return "the picture name is empty";
    if (imgId.find('\0') != std::string_view::npos) return "the picture name holds a NUL character";
    if (imgId.find('/') != std::string_view::npos || imgId.find('\\') != std::string_view::npos) {
        return "the picture name holds a path separator; it must name one picture, not a path";
    }
    if (imgId.find("..") != std::string_view::npos)
        return "the picture name holds \"..\", which could leave its folder";
    // The length is tested first because a one-character name has no imgId[1].
    if (imgId.size() >= 2 && imgId[1] == ':') return "the picture name is an absolute path";
    return std::nullopt;
}

bool isPlainPictureName(std::string_view imgId) { return !whyNotPlainPictureName(imgId).has_value(); }

}  // namespace Kestrelo
