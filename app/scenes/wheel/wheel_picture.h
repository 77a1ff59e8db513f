// The pictures of the lucky-wheel scene: assets/wheel/art/<name>.svg, and the
// prize pictures the wheel file names. A picture that cannot be read is logged
// and replaced by a blank one of its size, so the scene keeps its layout.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace sandcove {

using SpriteRef = std::shared_ptr<const engine::Sprite>;

// The picture of the wheel's art folder, or a blank one of the given size.
std::shared_ptr<engine::Sprite> wheelPicture(const std::string& name, int width, int height);

// The background of slice i of the four in turn (slice_0 to slice_3), its pivot at the wedge's apex.
SpriteRef sliceSprite(int index);

// The prize picture at the path relative to the wheel file's folder; nullptr for an empty path or, logged, for a
// picture that cannot be read, so the slice shows no icon.
SpriteRef prizePicture(const std::filesystem::path& folder, const std::string& path);

}  // namespace sandcove
