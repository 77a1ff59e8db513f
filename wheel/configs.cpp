#include "wheel/configs.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/saturating.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/single_instance.h"
#include "engine/text/culture_format.h"

namespace Kestrelo {

Configs* Configs::Instance() { return engine::SingleInstance<Configs>::get(); }

std::string Configs::GetValueFormated(std::int32_t value, std::string_view culture) {
    return engine::formatGroupedInteger(value, culture);
}

void Configs::setAuthoredPrizes(std::vector<RewardItem> table) {
    prizes = std::move(table);
    largestAuthoredPrize_ = 0;
    for (const RewardItem& prize : prizes)
        largestAuthoredPrize_ = std::max(largestAuthoredPrize_, prize.rewardQuantity);
    largestAllowedPrize_ = engine::saturatingMul(largestAuthoredPrize_, PRIZE_LIMIT_TIMES_AUTHORED);
}

std::string Configs::whyNotAllowedPrize(std::int32_t quantity) const {
    if (isAllowedPrize(quantity)) return {};
    if (quantity < 1) return "a prize pays at least 1 coin, not " + std::to_string(quantity);
    return std::to_string(quantity) + " coins is more than the " + std::to_string(largestAllowedPrize_) +
           " a prize may pay (" + std::to_string(PRIZE_LIMIT_TIMES_AUTHORED) + " times the wheel's largest prize, " +
           std::to_string(largestAuthoredPrize_) + ")";
}

// Any langId outside langs, such as -1, falls back to the built-in strings.
const std::vector<std::string>& Configs::selectedStrings() const {
    if (langId >= 0 && static_cast<std::size_t>(langId) < langs.size()) return langs[langId].stringList;
    return defLangStrs;
}

void Configs::onStarted() { applyLanguage(); }

// Passes each label pointer through the copy map, so a copied object writes to its own labels and
// not to the original's.
void Configs::remapReferences(const engine::CopyMap& copies) {
    for (engine::Text*& label : langLabels) label = copies.map(label);
    for (engine::TextMesh*& label : txtMeshLabels) label = copies.map(label);
}

namespace {

void reportMissing(const Configs& configs, const std::string& what) {
    engine::logError("Configs on '" + configs.object().name() + "': " + what +
                     " is missing; its text is left as it was");
}

}  // namespace

void Configs::applyLanguage() {
    const std::vector<std::string>& strings = selectedStrings();
    // The UI labels take every string but the last two of the chosen list.
    for (std::size_t i = 0; i + 2 < strings.size(); ++i) {
        if (i < langLabels.size() && langLabels[i] != nullptr) {
            langLabels[i]->text = strings[i];
        } else {
            reportMissing(*this, "langLabels[" + std::to_string(i) + "]");
        }
    }
    // The text meshes take the last two positions of the built-in list, which a translation follows.
    if (defLangStrs.size() < 2) return;
    // With 10 built-in strings the meshes take positions 8 and 9, whatever the translation's
    // length. A translation of 9 strings fills the first mesh and reports string 9 as missing.
    std::size_t firstMesh = defLangStrs.size() - 2;
    for (std::size_t m = 0; m < 2; ++m) {
        std::size_t position = firstMesh + m;
        if (m >= txtMeshLabels.size() || txtMeshLabels[m] == nullptr) {
            reportMissing(*this, "txtMeshLabels[" + std::to_string(m) + "]");
        } else if (position >= strings.size()) {
            reportMissing(*this, "string " + std::to_string(position) + " of language " + std::to_string(langId));
        } else {
            txtMeshLabels[m]->text = strings[position];
        }
    }
}

}  // namespace Kestrelo
