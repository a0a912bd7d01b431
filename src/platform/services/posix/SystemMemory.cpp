/*
 * Finds the size of physical memory by asking sysconf first and parsing the text of /proc/meminfo
 * when that gives no plausible figure. Both ways end in whole megabytes, rounded down.
 */
#include "posix/SystemMemory.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace rb::posix {

int ParseMemInfoTotalMb(std::string_view meminfo) {
    constexpr std::string_view key = "MemTotal:";
    size_t at = meminfo.find(key);
    // The key counts only at the start of the text or of a line.
    if (at == std::string_view::npos || (at > 0 && meminfo[at - 1] != '\n')) return 0;
    size_t i = at + key.size();
    while (i < meminfo.size() && (meminfo[i] == ' ' || meminfo[i] == '\t')) ++i;
    uint64_t kb = 0;
    bool digits = false;
    while (i < meminfo.size() && meminfo[i] >= '0' && meminfo[i] <= '9') {
        kb = kb * 10 + uint64_t(meminfo[i] - '0');
        digits = true;
        ++i;
        if (kb > (uint64_t(1) << 50)) return 0;
    }
    if (!digits) return 0;
    // The line is in kB: "MemTotal: 16384256 kB" gives 16000.
    return int(kb / 1024);
}

int TotalMemoryMb() {
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
        // 4194304 pages of 4096 bytes give 16384; the bound below keeps the result within an int.
        uint64_t mb = uint64_t(pages) * uint64_t(pageSize) / (1024 * 1024);
        if (mb > 0 && mb < uint64_t(1) << 30) return int(mb);
    }
#endif
    std::ifstream file("/proc/meminfo");
    if (!file) return 0;
    std::ostringstream text;
    text << file.rdbuf();
    return ParseMemInfoTotalMb(text.str());
}

} // namespace rb::posix
