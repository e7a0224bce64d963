// The host's "Conduit" table.
#include "conduit_table.h"
#include "host/net/conduit_requests.h"
#include "host/net/conduit_service.h"
#include "host/net/conduit_urls.h"
#include "host/runtime/core/host_errors.h"
#include "host/tables/served_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const ConduitTable kOperations = {
    .header = TableHeaderFor<ConduitTable>(),
    .Initialize = &InitializeConduit,
    .OpenConnection = &OpenHttpConnection,
    .EnableAuthentication = [](std::int32_t c,
                               bool on) { HttpConnectionOf(c).SetServerAuthentication(on); },
    .SetAuthenticationProc = [](std::int32_t c,
                                ConduitAuthProc proc) { HttpConnectionOf(c).SetServerLogin(proc); },
    .EnableAuthentication2 = [](std::int32_t c,
                                bool on) { HttpConnectionOf(c).SetProxyAuthentication(on); },
    .SetAuthenticationProc2 = [](std::int32_t c,
                                 ConduitAuthProc proc) { HttpConnectionOf(c).SetProxyLogin(proc); },
    .SetQuiet = [](std::int32_t c, bool quiet) { HttpConnectionOf(c).SetQuiet(quiet); },
    .SetAutomaticCookies =
        [](std::int32_t c, bool automatic) { HttpConnectionOf(c).SetAutomaticCookies(automatic); },
    .SetTimeouts =
        [](std::int32_t c, const ConduitTimeouts* t) {
          if (t == nullptr || t->size < sizeof(ConduitTimeouts))
            RaiseError(kErrBadParameter, "Conduit.SetTimeouts: no time-out record");
          HttpConnectionOf(c).SetTimeouts(t->connectMs, t->transferMs);
        },
    .CloseConnection = &CloseHttpConnection,
    .Terminate = &TerminateConduit,
    .InternetFileSystem = &InternetFileSystem,
    .SetRequestConnection = &SetRequestConnection,
    .AddRequestHeaderField = &AddRequestHeaderField,
    .AddRequestHeader = &AddRequestHeader,
    .RequestStatus = &RequestStatus,
    .GetResponseHeader = &GetResponseHeader,
    .ReadAsync = &ReadAsync,
    .RequestNetworkError = &RequestNetworkError,
    .SplitURL = &SplitURL,
    .CombineURL = &CombineURL,
    .CanonicalizeURL = &CanonicalizeURL,
    .ParseHTTPDate = &ParseHTTPDate,
};

}  // namespace

ServedTable<ConduitTable>& ConduitServed() {
  static ServedTable<ConduitTable> served{"Conduit", kConduitVersion, kOperations};
  return served;
}

}  // namespace verdant
