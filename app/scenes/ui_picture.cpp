#include "app/scenes/ui_picture.h"

#include "app/scenes/assets_directory.h"
#include "engine/base/log.h"
#include "engine/draw/sprite.h"

namespace sandcove {

std::shared_ptr<engine::Sprite> uiPicture(const std::string& name, float pixelsPerUnit) {
    auto sprite = engine::Sprite::load(assetsDirectory() / "ui" / (name + ".svg"), pixelsPerUnit);
    if (sprite.ok()) return sprite.value();
    engine::logError(sprite.error().message);
    return nullptr;
}

std::shared_ptr<engine::Sprite> uiPictureOrBlank(const std::string& name, int width, int height) {
    std::shared_ptr<engine::Sprite> sprite = uiPicture(name);
    return sprite != nullptr ? sprite : engine::Sprite::fromSize(name, width, height);
}

}  // namespace sandcove
