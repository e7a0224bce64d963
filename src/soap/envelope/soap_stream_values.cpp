#include "soap/envelope/soap_stream_values.h"

#include "soap/envelope/soap_members.h"
#include "soap/filters/stream_filters.h"

namespace vidadi::soap {

CAgg Base64TextOf(CAgg& streamValue) {
  return OwnedStreamValue(OpenEncodingStream(streamValue.AsStream(), kFilterBase64, false));
}

}  // namespace vidadi::soap
