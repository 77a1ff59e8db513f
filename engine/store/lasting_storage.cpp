#include "engine/store/lasting_storage.h"

namespace engine {

// A flushed file on the disk lasts as it is.
void keepWrittenFiles() {}

}  // namespace engine
