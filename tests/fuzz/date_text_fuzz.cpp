// Fuzz target: the culture-aware date-text parser. The first byte picks a culture and a zone, the rest
// is the text. A text that reads as a moment must read back as the same moment once formatted again.
#include <array>
#include <chrono>
#include <string>

#include "engine/text/culture_format.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct Place {
    const char* culture;
    const char* zone;
};

// Cultures with different date orders, separators and scripts; zones with and without daylight saving.
constexpr std::array<Place, 8> PLACES{{{"en-US", "UTC"},
                                       {"en-US", "America/New_York"},
                                       {"de-DE", "Europe/Berlin"},
                                       {"fr-FR", "Europe/Paris"},
                                       {"ja-JP", "Asia/Tokyo"},
                                       {"ar-EG", "Africa/Cairo"},
                                       {"en-GB", "Europe/London"},
                                       {"hi-IN", "Australia/Lord_Howe"}}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::silenceLogs();
    if (size == 0) return 0;
    const Place& place = PLACES[data[0] % PLACES.size()];
    const std::string_view text = fuzzsupport::asText(data + 1, size - 1);
    auto parsed = engine::parseLocalDateTime(text, place.culture, place.zone);
    if (!parsed) return 0;
    const std::string written = engine::formatLocalDateTime(parsed.value(), place.culture, place.zone);
    auto again = engine::parseLocalDateTime(written, place.culture, place.zone);
    fuzzsupport::require(again.ok() && again.value() == parsed.value(), "a parsed moment reads back once formatted");
    return 0;
}
