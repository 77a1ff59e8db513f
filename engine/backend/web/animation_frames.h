// The frame loop in a browser page. The loop stays a plain loop: at the end of each frame it waits for the
// browser's next animation frame, handing control back to the page meanwhile (the program is built with
// Emscripten's asyncify, so the wait unwinds and later resumes the loop where it was).
//
// A hidden page gets no animation frames. So that the game still hears of it at once (and stores what it must), the
// wait also ends when the page is hidden or shown again, or is being left.
#pragma once

namespace engine::web {

// Returns at the page's next animation frame, or when the page's visibility changes or it is being left.
void waitForAnimationFrame();

}  // namespace engine::web
