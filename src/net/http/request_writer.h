#pragma once
// What a request sends: a body stream and its content type. The SOAP
// executor's single-part writer and the multipart writer implement it.

#include "verd_types.h"

namespace vidadi {

class CRequestWriter {
 public:
  /// The body's Content-Type, or null or "" for none. Owned by the writer;
  /// lives as long as it. Main thread.
  virtual const char* GetContentType() = 0;
  /// The body as a host read stream, or null for no body. SendRequest reads
  /// it to its end and closes it. Main thread.
  virtual SXStream GetBodyStream() = 0;

 protected:
  ~CRequestWriter() = default;  // the maker frees a writer, never SendRequest
};

}  // namespace vidadi
