/*
 * Declares free functions that reach a request through its SXFile handle, and the file system for
 * such requests.
 */
#pragma once
// The request operations of the "Conduit" table (see conduit_table.h).

#include <cstddef>
#include <cstdint>

#include "conduit_table.h"

namespace verdant {

SXFileSys InternetFileSystem();
void SetRequestConnection(SXFile request, std::int32_t connection, void* credentials);
void AddRequestHeaderField(SXFile request, const char* name, const char* value);
void AddRequestHeader(SXFile request, const char* line);
std::int32_t RequestStatus(SXFile request);
// The text returned is a newly allocated copy with its terminator; it is handed over to the caller
// and not kept here.
char* GetResponseHeader(SXFile request, const char* name, std::int32_t index);
void ReadAsync(SXFile request, void* buffer, std::int64_t offset, std::size_t length,
               ConduitReadProc proc, void* clientData);
std::int32_t RequestNetworkError(SXFile request);

}  // namespace verdant
