// The browser keeps the program's files in memory; the page mounts the data directory on IndexedDB (IDBFS), reads it
// back before the game starts, and writes it out again (web/sandcove-page.js, Module.sandcoveWriteStoreOut: one
// copy at a time, the last change always copied). Each write of a stored file asks the page for that copy.
#include <emscripten.h>

#include "engine/store/lasting_storage.h"

namespace engine {
namespace {

EM_JS(void, askThePageToWriteTheStoreOut, (), {
    if (Module.sandcoveWriteStoreOut) Module.sandcoveWriteStoreOut();
});

}  // namespace

void keepWrittenFiles() { askThePageToWriteTheStoreOut(); }

}  // namespace engine
