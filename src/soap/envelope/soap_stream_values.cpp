/*
 * Opens a base64 encoding stream over the value's stream and wraps it in an owning value.
 */
#include "soap/envelope/soap_stream_values.h"

#include "net/filters/stream_filters.h"
#include "soap/envelope/soap_members.h"

namespace vidadi::soap {

CAgg Base64TextOf(CAgg& streamValue) {
  return OwnedStreamValue(OpenEncodingStream(streamValue.AsStream(), kFilterBase64, false));
}

}  // namespace vidadi::soap
