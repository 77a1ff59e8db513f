// Where written files last. On a desktop a file is on the disk once written and flushed. In the browser the
// program's files live in memory, and only a copy to the page's IndexedDB outlasts a reload: the browser build asks
// for that copy after each write (engine/backend/web/indexed_db_storage.cpp); the desktop build does nothing.
#pragma once

namespace engine {

// Makes the files written so far outlast the program, as far as the platform needs telling. Returns at once: a copy
// asked for while one runs is made when it ends.
void keepWrittenFiles();

}  // namespace engine
