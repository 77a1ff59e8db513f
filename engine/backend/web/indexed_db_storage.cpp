// The browser keeps the program's files in memory; the page mounts the data directory on IndexedDB (IDBFS) and
// reads it back before the game starts. Each write asks for a copy of the changes to IndexedDB. A copy runs
// asynchronously: one asked for while another runs is made once that one ends, so the last write is always copied.
#include <emscripten.h>

#include "engine/store/lasting_storage.h"

namespace engine {
namespace {

// The script is JavaScript: clang-format would split its "=>" and "===".
// clang-format off
EM_JS(void, copyFilesToIndexedDb, (), {
    if (typeof IDBFS === "undefined") return;
    if (Module.sandcoveStorageCopying) {
        Module.sandcoveStorageCopyAgain = true;
        return;
    }
    Module.sandcoveStorageCopying = true;
    const copy = () => FS.syncfs(false, (error) => {
        if (error) err("sandcove: error: the stored settings could not be copied to the browser's storage: " + error);
        if (Module.sandcoveStorageCopyAgain) {
            Module.sandcoveStorageCopyAgain = false;
            copy();
        } else {
            Module.sandcoveStorageCopying = false;
        }
    });
    copy();
});
// clang-format on

}  // namespace

void keepWrittenFiles() { copyFilesToIndexedDb(); }

}  // namespace engine
