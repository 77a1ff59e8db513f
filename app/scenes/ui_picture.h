// The pictures of the assets' ui folder, by name ("spin" is ui/spin.svg).
#pragma once

#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace sandcove {

// The picture at the given scale; nullptr, with the error logged, when it cannot be read.
std::shared_ptr<engine::Sprite> uiPicture(const std::string& name, float pixelsPerUnit = 100);

// The picture, or a blank one of the given size in its place when it cannot be read (logged), so that the element
// showing it keeps its size and stays pressable.
std::shared_ptr<engine::Sprite> uiPictureOrBlank(const std::string& name, int width, int height);

}  // namespace sandcove
