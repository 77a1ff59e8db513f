#include "engine/backend/web/animation_frames.h"

#include <emscripten.h>

namespace engine::web {
namespace {

// The script is JavaScript: clang-format would split its "=>" and "===".
// clang-format off
EM_ASYNC_JS(void, nextAnimationFrameOrPageChange, (), {
    await new Promise((resolve) => {
        let waiting = true;
        const wake = () => {
            if (!waiting) return;
            waiting = false;
            document.removeEventListener("visibilitychange", wake);
            window.removeEventListener("pagehide", wake);
            resolve();
        };
        document.addEventListener("visibilitychange", wake);
        window.addEventListener("pagehide", wake);
        requestAnimationFrame(wake);
    });
});
// clang-format on

}  // namespace

void waitForAnimationFrame() { nextAnimationFrameOrPageChange(); }

}  // namespace engine::web
