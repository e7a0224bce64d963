#pragma once
// A request body that is one stream: an envelope or raw bytes.

#include <string>
#include <utility>

#include "net/http/request_writer.h"

namespace vidadi::soap {

class CSinglePartWriter : public CRequestWriter {
 public:
  /// The writer owns neither: the stream is handed on once by GetBodyStream,
  /// and the HTTP layer closes it.
  CSinglePartWriter(std::string contentType, SXStream stream)
      : contentType_(std::move(contentType)), stream_(stream) {}
  virtual ~CSinglePartWriter() = default;
  const char* GetContentType() override { return contentType_.c_str(); }
  SXStream GetBodyStream() override { return std::exchange(stream_, nullptr); }

 private:
  std::string contentType_;
  SXStream stream_ = nullptr;
};

}  // namespace vidadi::soap
