/*
 * Produces a multipart body piece by piece while it is being read. The Add methods store parts in
 * parts_, and GetBodyStream returns a stream whose reads come back through ReadMultipart to
 * ReadBody. ReadBody alternates between short texts queued in pending_ and data read from the part
 * at cursor_, with state_ naming what comes next. This position belongs to the writer and not to
 * the stream, so add the parts and set the start before the first read.
 */
#include "soap/mime/multipart_writer.h"

#include <algorithm>
#include <cstring>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "soap/mime/unique_ids.h"
#include "soap/xml/xml_text.h"

namespace vidadi::soap {

namespace {

constexpr const char* kCrLf = "\r\n";

/// Characters a Content-ID may carry as they are; others are %XX.
std::string IdSafe(const std::string& name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '.' || c == '_' || c == '-' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

// `data` is the writer that GetBodyStream passed as `this`.
std::int32_t ReadMultipart(void* buffer, std::int32_t count, void* data) {
  auto* writer = static_cast<CMultipartWriter*>(data);
  // A stream procedure answers -1: the reader sees a failed read.
  return Guarded(-1, WarnOnError("write a multipart message", ""),
                 [&] { return writer->ReadBody(static_cast<char*>(buffer), count); });
}

void KeepWriter(void*) {}  // the body stream borrows its writer

}  // namespace

CMultipartWriter::CMultipartWriter() : boundary_("----=" + MakeUniqueId()) {
  cursor_ = parts_.end();
}

std::string CMultipartWriter::AddPart(const std::string& contentId, const std::string& contentType,
                                      const std::string& transferEncoding, const CAgg& stream) {
  const CTextStringPtr key = TextFromUtf8(contentId);
  Part& part = parts_[key];
  part.contentType = contentType;
  part.transferEncoding = transferEncoding;
  part.data = stream;
  // The size is taken after the insertion, so 1 means this is the only part. Add the root before
  // the attachments or call SetStart; until a start is set, contentType_ is empty.
  if (start_.empty() && parts_.size() == 1) SetStart(contentId);
  return contentId;
}

std::string CMultipartWriter::AddAttachment(const std::string& name, const std::string& contentType,
                                            const std::string& transferEncoding,
                                            const CAgg& stream) {
  std::string id;
  if (!name.empty()) id = IdSafe(name) + "=";
  id += MakeUniqueId() + "@" + kIdDomain;
  return AddPart(id, contentType, transferEncoding, stream);
}

std::string CMultipartWriter::AddRootPart(const std::string& contentType,
                                          const std::string& transferEncoding, const CAgg& stream) {
  return AddPart(MakeUniqueId(), contentType, transferEncoding, stream);
}

void CMultipartWriter::SetStart(const std::string& contentId) {
  start_ = contentId;
  // The quotation marks are required: MIME allows "=", "<" and "/" in a parameter value only when
  // it is quoted. The id is given without angle brackets, which are added here and in
  // QueuePartHeader.
  contentType_ = "multipart/related; type=\"text/xml\"; start=\"<" + start_ + ">\"; boundary=\"" +
                 boundary_ + "\"";
}

SXStream CMultipartWriter::GetBodyStream() {
  return gHost.support->NewProcedureReadStream(&ReadMultipart, &KeepWriter, this);
}

std::int32_t CMultipartWriter::DeliverPending(char* buffer, std::int32_t count) {
  // With 100 bytes pending and a count of 64, the first call copies 64 and the second 36. The
  // count must be positive, which ReadBody ensures, or the cast would make it huge.
  const std::size_t n = std::min(static_cast<std::size_t>(count), pending_.size() - pendingAt_);
  std::memcpy(buffer, pending_.data() + pendingAt_, n);
  pendingAt_ += n;
  // ReadBody moves on only when pending_ is empty, so the text has to be cleared once it is
  // delivered.
  if (pendingAt_ == pending_.size()) {
    pending_.clear();
    pendingAt_ = 0;
  }
  return static_cast<std::int32_t>(n);
}

// Appends, so that the line break queued for the first part stays in front. cursor_ must be on a
// part.
void CMultipartWriter::QueuePartHeader() {
  const Part& part = cursor_->second;
  pending_ += "--" + boundary_ + kCrLf;
  pending_ += "Content-Id: <" + Utf8Of(cursor_->first.get()) + ">" + kCrLf;
  pending_ += "Content-Transfer-Encoding: " + part.transferEncoding + kCrLf;
  pending_ += "Content-Type: " + part.contentType + kCrLf;
  pending_ += kCrLf;
  state_ = State::kPartData;
}

std::int32_t CMultipartWriter::ReadBody(char* buffer, std::int32_t count) {
  if (parts_.empty() || count <= 0) return 0;
  for (;;) {
    // Queued text goes out before the state is looked at, as state_ already names the step after
    // it.
    if (!pending_.empty()) return DeliverPending(buffer, count);
    switch (state_) {
      case State::kNotStarted:
        cursor_ = parts_.begin();
        pending_ = kCrLf;
        QueuePartHeader();
        break;
      case State::kPartHeader:
        QueuePartHeader();
        break;
      case State::kPartData: {
        CAgg& data = cursor_->second.data;
        std::size_t n = 0;
        if (data.GetKind() == kAggStream && data.AsStream() != nullptr)
          n = gHost.support->ReadFile(buffer, 1, static_cast<std::size_t>(count), data.AsStream());
        // A short read is passed on as it is; only 0 ends the part. A value that is no stream
        // gives a part without data.
        if (n > 0) return static_cast<std::int32_t>(n);
        // This line break belongs to the delimiter that follows, and a reader takes it off the
        // data again.
        pending_ = kCrLf;
        ++cursor_;
        state_ = cursor_ == parts_.end() ? State::kClosing : State::kPartHeader;
        break;
      }
      case State::kClosing:
        pending_ = "--" + boundary_ + "--" + kCrLf;
        state_ = State::kFinished;
        break;
      // Further reads keep answering 0.
      case State::kFinished:
        return 0;
    }
  }
}

}  // namespace vidadi::soap
