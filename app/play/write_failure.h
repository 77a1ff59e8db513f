// Failed writes of the commands' output. Every command reports them the same
// way, naming where the output went and the system's reason, and exits with
// code 1: output that silently went nowhere would pass for a run that worked.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace sandcove {

// "cannot write to <target>: <the reason for errno error>"; without an errno, that the output was lost.
std::string cannotWrite(const std::string& target, int error);
// Gives standard output, when it is not a terminal, a buffer that holds a command's whole text, so that a
// failed write happens at a flush, where its reason is known. Call before anything is written.
void bufferStandardOutput();
// Writes out what standard output holds; a failure is kept, with its reason, for standardOutputFailure.
void flushStandardOutput();
// Flushes standard output; why it failed, when a write to it failed now or at an earlier flush.
std::optional<std::string> standardOutputFailure();
// Writes text to the file, replacing what it held; fails with the sentence saying why.
engine::Result<void> writeTextFile(const std::filesystem::path& file, std::string_view text);

}  // namespace sandcove
