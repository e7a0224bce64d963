#pragma once
// The resource manager's entries of the exported "SOAP" table
// (selectors 27 to 35 and 39 to 42; see soap_table.h). Main thread; no
// error reaches the caller: failures answer -1, null or false.

#include <cstdint>

#include "soap_table.h"
#include "verd_types.h"

namespace vidadi {

std::int32_t SoapCreateRootResource(const char* urn);
std::int32_t SoapGetResourceId(const char* url);
std::int32_t SoapAddResource(std::int32_t parent, const char* url, void* unused,
                             std::int32_t state);
void SoapSetResourceState(std::int32_t id, std::int32_t state);
void SoapGetResourceInfo(std::int32_t id, SoapResourceInfoRecord* record);
SXCabinet SoapGetResourceContent(const char* url);
void SoapRemoveResource(std::int32_t parent, std::int32_t id);
void SoapAddResourceClient(SoapResourceClientProc callback, void* clientData);
void SoapRemoveResourceClient(void* unused, void* clientData);
char* SoapGetResourceURL(std::int32_t id);
bool SoapSynchronizerEnabled();
bool SoapSynchronizerNeeded();
bool SoapResourceRuntimeStarted();

/// Drops the registered clients (the plug-in's term step).
bool DestroyResourceClients();

}  // namespace vidadi
