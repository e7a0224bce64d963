#pragma once
// Selectors 1 to 6 of the plug-in's exported "SOAP" table: SOAP requests for
// other plug-ins, and the name encoding of texts.

#include <cstdint>

#include "soap/request/soap_executor.h"
#include "sxextra_table.h"

namespace vidadi::soap {

/// 1: a synchronous SOAP request (encoded, no parameter order) of the
/// cabinet's value to the URL. A new cabinet (the caller's): the decoded
/// reply, or {"error": the error description}.
SXCabinet SoapTableRequest(const char* url, SXCabinet request);
/// 2: the same, asynchronous; `callback` gets the reply's cabinet (or the
/// error description's) once, destroyed after it returns.
void SoapTableRequestAsync(const char* url, SXCabinet request, SoapCabinetCallback callback,
                           void* clientData);
/// 3 and 4: nothing to do.
std::int32_t SoapTableNothing();
/// 5: a new text of letters and digits: others become "_" and four
/// lower-case hex digits of their 16-bit code; "" becomes "_sSs_".
SXText SoapTableEncodeName(SXText text);
/// 6: the inverse of 5.
SXText SoapTableDecodeName(SXText text);

}  // namespace vidadi::soap
