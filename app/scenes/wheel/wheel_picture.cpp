#include "app/scenes/wheel/wheel_picture.h"

#include "app/scenes/assets_directory.h"
#include "engine/base/log.h"
#include "engine/draw/sprite.h"

namespace sandcove {
namespace {

constexpr int SLICE_WIDTH = 204;
constexpr int SLICE_HEIGHT = 392;

}  // namespace

std::shared_ptr<engine::Sprite> wheelPicture(const std::string& name, int width, int height) {
    auto sprite = engine::Sprite::load(assetsDirectory() / "wheel" / "art" / (name + ".svg"));
    if (sprite.ok()) return sprite.value();
    engine::logError(sprite.error().message);
    return engine::Sprite::fromSize(name, width, height);
}

SpriteRef sliceSprite(int index) {
    std::shared_ptr<engine::Sprite> sprite = wheelPicture("slice_" + std::to_string(index), SLICE_WIDTH, SLICE_HEIGHT);
    sprite->pivot = {0.5F, 0};
    return sprite;
}

SpriteRef prizePicture(const std::filesystem::path& folder, const std::string& path) {
    if (path.empty()) return nullptr;
    auto sprite = engine::Sprite::load(folder / path);
    if (sprite.ok()) return sprite.value();
    engine::logError(sprite.error().message);
    return nullptr;
}

}  // namespace sandcove
