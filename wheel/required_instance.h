// The single-instance look-ups of the wheel scene for callers that cannot go on without them: in a
// half-built scene the missing component is logged once (until it is found again) and the caller skips
// its step instead of failing.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace Kestrelo {

// T::Instance(), or nullptr after logging that `user` found no `name`.
template <typename T>
T* requiredInstance(std::string_view user, std::string_view name) {
    static bool reported = false;
    T* found = T::Instance();
    if (found != nullptr) {
        reported = false;
    } else if (!reported) {
        reported = true;
        engine::logError(std::string(user) + ": the scene has no active " + std::string(name) +
                         "; the step is skipped");
    }
    return found;
}

}  // namespace Kestrelo
