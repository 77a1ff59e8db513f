// The shape of the screen the game is shown on: the output's size in pixels,
// as the window backend reports it (at start and on every resize) or a
// headless run sets it, and the orientation that size names. Scenes lay
// themselves out for the orientation and rearrange when it changes: they read
// it here and subscribe to onOrientationChanged (engine/loop/subscriptions.h).
//
// Until a backend says otherwise the output is 1920 x 1080, landscape.
#pragma once

#include "engine/loop/event.h"

namespace engine {

// Portrait when the output is taller than wide; a square output is landscape.
enum class Orientation { landscape, portrait };

// The orientation's name as traces and logs write it: "landscape" or "portrait".
const char* toString(Orientation orientation);

struct ScreenSize {
    int width = 1920;
    int height = 1080;

    Orientation orientation() const { return height > width ? Orientation::portrait : Orientation::landscape; }
    friend bool operator==(ScreenSize, ScreenSize) = default;
};

class Screen {
public:
    ScreenSize size() const { return size_; }
    Orientation orientation() const { return size_.orientation(); }

    // Takes the output's new size; sizes below one pixel are ignored (a minimised window reports 0 x 0). Raises
    // onResized when the size changed and then onOrientationChanged when the orientation did. Returns whether the
    // size changed.
    bool setSize(ScreenSize size);

    // Raised with the new size after every change of size.
    Event<ScreenSize> onResized;
    // Raised with the new orientation after a change of size turned it.
    Event<Orientation> onOrientationChanged;

private:
    ScreenSize size_;
};

}  // namespace engine
