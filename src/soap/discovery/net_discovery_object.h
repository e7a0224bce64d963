#pragma once
// The script object Net.Discovery (its two methods also sit on SOAP):
//
//   Net.Discovery.queryServices({cType, oAsync, aDomains})   -> DiscoveryQuery
//   Net.Discovery.resolveService({cType, cDomain, cService, oResult})
//                                                             -> DiscoveryResolve
//
// "local." browses by multicast, "" by unicast DNS in the resolver's
// default domain. oAsync.addServices / removeServices and oResult.resolve
// are called on the main thread as results come. Both answers carry
// stop(); collecting them stops their requests too. Only batch and console
// scripts may call them.

namespace vidadi::discovery {

/// Has every new script context get Net.Discovery. An init step; true.
bool CreateDiscoveryModule();
/// The matching term step; true.
bool DeleteDiscoveryModule();

}  // namespace vidadi::discovery
