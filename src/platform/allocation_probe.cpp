/*
 * Holds the one instance of the allocation counters, initialised before any dynamic initialisation
 * runs.
 */
#include "platform/allocation_probe.h"

namespace foliant::platform {

constinit AllocationProbe allocationProbe;

}  // namespace foliant::platform
