/*
 * Lists the system's interface addresses, turns each into a plain record, and picks the best way
 * out from those records. The choice is kept apart from the system call, so it can be run on a
 * hand-made list.
 */
#include "platform/device/NetworkReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <vector>

namespace engine {
namespace {

bool isMobileData(const std::string& name) {
    return name.starts_with("wwan") || name.starts_with("rmnet");
}

NetworkInterfaceAddress describe(const ifaddrs& ifa) {
    NetworkInterfaceAddress a;
    a.name = ifa.ifa_name ? ifa.ifa_name : "";
    a.up = (ifa.ifa_flags & IFF_UP) != 0;
    a.running = (ifa.ifa_flags & IFF_RUNNING) != 0;
    a.loopback = (ifa.ifa_flags & IFF_LOOPBACK) != 0;
    // An interface may be listed without an address; hasAddress then stays false and the entry is
    // passed over.
    if (!ifa.ifa_addr) return a;
    if (ifa.ifa_addr->sa_family == AF_INET) {
        a.hasAddress = true;
        // Put in host byte order so the shifts read the leading bytes: 0xA9FE0307 >> 16 gives
        // 0xA9FE.
        uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(ifa.ifa_addr)->sin_addr.s_addr);
        a.linkLocalOrLoopbackAddress = (ip >> 24) == 127 || (ip >> 16) == 0xA9FE;
    } else if (ifa.ifa_addr->sa_family == AF_INET6) {
        a.hasAddress = true;
        const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(ifa.ifa_addr)->sin6_addr;
        a.linkLocalOrLoopbackAddress = IN6_IS_ADDR_LINKLOCAL(&ip) || IN6_IS_ADDR_LOOPBACK(&ip);
    }
    return a;
}

}  // namespace

NetworkReachability ReachabilityFromInterfaces(std::span<const NetworkInterfaceAddress> list) {
    NetworkReachability best = NetworkReachability::NotReachable;
    for (const auto& a : list) {
        if (!a.up || !a.running || a.loopback || !a.hasAddress || a.linkLocalOrLoopbackAddress)
            continue;
        // Nothing beats a local-area link, so the search ends here; mobile data is just
        // remembered, as a later entry may win.
        if (!isMobileData(a.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        best = NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    return best;
}

NetworkReachability ProbeNetworkReachability() {
    ifaddrs* head = nullptr;
    if (getifaddrs(&head) != 0) return NetworkReachability::NotReachable;
    std::vector<NetworkInterfaceAddress> list;
    for (ifaddrs* p = head; p; p = p->ifa_next)
        list.push_back(describe(*p));
    // The records hold their own copies of the names, so the system's list can go.
    freeifaddrs(head);
    return ReachabilityFromInterfaces(list);
}

}  // namespace engine
