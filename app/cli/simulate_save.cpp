#include "app/cli/simulate_save.h"

#include <system_error>

#include "core/machine_edsave.h"
#include "core/machine_file.h"
#include "engine/base/sha256.h"
#include "engine/store/atomic_file.h"
#include "engine/store/whole_file.h"

namespace sandcove {
namespace {

namespace fs = std::filesystem;

// The file itself when the path is a link, so that the temporary lies beside it and the link stays a link.
engine::Result<fs::path> linkTarget(const fs::path& file) {
    std::error_code error;
    if (!fs::is_symlink(file, error)) return file;
    fs::path target = fs::canonical(file, error);
    if (error) return engine::Error{"cannot follow the link to the file: " + error.message()};
    return target;
}

}  // namespace

engine::Result<void> saveResultsToMachine(const fs::path& file, const std::string& sha256,
                                          const wins::SaveEditor& results) {
    engine::Result<fs::path> target = linkTarget(file);
    if (!target) return target.error();
    // Read as the machine file was read for the run, so the two hashes are of bytes read alike.
    engine::Result<std::string> text = engine::readWholeFile(target.value(), engine::FileTypes::anyButDirectories);
    if (!text) return engine::Error{"cannot read the file again: " + text.error().message};
    const std::string& bytes = text.value();
    if (engine::sha256Hex(bytes) != sha256) {
        return engine::Error{
            "the file changed while the simulation ran; run it again to save results of the file "
            "as it is now"};
    }
    core::MachineResult<core::MachineFile> machine = core::readMachineText(bytes, target.value().parent_path());
    if (!machine) return engine::Error{"the file no longer reads as a machine"};
    nlohmann::ordered_json record = core::edsaveOf(machine.value());
    wins::writeReturnResults(results, record);
    engine::Result<std::string> replaced = core::replaceEdsave(bytes, record);
    if (!replaced) return replaced.error();

    std::error_code error;
    fs::perms permissions = fs::status(target.value(), error).permissions();
    return engine::writeFileAtomically(target.value(), replaced.value(),
                                       error ? std::nullopt : std::optional<fs::perms>(permissions));
}

}  // namespace sandcove
