/*
 * Forwards request operations to the HttpRequestFile behind an SXFile handle. Null names and
 * header lines are refused here, with a message that carries the name of the public call, before
 * the request is touched.
 */
#include "host/net/conduit_requests.h"

#include <cstring>
#include <string>

#include "host/net/conduit_service.h"
#include "host/net/http_request_file.h"
#include "host/net/request_file_system.h"
#include "host/net/request_headers.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/files/file_errors.h"

namespace verdant {

// Null until InitializeConduit has run, and again after TerminateConduit.
SXFileSys InternetFileSystem() { return ConduitRunning() ? RequestFileSystem() : nullptr; }

void SetRequestConnection(SXFile request, std::int32_t connection, void* credentials) {
  HttpRequestFile::Of(request).UseConnection(connection, credentials);
}

void AddRequestHeaderField(SXFile request, const char* name, const char* value) {
  if (name == nullptr) RaiseBadArgument("Conduit.AddRequestHeaderField: no header name");
  // A null value is sent on as an empty one; only the name is required.
  HttpRequestFile::Of(request).AddHeader(name, value == nullptr ? "" : value);
}

void AddRequestHeader(SXFile request, const char* line) {
  if (line == nullptr) RaiseBadArgument("Conduit.AddRequestHeader: no header line");
  std::string name;
  std::string value;
  SplitHeaderLine(line, name, value, "Conduit.AddRequestHeader");
  HttpRequestFile::Of(request).AddHeader(name, value);
}

std::int32_t RequestStatus(SXFile request) { return HttpRequestFile::Of(request).Status(); }

char* GetResponseHeader(SXFile request, const char* name, std::int32_t index) {
  if (name == nullptr) RaiseBadArgument("Conduit.GetResponseHeader: no header name");
  const auto value = HttpRequestFile::Of(request).ResponseHeader(name, index);
  // Null means that no such header was found. A header with an empty value still gives a block, of
  // one byte for the terminator.
  if (!value) return nullptr;
  auto* copy = static_cast<char*>(AllocateBlock(value->size() + 1));
  std::memcpy(copy, value->c_str(), value->size() + 1);
  return copy;
}

void ReadAsync(SXFile request, void* buffer, std::int64_t offset, std::size_t length,
               ConduitReadProc proc, void* clientData) {
  // The handle goes along as an argument too, beside the object that it leads to.
  HttpRequestFile::Of(request).StartAsyncRead(request, buffer, offset, length, proc, clientData);
}

std::int32_t RequestNetworkError(SXFile request) {
  return HttpRequestFile::Of(request).NetworkError();
}

}  // namespace verdant
