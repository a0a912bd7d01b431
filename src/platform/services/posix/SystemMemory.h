#pragma once
// How much physical memory the machine has.
#include <string_view>

namespace rb::posix {

// Physical memory in megabytes, from sysconf, else /proc/meminfo; 0 if unknown.
int TotalMemoryMb();

// The "MemTotal:" line of a /proc/meminfo text, in megabytes; 0 if absent.
int ParseMemInfoTotalMb(std::string_view meminfo);

} // namespace rb::posix
