#include "core/machine_document.h"

namespace core {

std::optional<MachineJson> parseMachineJson(std::string_view text, std::vector<MachineProblem>& problems) {
    return engine::parseJsonDocument(text, problems, "a machine file");
}

}  // namespace core
