// What the platform tells a running app about its life, whatever the platform:
// a desktop window, a phone's app lifecycle, or a script of a headless run.
//
//   focusLost, focusGained  the app stopped or started taking the player's input (another window came to the front)
//   paused, resumed         the app went out of sight or came back (minimised, hidden, sent to the background)
//   lowMemory               the system is short of memory and may end the app soon
//   quitting                the app is about to end
#pragma once

namespace engine {

enum class AppEvent { focusLost, focusGained, paused, resumed, lowMemory, quitting };

// The event's name as traces and logs write it: "focuslost", "paused", ...
const char* toString(AppEvent event);

}  // namespace engine
