// `sandcove simulate --save`: a run's results written into the machine file's
// edsave record, so that a designer's last measured return travels with the
// machine.
//
// The file is replaced only while it still holds the bytes the run was made
// on; only the record changes, every other byte of the file stays as it was
// written (replaceEdsave), and the file is replaced atomically
// (writeFileAtomically) with its permissions. A failure leaves it untouched.
#pragma once

#include <filesystem>
#include <string>

#include "engine/base/result.h"
#include "returns/simulator/save_editor.h"

namespace sandcove {

// Writes the results of a run (the return fields of results) into the edsave record of the machine file, which must
// still have the SHA-256 digest (64 lower-case hexadecimal digits) it had when the run began.
engine::Result<void> saveResultsToMachine(const std::filesystem::path& file, const std::string& sha256,
                                          const wins::SaveEditor& results);

}  // namespace sandcove
