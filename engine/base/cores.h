// How many cores the process can spread its threads over.
#pragma once

namespace engine {

// The cores the machine has; at least 1.
int machineCores();

// The cores this process may run on: those of its CPU affinity (a launcher or `taskset` can bind it to a few),
// else the machine's; at least 1.
int usableCores();

}  // namespace engine
