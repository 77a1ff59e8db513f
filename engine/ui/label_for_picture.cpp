#include "engine/ui/label_for_picture.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

void LabelForPicture::onUpdate() {
    if (image == nullptr || label == nullptr) return;
    const std::string& wanted = picture != nullptr && image->sprite == picture ? shownText : otherText;
    // Assigned only on a change, so a steady frame copies nothing.
    if (label->text != wanted) label->text = wanted;
}

void LabelForPicture::remapReferences(const engine::CopyMap& copies) {
    image = copies.map(image);
    label = copies.map(label);
}

}  // namespace engine
