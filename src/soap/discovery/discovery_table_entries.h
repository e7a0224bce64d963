#pragma once
// The service-discovery entries of the exported "SOAP" table (selectors 10
// to 13), for other plug-ins. Main thread only.

#include <cstdint>

#include "soap_table.h"

namespace vidadi::discovery {

SoapDiscoveryHandle* DiscoveryTableQuery(SXText type, std::int32_t kind,
                                         SoapDiscoveryQueryProc callback, void* context);
SoapDiscoveryHandle* DiscoveryTableResolve(SXText type, SXText name, SXText domain,
                                           std::int32_t kind, SoapDiscoveryResolveProc callback,
                                           void* context);
void DiscoveryTableNoOp();
void DiscoveryTableRelease(SoapDiscoveryHandle* handle);

}  // namespace vidadi::discovery
