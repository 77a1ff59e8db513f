// The JSON paths that problems of a machine file are reported at
// ("symbolSets[2].symbols[0]"), for every stage that reports them: reading,
// validating and building.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The path of a key of the object at path ("key" at the top level).
std::string childPath(const std::string& path, std::string_view key);
// The path of an element of the list at path.
std::string indexPath(const std::string& path, std::size_t index);

}  // namespace core
