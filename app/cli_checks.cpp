#include "app/cli_checks.h"

#include <string>

namespace sandcove {

CLI::Validator nonNegativeCount() {
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            try {
                std::size_t used = 0;
                long long value = std::stoll(text, &used);
                if (used == text.size() && value >= 0) return {};
            } catch (const std::exception&) {
            }
            return "expected a whole number of 0 or more, got '" + text + "'";
        },
        "COUNT");
}

}  // namespace sandcove
