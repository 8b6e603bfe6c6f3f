#include "core/concurrency/parallel_indices.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace brevino {

std::size_t usable_cores() {
    const std::size_t machine = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
#if defined(__linux__)
    // The standard library counts the machine's cores, not those the
    // process is confined to (taskset, a container's cpuset).
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        return count > 0 ? std::min(machine, static_cast<std::size_t>(count)) : machine;
    }
#endif
    return machine;
}

}  // namespace brevino
