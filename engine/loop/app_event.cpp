#include "engine/loop/app_event.h"

namespace engine {

const char* toString(AppEvent event) {
    switch (event) {
        case AppEvent::focusLost:
            return "focuslost";
        case AppEvent::focusGained:
            return "focusgained";
        case AppEvent::paused:
            return "paused";
        case AppEvent::resumed:
            return "resumed";
        case AppEvent::lowMemory:
            return "lowmemory";
        case AppEvent::quitting:
            return "quitting";
    }
    return "unknown";
}

}  // namespace engine
