/*
 * Turns failure numbers into localized strings by way of a string id. For a Conduit code,
 * NetworkErrorText picks the id and loads the string in one call; an HTTP status stops at the id,
 * and loading it is left to the caller. Both switches end in a default, so an unlisted number
 * still gets an id.
 */
#include "net/http/network_texts.h"

#include "conduit_table.h"
#include "core/text/string_resources.h"

namespace vidadi {

StringId NetworkErrorStringId(std::int32_t code) {
  switch (code) {
    case kNetErrAborted:
      return IDS_NETWORK_ABORTED;
    case kNetErrUnauthorized:
      return IDS_UNAUTHORIZED;
    case kNetErrTimeout:
      return IDS_NETWORK_TIMEOUT;
    case kNetErrNotFound:
      return IDS_NETWORK_NOT_FOUND;
    case kNetErrProxy:
      return IDS_NETWORK_PROXY;
    case kNetErrNoConnection:
      return IDS_NETWORK_NO_CONNECT;
    case kNetErrInvalid:
      return IDS_NETWORK_INVALID;
    case kNetErrSecureChannel:
      return IDS_NETWORK_SSL;
    default:
      return IDS_NETWORK_GENERAL;
  }
}

StringId HTTPStatusStringId(std::int32_t status) {
  switch (status) {
    case 400:
      return IDS_NETWORK_ABORTED;
    case 401:
    case 402:
    case 403:
      return IDS_UNAUTHORIZED;
    case 404:
      return IDS_NETWORK_NOT_FOUND;
    case 407:
      return IDS_NETWORK_PROXY;
    case 408:
      return IDS_NETWORK_TIMEOUT;
    // These share the no-connection string; a status not listed, such as 501 or 504, takes the
    // general one.
    case 409:
    case 410:
    case 500:
    case 502:
    case 503:
      return IDS_NETWORK_NO_CONNECT;
    default:
      return IDS_NETWORK_GENERAL;
  }
}

TextString* NetworkErrorText(std::int32_t code) {
  return LoadLocalizedTextString(NetworkErrorStringId(code));
}

}  // namespace vidadi
