#pragma once
// Whether the machine has a network link a request could go out on.
struct sockaddr;

namespace rb::posix {

// True when some interface is up and running, is not the loopback, and has an
// IPv4 or IPv6 address other than a link-local one.
bool HasActiveNetworkInterface();

// The test applied to each interface (flags as getifaddrs reports them).
bool IsUsableInterface(unsigned flags, const sockaddr* address);

} // namespace rb::posix
