/*
 * Decides whether the machine has a usable network link by walking the system's interface list and
 * testing entries until one passes. The test looks at the interface flags first, then at the
 * address, and turns down address families other than IPv4 and IPv6.
 */
#include "posix/NetworkInterfaces.h"

#if !defined(__EMSCRIPTEN__)
#include <ifaddrs.h>
#endif
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstring>

namespace rb::posix {

bool IsUsableInterface(unsigned flags, const sockaddr* address) {
    // getifaddrs lists interfaces without an address too, with a null pointer.
    if (!address) return false;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) return false;
    if (address->sa_family == AF_INET) {
        sockaddr_in in4;
        // Copied out, since a plain sockaddr need not be aligned for the larger type.
        std::memcpy(&in4, address, sizeof in4);
        uint32_t host = ntohl(in4.sin_addr.s_addr);
        if ((host >> 24) == 127) return false;          // loopback range
        if ((host >> 16) == 0xA9FE) return false;       // 169.254/16, no DHCP answer
        return host != 0;
    }
    if (address->sa_family == AF_INET6) {
        sockaddr_in6 in6;
        std::memcpy(&in6, address, sizeof in6);
        const uint8_t* b = in6.sin6_addr.s6_addr;
        // The mask keeps the top two bits, so fe80 to febf match: 0xBF & 0xC0 is 0x80.
        if (b[0] == 0xFE && (b[1] & 0xC0) == 0x80) return false;   // fe80::/10
        static const uint8_t loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        static const uint8_t any[16] = {};
        return std::memcmp(b, loopback, 16) != 0 && std::memcmp(b, any, 16) != 0;
    }
    return false;
}

bool HasActiveNetworkInterface() {
#if defined(__EMSCRIPTEN__)
    return true;  // the browser does not tell; requests fail on their own
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) found = IsUsableInterface(it->ifa_flags, it->ifa_addr);
    // The list belongs to this function, and found is a plain bool that outlives it.
    freeifaddrs(list);
    return found;
#endif
}

} // namespace rb::posix
