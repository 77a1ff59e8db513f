// The sorting layer registry.
#include "engine/draw/sorting_layers.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

SortingLayers::SortingLayers() : names_{std::string(DEFAULT)} {}

SortingLayers::SortingLayers(std::initializer_list<std::string_view> names) {
    // Added before the loop so that it gets id 0 when missing. A list that names it keeps its own
    // order: "Back", "Default" gives Back 0 and Default 1.
    if (std::find(names.begin(), names.end(), DEFAULT) == names.end()) names_.emplace_back(DEFAULT);
    for (std::string_view name : names) add(name);
}

int SortingLayers::add(std::string_view name) {
    // An id is an index into names_, so a known name keeps its first place and the drawing order
    // does not change.
    if (std::optional<int> known = find(name)) return *known;
    names_.emplace_back(name);
    return count() - 1;
}

Result<int> SortingLayers::idOf(std::string_view name) const {
    if (std::optional<int> known = find(name)) return *known;
    return Error{"unknown sorting layer '" + std::string(name) + "'"};
}

int SortingLayers::idOrDefault(std::string_view name) const {
    Result<int> id = idOf(name);
    if (id) return id.value();
    logError("SortingLayers: " + id.error().message + "; drawing in '" + std::string(DEFAULT) + "'");
    // Dereferenced without a check because both constructors put DEFAULT in and no method here
    // removes a name.
    return *find(DEFAULT);
}

std::string_view SortingLayers::nameOf(int id) const {
    if (id < 0 || id >= count()) return {};
    // The view points into names_, so a later add, which may move the strings, can invalidate it.
    return names_[static_cast<std::size_t>(id)];
}

std::optional<int> SortingLayers::find(std::string_view name) const {
    auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end()) return std::nullopt;
    return static_cast<int>(found - names_.begin());
}

}  // namespace engine
