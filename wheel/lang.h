// Lang: one translation of the wheel scene's labels. Its strings stand in the
// same positions as Configs::defLangStrs; the display name is not shown.
#pragma once

#include <string>
#include <vector>

namespace Kestrelo {

struct Lang {
    std::string langName;
    std::vector<std::string> stringList;
};

}  // namespace Kestrelo
