#pragma once

namespace tamil::base {

// The cores this process may run on: those of its CPU affinity (taskset, a
// container's cpuset), not every core of the machine; at least 1.
unsigned available_cores();

}  // namespace tamil::base
