// The names of the sorting layers every scene draws in. The slot scene uses them all; the wheel and the demo
// shell put their backdrops in the background and the demo's frame in the frame layer.
#pragma once

namespace sandcove {

// In drawing order, with "Default" between the background and the frame: the beach and the water behind the reels
// (or a scene's backdrop); the reels and the rest of the world ("Default"); the cabinet's frame over them; the gauges
// that sit on the frame; the effects over everything.
inline constexpr const char* BACKGROUND_LAYER = "Background";
inline constexpr const char* FRAME_LAYER = "Frame";
inline constexpr const char* GAUGES_LAYER = "Gauges";
inline constexpr const char* EFFECTS_LAYER = "Effects";
// The layer of each scene's backdrop, its first picture, which also fills the bars of a screen of another shape.
inline constexpr const char* BACKDROP_LAYER = BACKGROUND_LAYER;

}  // namespace sandcove
