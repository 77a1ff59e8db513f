// The sorting layers: named groups of renderers drawn one after another.
//
// Layers are drawn in the order of their ids, lowest first; within a layer
// renderers are drawn by sortingOrder, lowest first. The layer "Default"
// always exists. The app fills the registry and hands it to the drawing
// backend, which turns each renderer's layer name into an id.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/result.h"

namespace engine {

class SortingLayers {
public:
    static constexpr std::string_view DEFAULT = "Default";

    // Only "Default".
    SortingLayers();
    // The layers in drawing order; "Default" is put first when the list lacks it.
    SortingLayers(std::initializer_list<std::string_view> names);

    // Appends a layer drawn above the others; returns its id (the existing id for a known name).
    int add(std::string_view name);
    // The id of the layer, or an error naming the unknown layer.
    Result<int> idOf(std::string_view name) const;
    // The id of the layer; for an unknown name, logs it and gives the id of "Default".
    int idOrDefault(std::string_view name) const;
    // The name of a layer id, empty for an unknown id.
    std::string_view nameOf(int id) const;
    // The number of layers.
    int count() const { return static_cast<int>(names_.size()); }

private:
    std::optional<int> find(std::string_view name) const;

    std::vector<std::string> names_;
};

}  // namespace engine
