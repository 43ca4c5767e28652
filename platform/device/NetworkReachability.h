#pragma once
// Whether the device can reach the internet, judged cheaply from its own network
// interfaces (no traffic): an interface that is up and running, is not the loopback and
// holds an address that is not link-local counts as a way out.
#include <span>
#include <string>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,  // a mobile-data interface (wwan*, rmnet*)
    ReachableViaLocalAreaNetwork,
};

// One address of one interface, as the system lists them.
struct NetworkInterfaceAddress {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    bool linkLocalOrLoopbackAddress = false;  // 127/8, 169.254/16, ::1, fe80::/10
    bool hasAddress = false;                  // an IPv4 or IPv6 address
};

// A local-area way out wins over mobile data.
NetworkReachability ReachabilityFromInterfaces(std::span<const NetworkInterfaceAddress> list);

// The system's interfaces right now (getifaddrs; a local call, quick).
NetworkReachability ProbeNetworkReachability();

}  // namespace engine
