/*
 * Sorts curl's many transfer results into the few network error codes that Conduit knows, in a
 * single switch that keeps no state.
 */
#include "host/net/network_error.h"

#include "conduit_table.h"

namespace verdant {

std::int32_t NetworkErrorOf(CURLcode result) {
  switch (result) {
    // This speaks of the transfer alone: by default curl also reports CURLE_OK when the server
    // answered with a status such as 404.
    case CURLE_OK:
      return kNetErrNone;
    // A transfer stopped by one of the program's own callbacks shares this code with a connection
    // that broke midway.
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_WRITE_ERROR:
    case CURLE_PARTIAL_FILE:  // fewer bytes than Content-Length said
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
      return kNetErrAborted;
    case CURLE_LOGIN_DENIED:
      return kNetErrUnauthorized;
    case CURLE_OPERATION_TIMEDOUT:
      return kNetErrTimeout;
    case CURLE_COULDNT_RESOLVE_HOST:
      return kNetErrNotFound;
    // Kept apart from the host look-up above, so a wrong proxy name is not reported as a missing
    // server.
    case CURLE_COULDNT_RESOLVE_PROXY:
      return kNetErrProxy;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return kNetErrInvalid;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
      return kNetErrSecureChannel;
    // Takes a refused connection (CURLE_COULDNT_CONNECT) and each result not listed above, so a
    // code added by a newer curl still gives an error.
    default:
      return kNetErrNoConnection;
  }
}

}  // namespace verdant
