#include "engine/loop/screen.h"

namespace engine {

const char* toString(Orientation orientation) {
    return orientation == Orientation::portrait ? "portrait" : "landscape";
}

bool Screen::setSize(ScreenSize size) {
    if (size.width < 1 || size.height < 1 || size == size_) return false;
    const Orientation before = orientation();
    size_ = size;
    onResized.raise(size_);
    if (orientation() != before) onOrientationChanged.raise(orientation());
    return true;
}

}  // namespace engine
