// The "edsave" record of a machine file as JSON, and replacing it in the text
// of the file, leaving every other byte of the file as its designer wrote it.
//
// A machine file belongs to its designer: the order of its keys, its spacing
// and the way its numbers are written all stay. Only the value of the
// top-level "edsave" key is replaced, written in the indentation and the line
// ends of the file; a file without the key gets it after its last key. The
// new text is parsed again and must hold the old document with the new
// record, or nothing is replaced.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/machine_file.h"
#include "engine/base/result.h"

namespace core {

// The record as read, in its authored order. MachineFile holds it behind a pointer, so that only the record's users
// see the JSON library.
struct EdsaveRecord {
    nlohmann::ordered_json json;
};

// The machine's edsave record; null when the file has none.
const nlohmann::ordered_json& edsaveOf(const MachineFile& machine);

// The text of a machine file (one JSON object) with its edsave record replaced by the one given.
engine::Result<std::string> replaceEdsave(std::string_view text, const nlohmann::ordered_json& edsave);

}  // namespace core
