#pragma once
// The namespace URIs of SOAP envelopes, as the standards spell them.

#include "soap/envelope/soap_writer.h"

namespace vidadi::soap {

inline constexpr const char* kXsiUri = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kXsiUri1999 = "http://www.w3.org/1999/XMLSchema-instance";
inline constexpr const char* kXsdUri = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* kEnvelope11Uri = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kEnvelope12Uri = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr const char* kEncoding11Uri = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr const char* kEncoding12Uri = "http://www.w3.org/2003/05/soap-encoding";
inline constexpr const char* kInclusionUri =
    "http://www.w3.org/2003/06/soap/features/binary-inclusion";
/// The name of an element that stands for an attachment: namespace, ":", local.
inline constexpr const char* kInclusionName =
    "http://www.w3.org/2003/06/soap/features/binary-inclusion:Inclusion";

inline const char* EnvelopeUri(SoapVersion version) {
  return version == kSoap12 ? kEnvelope12Uri : kEnvelope11Uri;
}
inline const char* EncodingUri(SoapVersion version) {
  return version == kSoap12 ? kEncoding12Uri : kEncoding11Uri;
}

}  // namespace vidadi::soap
