#pragma once
// A multipart/related reply read into its parts. The MIME reader of the
// SOAP layer implements it; the HTTP layer hands it the reply when the
// reply's Content-Type says multipart/related and passes on the root part.

#include <string>
#include <string_view>
#include <vector>

#include "net/http/http_header.h"
#include "verd_types.h"

namespace vidadi {

class CMultipartReply {
 public:
  virtual ~CMultipartReply() = default;
  /// Reads the whole reply body: `readAhead` are its first bytes, already
  /// taken from `file`, the rest follows in `file` (VerdSupport.ReadFileBytes
  /// to its end). `headers` holds the reply's Content-Type entry. Raises a
  /// host error for a body that does not parse. Main thread.
  virtual void ReadParts(const std::vector<HTTPHeader>& headers, std::string_view readAhead,
                         SXFile file) = 0;
  /// The Content-Type of the root part ("start", else the first), or "".
  virtual std::string StartContentType() const = 0;
  /// The root part's bytes as a read stream that the parts keep (the
  /// caller does not close it); null when there is none.
  virtual SXStream StartData() = 0;
};

}  // namespace vidadi
