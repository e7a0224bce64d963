#pragma once
// The body of a request: the SOAP envelope (or raw bytes), alone or as the
// root of a multipart/related body with the request's attachments.

#include <memory>
#include <string>

#include "core/agg/agg.h"
#include "net/http/request_writer.h"
#include "soap/envelope/soap_writer.h"
#include "soap/mime/multipart_writer.h"
#include "soap/mime/single_part_writer.h"

namespace vidadi::soap {

struct RequestBody {
  std::unique_ptr<CMultipartWriter> multipart;  // with attachments
  std::unique_ptr<CSinglePartWriter> single;    // without
  bool soap = false;                            // an envelope (not raw bytes)
  /// What the HTTP layer sends.
  CRequestWriter* writer() const {
    return multipart ? static_cast<CRequestWriter*>(multipart.get()) : single.get();
  }
};

/// Builds the body of the record. With `asynchronous` a raw request may
/// still carry attachments, as the asynchronous path always allowed. On a
/// writer error answers false with a SOAPError description in "response".
bool BuildRequestBody(CAgg& record, bool asynchronous, RequestBody& body);

}  // namespace vidadi::soap
