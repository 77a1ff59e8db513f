#include "wins/slot_lines.h"

namespace wins {

// The payline polylines are not built yet; there is nothing to show or hide.
void SlotLines::displayLines(int /*upTo*/) {}

void SlotLines::hideLines() {}

}  // namespace wins
