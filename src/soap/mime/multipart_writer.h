#pragma once
// CMultipartWriter: the body of a multipart/related request (SOAP with
// attachments): the envelope as the root part and one part per attachment.
//
// The body is never built in memory: delimiters and part headers are short
// pending texts, and part data is read from each part's stream straight into
// the reader's buffer. Parts go out in the order of their Content-IDs (the
// start parameter names the root). The writer must outlive its body stream,
// which reads its parts. Main thread only.

#include <cstdint>
#include <map>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "net/http/request_writer.h"
#include "verd_types.h"

namespace vidadi::soap {

class CMultipartWriter : public CRequestWriter {
 public:
  /// The domain after "@" in the Content-IDs of attachments.
  static constexpr const char* kIdDomain = "vidadi.example";

  CMultipartWriter();
  virtual ~CMultipartWriter() = default;
  CMultipartWriter(const CMultipartWriter&) = delete;
  CMultipartWriter& operator=(const CMultipartWriter&) = delete;

  /// Adds or replaces the part of that id; the stream value is kept (shared)
  /// until the writer goes. Answers the id. The only part of a writer
  /// without a start becomes the start.
  std::string AddPart(const std::string& contentId, const std::string& contentType,
                      const std::string& transferEncoding, const CAgg& stream);
  /// An attachment under an id made of the name, "=", a unique id, "@" and
  /// kIdDomain.
  std::string AddAttachment(const std::string& name, const std::string& contentType,
                            const std::string& transferEncoding, const CAgg& stream);
  /// The root part under a bare unique id.
  std::string AddRootPart(const std::string& contentType, const std::string& transferEncoding,
                          const CAgg& stream);
  void SetStart(const std::string& contentId);

  /// multipart/related; type="text/xml"; start="<id>"; boundary="----=..."
  const char* GetContentType() override { return contentType_.c_str(); }
  const std::string& boundary() const { return boundary_; }
  /// A new read stream (the caller closes it) over the body.
  SXStream GetBodyStream() override;

  /// Fills up to `count` bytes of the body; 0 at its end.
  std::int32_t ReadBody(char* buffer, std::int32_t count);

 private:
  struct Part {
    std::string contentType;
    std::string transferEncoding;
    CAgg data;
  };
  using Parts = std::map<CTextStringPtr, Part, CAggStringDict::KeyLess>;
  enum class State { kNotStarted, kPartHeader, kPartData, kClosing, kFinished };

  /// Delivers pending text; answers the bytes copied.
  std::int32_t DeliverPending(char* buffer, std::int32_t count);
  void QueuePartHeader();

  Parts parts_;
  std::string start_;
  std::string boundary_;
  std::string contentType_;
  Parts::iterator cursor_;
  std::string pending_;
  std::size_t pendingAt_ = 0;
  State state_ = State::kNotStarted;
};

}  // namespace vidadi::soap
