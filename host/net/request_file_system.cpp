/*
 * Lets an HTTP request be opened like a file. The driver first turns a request record into a path,
 * raising on a record it cannot use, and later opens such a path as an HttpRequestFile. The driver
 * itself holds no data; what a request needs travels in its path.
 */
#include "host/net/request_file_system.h"

#include <strings.h>

#include "conduit_table.h"
#include "host/net/http_request_file.h"
#include "host/net/request_headers.h"
#include "host/runtime/files/file_device.h"
#include "host/runtime/files/file_errors.h"

namespace verdant {

namespace {

constexpr const char* kRequestSpecType = "EFSOpenData";

bool IsWebURL(const std::string& url) {
  // The lengths 7 and 8 cover the whole prefix with its slashes, in any letter case.
  return strncasecmp(url.c_str(), "http://", 7) == 0 ||
         strncasecmp(url.c_str(), "https://", 8) == 0;
}

class RequestDriver : public FileSystemDriver {
 public:
  std::shared_ptr<const DevicePath> MakePath(const std::string& specType,
                                             const void* spec) override {
    if (specType != kRequestSpecType)
      RaiseBadArgument("the request file system takes \"EFSOpenData\" paths, not \"" + specType +
                       "\"");
    const auto* request = static_cast<const ConduitRequestSpec*>(spec);
    // The order counts: the size is looked at only after the null test, and the pointers only once
    // the record is known to be long enough to hold them. A longer record is accepted.
    if (request == nullptr || request->size < sizeof(ConduitRequestSpec) ||
        request->url == nullptr || request->verb == nullptr)
      RaiseBadArgument("an \"EFSOpenData\" path needs a request record with a URL and a verb");
    const std::string url = request->url;
    if (!IsWebURL(url)) RaiseBadArgument("\"" + url + "\" is not an http: or https: URL");
    // The verb is sent as it stands: a token, so it cannot start a header.
    CheckHeaderField(request->verb, "", "the request for " + url);
    return std::make_shared<RequestPath>(url, request->verb);
  }

  std::int32_t Open(const DevicePath& path, std::uint16_t,
                    std::unique_ptr<FileDevice>& device) override {
    // A path of another kind gives null here and is answered with an error code rather than
    // raised. The open mode is ignored, so reading and writing get the same device.
    const auto* request = dynamic_cast<const RequestPath*>(&path);
    if (request == nullptr) return kFileErrBadPath;
    device = std::make_unique<HttpRequestFile>(*request);
    return kFileErrNone;
  }
};

}  // namespace

SXFileSys RequestFileSystem() {
  // Static because its address is handed to the registration, which runs once, on the first call;
  // later calls return the same handle.
  static RequestDriver driver;
  static const SXFileSys fileSystem = RegisterFileSystem("HTTP", &driver);
  return fileSystem;
}

}  // namespace verdant
