// LabelForPicture: keeps a UI text in step with the picture an image shows,
// for a button whose presenter swaps its picture (the spin button shows its
// stop picture while the reels turn): the text reads `shownText` while the
// image shows `picture` and `otherText` otherwise.
#pragma once

#include <memory>
#include <string>

#include "engine/draw/sprite.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace engine {

class LabelForPicture : public engine::Component {
public:
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    std::shared_ptr<const engine::Sprite> picture;
    std::string shownText;
    std::string otherText;

protected:
    void onUpdate() override;
    void remapReferences(const engine::CopyMap& copies) override;
};

}  // namespace engine
