/*
 * Reads the process's resident memory from Linux's /proc/self/statm and converts it from pages to
 * bytes.
 */
#include "platform/Process.h"

#include <cstdio>
#include <unistd.h>

namespace kv::platform {

std::uint64_t memoryInUse()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return 0;
    unsigned long long totalPages = 0;
    unsigned long long residentPages = 0;
    const int read = std::fscanf(file, "%llu %llu", &totalPages, &residentPages);
    std::fclose(file);
    if (read != 2)
        return 0;
    // With 4096-byte pages, 1000 resident pages give 4096000 bytes.
    return residentPages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

} // namespace kv::platform
