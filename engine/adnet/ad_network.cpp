/*
 * Builds the one-line text of an ad error from its number and message.
 */
#include "engine/adnet/ad_network.h"

namespace engine {

std::string AdError::text() const { return "code " + std::to_string(code) + ": " + message; }

}  // namespace engine
