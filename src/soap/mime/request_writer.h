#pragma once
// CRequestWriter: what the HTTP layer sends as a request's body.

#include <string>

#include "verd_types.h"

namespace vidadi::soap {

class CRequestWriter {
 public:
  virtual ~CRequestWriter() = default;
  /// The Content-Type header value; empty for none.
  virtual std::string GetContentType() = 0;
  /// A new read stream over the body (the caller closes it), or null for
  /// no body. The writer must outlive the stream.
  virtual SXStream GetBodyStream() = 0;
};

/// A body that is one stream (an envelope, raw bytes).
class CSinglePartWriter : public CRequestWriter {
 public:
  CSinglePartWriter() = default;
  CSinglePartWriter(std::string contentType, SXStream stream)
      : contentType_(std::move(contentType)), stream_(stream) {}
  /// The writer owns neither: the stream is handed on once by GetBodyStream.
  void Set(std::string contentType, SXStream stream) {
    contentType_ = std::move(contentType);
    stream_ = stream;
  }
  std::string GetContentType() override { return contentType_; }
  SXStream GetBodyStream() override { return stream_; }

 private:
  std::string contentType_;
  SXStream stream_ = nullptr;
};

}  // namespace vidadi::soap
