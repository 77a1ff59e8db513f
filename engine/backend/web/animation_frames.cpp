#include "engine/backend/web/animation_frames.h"

#include <emscripten.h>

namespace engine::web {
namespace {

// The script is JavaScript: clang-format would split its "=>" and "===".
// clang-format off

// The page's listeners for a hidden, shown or left page are added once, with the first wait, and wake whichever wait
// is under way: adding and removing them in every frame was work the browser did sixty times a second for nothing.
// Before it waits, the loop tells the page that a frame has been presented (Module.sandcoveFramePresented), which is
// how the page knows the game is on screen: the game's frame counter alone also counts a frame still being drawn,
// whose work may have handed the page control half way (a stored file's copy to IndexedDB waits inside the frame).
EM_ASYNC_JS(void, nextAnimationFrameOrPageChange, (), {
    const loop = Module.sandcoveFrameLoop || (Module.sandcoveFrameLoop = (() => {
        const state = { wake: null, framePending: false };
        const wakeNow = () => {
            const wake = state.wake;
            state.wake = null;
            if (wake) wake();
        };
        document.addEventListener("visibilitychange", wakeNow);
        window.addEventListener("pagehide", wakeNow);
        state.frame = () => {
            state.framePending = false;
            wakeNow();
        };
        return state;
    })());
    if (Module.sandcoveFramePresented) Module.sandcoveFramePresented();
    await new Promise((resolve) => {
        loop.wake = resolve;
        // A wait the page's visibility ended leaves its frame asked for: the next wait takes that one.
        if (!loop.framePending) {
            loop.framePending = true;
            requestAnimationFrame(loop.frame);
        }
    });
});
// clang-format on

}  // namespace

void waitForAnimationFrame() { nextAnimationFrameOrPageChange(); }

}  // namespace engine::web
