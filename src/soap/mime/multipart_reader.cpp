/*
 * Parses a multipart body as its bytes arrive. Feed appends to buffer_ and runs Step until no more
 * progress is possible; Step passes the buffer to the handler for state_, which goes from preamble
 * to headers to data, back to headers for a further part, and ends in the epilogue. The part being
 * read lives in open_ until EndPart files it in parts_ and ids_. The boundary must be known before
 * the first Feed, and Finish must come last, as it settles the start part and catches a body cut
 * short. After the first error no further step runs.
 */
#include "soap/mime/multipart_reader.h"

#include <algorithm>
#include <cctype>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "soap/xml/self_deleting_file_stream.h"
#include "soap/xml/xml_text.h"
#include "string_ids.h"

namespace vidadi::soap {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

std::string Lower(std::string text) {
  // The cast is needed: std::tolower is undefined for negative values, which bytes above 127 are
  // where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Unquoted(std::string text) {
  // The size check keeps a lone quotation mark from counting as both the opening and the closing
  // one.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = text.substr(1, text.size() - 2);
  return text;
}

std::string BadMultipart(const std::string& detail) {
  const CTextStringPtr text(LoadLocalizedTextString(IDS_SOAP_BAD_MULTIPART));
  return Utf8Of(text.get()) + " (" + detail + ")";
}

}  // namespace

// The first piece is the header's main value, so the search starts at index 1, and the first match
// wins. In multipart/related; type="a;b"; Boundary=xyz the quoted ";" does not split, and asking
// for "boundary" gives xyz.
std::string HeaderParameter(const std::string& headerValue, const std::string& name) {
  // Split at ";" outside quotation marks.
  std::vector<std::string> pieces(1);
  bool quoted = false;
  for (const char c : headerValue) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted)
      pieces.emplace_back();
    else
      pieces.back() += c;
  }
  const std::string wanted = Lower(name);
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    const std::string piece = Trimmed(pieces[i]);
    const std::size_t equals = piece.find('=');
    if (equals == std::string::npos) continue;
    if (Lower(Trimmed(piece.substr(0, equals))) == wanted)
      return Unquoted(Trimmed(piece.substr(equals + 1)));
  }
  return {};
}

// The part now being received, from its opening delimiter to the next one. The file and path stay
// null until the blank line after the headers, and a null file later means there is nothing to
// close here.
struct CMultipartReader::OpenPart {
  std::map<std::string, std::string> headers;
  std::string lastHeader;
  SXFileSys fileSys = nullptr;
  SXPath path = nullptr;
  SXFile file = nullptr;
};

CMultipartReader::CMultipartReader() = default;

CMultipartReader::CMultipartReader(const std::string& contentType) { SetContentType(contentType); }

void CMultipartReader::SetContentType(const std::string& contentType) {
  const std::string boundary = HeaderParameter(contentType, "boundary");
  // A value without a boundary leaves an earlier delimiter_ in place, whereas start_ is replaced
  // in either case, even by an empty text.
  if (!boundary.empty()) delimiter_ = "--" + boundary;
  start_ = HeaderParameter(contentType, "start");
}

CMultipartReader::~CMultipartReader() {
  // EndPart empties open_, so it is still set here only when parsing stopped inside a part.
  if (!open_) return;
  const VerdSupportTable& support = *gHost.support.table;
  WarnOfHostError("remove a half-written spool file", "",
                  [&] {  // a spool file left half-written is only removed
                    if (open_->file != nullptr) support.CloseFile(open_->file);
                    support.RemoveFile(open_->fileSys, open_->path);
                    support.ReleasePath(open_->fileSys, open_->path);
                  });
}

bool CMultipartReader::Fail(const std::string& why) {
  // The first reason is kept, as later ones only follow from it. The text is never empty, because
  // of the added parentheses, so HasError can rely on it. The constant false lets callers return
  // the call directly.
  if (error_.empty()) error_ = BadMultipart(why);
  return false;
}

bool CMultipartReader::Feed(const char* bytes, std::size_t length) {
  if (HasError()) return false;
  if (delimiter_.empty()) return Fail("no boundary parameter");
  // Counted before buffering, so a block that passes the limit is never stored. With a limit of
  // 10, blocks of 6 and 4 bytes pass, but 6 and 5 make 11 and fail.
  fed_ += static_cast<std::int64_t>(length);
  if (OverLimit()) return Fail(refusal_);
  buffer_.append(bytes, length);
  // A step answers true when it made progress and the rest of the buffer may hold more, so one
  // block can complete several headers or parts.
  while (Step(false)) {
  }
  return !HasError();
}

bool CMultipartReader::Finish() {
  if (HasError()) return false;
  if (delimiter_.empty()) return Fail("no boundary parameter");
  while (Step(true)) {
  }
  if (HasError()) return false;
  if (state_ != State::kEpilogue) return Fail("the body ends before its closing delimiter");
  // This must wait for the end of the body: ids_ is in order of arrival, and its first entry
  // stands in for a missing start parameter.
  if (start_.empty() && !ids_.empty()) start_ = ids_.front();
  return true;
}

bool CMultipartReader::ReadParts(SXStream body) {
  std::string block(kBlockSize, '\0');
  for (;;) {
    const std::size_t n = gHost.support->ReadFile(block.data(), 1, block.size(), body);
    // No bytes ends the loop without an error of its own; if the body was incomplete, Finish
    // reports it.
    if (n == 0) break;
    if (!Feed(block.data(), n)) return false;
  }
  return Finish();
}

void CMultipartReader::ReadParts(const std::vector<HTTPHeader>& headers, std::string_view readAhead,
                                 SXFile file) {
  constexpr std::int32_t kBadBody = -1;
  for (const HTTPHeader& header : headers)
    if (Lower(header.name) == "content-type") SetContentType(header.value);
  // The headers must be read before this call, which fails without a delimiter. It runs even when
  // readAhead is empty, so a missing boundary is found before the file is touched.
  bool good = Feed(readAhead.data(), readAhead.size());
  std::string block(kBlockSize, '\0');
  while (good) {
    const std::size_t n = gHost.support->ReadFileBytes(file, block.data(), block.size());
    if (n == 0) break;
    good = Feed(block.data(), n);
  }
  if (!good || !Finish()) RaiseHostError(kBadBody, "the multipart reply is damaged");
}

std::string CMultipartReader::StartContentType() const {
  return PartHeader(start_, "Content-Type");
}

// The stream still belongs to the value in parts_, so the caller only borrows it. Null means no
// part has the start id, or its value is no stream.
SXStream CMultipartReader::StartData() {
  const auto found = parts_.find(start_);
  if (found == parts_.end() || found->second.data.GetKind() != kAggStream) return nullptr;
  return found->second.data.AsStream();
}

bool CMultipartReader::Step(bool atEnd) {
  if (HasError()) return false;
  switch (state_) {
    case State::kPreamble:
      return StepPreamble(atEnd);
    case State::kHeaders:
      return StepHeaders(atEnd);
    case State::kData:
      return StepData(atEnd);
    case State::kEpilogue:
      // Text after the closing delimiter is dropped block by block, though Feed still counts it
      // towards the limit.
      buffer_.clear();
      return false;
  }
  return false;
}

// Decides whether the text at `at`, just past a delimiter, makes it a real one. With boundary b,
// "--b--" and a line end gives kClose, "--b" with only blanks before the line end gives kNextPart,
// and "--bc" gives kNone, being ordinary text. kNeedMore is never answered when atEnd is set.
CMultipartReader::Delimiter CMultipartReader::AfterDelimiter(std::size_t at, bool atEnd,
                                                             std::size_t& end) const {
  // Two bytes are needed to tell a closing "--" from anything else; a single "-" at the end of a
  // block settles nothing.
  if (buffer_.size() < at + 2 && !atEnd) return Delimiter::kNeedMore;
  const bool closing = buffer_.size() >= at + 2 && buffer_.compare(at, 2, "--") == 0;
  std::size_t i = closing ? at + 2 : at;
  while (i < buffer_.size() && (buffer_[i] == ' ' || buffer_[i] == '\t')) ++i;
  if (i < buffer_.size() && buffer_[i] == '\r') ++i;
  if (i >= buffer_.size()) {
    if (!atEnd) return Delimiter::kNeedMore;
    end = i;  // the body ends on the delimiter line
    return closing ? Delimiter::kClose : Delimiter::kNone;
  }
  if (buffer_[i] == '\n') {
    end = i + 1;
    return closing ? Delimiter::kClose : Delimiter::kNextPart;
  }
  // Anything else on the line: a closing delimiter's epilogue may follow
  // directly, any other text means this was no delimiter.
  end = i;
  return closing ? Delimiter::kClose : Delimiter::kNone;
}

bool CMultipartReader::StepPreamble(bool atEnd) {
  for (std::size_t from = 0;;) {
    const std::size_t found = buffer_.find(delimiter_, from);
    if (found == std::string::npos) break;
    from = found + 1;
    // A delimiter counts only at the start of a line. Index 0 is accepted as one, which the erase
    // below depends on.
    if (found > 0 && buffer_[found - 1] != '\n') continue;
    std::size_t end = 0;
    switch (AfterDelimiter(found + delimiter_.size(), atEnd, end)) {
      case Delimiter::kNeedMore:
        // Leaves the delimiter at index 0, where the next call finds it again and checks it with
        // more bytes.
        buffer_.erase(0, found);
        return false;
      case Delimiter::kNone:
        continue;
      case Delimiter::kClose:
        return Fail("the body closes before its first part");
      case Delimiter::kNextPart:
        buffer_.erase(0, end);
        StartPart();
        return !HasError();
    }
  }
  if (atEnd) return Fail("no opening delimiter");
  // Keep what may begin a delimiter that the next block completes.
  const std::size_t keep = delimiter_.size() + 1;
  if (buffer_.size() > keep) buffer_.erase(0, buffer_.size() - keep);
  return false;
}

void CMultipartReader::StartPart() {
  open_ = std::make_unique<OpenPart>();
  // The header limit holds for each part on its own, not for the whole body.
  headerBytes_ = 0;
  state_ = State::kHeaders;
}

// Takes one header line per call and answers true to be called for the next.
bool CMultipartReader::StepHeaders(bool atEnd) {
  const std::size_t lineEnd = buffer_.find('\n');
  if (lineEnd == std::string::npos) {
    // Bytes of an unfinished line count too; otherwise a line that never ends would let buffer_
    // grow from block to block.
    if (buffer_.size() + headerBytes_ > kMaxHeaderBytes) return Fail("a header block is too long");
    if (atEnd) return Fail("the body ends inside part headers");
    return false;
  }
  std::string line = buffer_.substr(0, lineEnd);
  buffer_.erase(0, lineEnd + 1);
  headerBytes_ += lineEnd + 1;
  if (headerBytes_ > kMaxHeaderBytes) return Fail("a header block is too long");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // The blank line ends the headers. The spool file is made only now, so a part that fails in its
  // headers leaves no file behind.
  if (line.empty()) {
    const VerdSupportTable& support = *gHost.support.table;
    open_->fileSys = support.DefaultFileSystem();
    open_->path = support.CreateTempFile(open_->fileSys, ".part");
    // On failure open_ stays set, and the destructor removes the path.
    if (support.OpenFile(open_->fileSys, open_->path, kFileModeWrite, &open_->file) != 0)
      return Fail("no spool file for a part");
    state_ = State::kData;
    return true;
  }
  // A value "a;" followed by an indented line "b" becomes "a; b". An indented first line has no
  // header to continue and is parsed as a header itself.
  if ((line[0] == ' ' || line[0] == '\t') && !open_->lastHeader.empty()) {
    open_->headers[open_->lastHeader] += " " + Trimmed(line);  // a folded line
    return true;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos || colon == 0) return Fail("a part header without a name");
  const std::string name = Lower(Trimmed(line.substr(0, colon)));
  // The key is in lower case, as PartHeader expects. A repeated header replaces the earlier value.
  open_->headers[name] = Trimmed(line.substr(colon + 1));
  open_->lastHeader = name;
  return true;
}

void CMultipartReader::WriteData(const char* bytes, std::size_t length) {
  // Answers nothing: callers learn of a short write through HasError, and later writes are then
  // skipped.
  if (length == 0 || HasError()) return;
  if (gHost.support->WriteFileBytes(open_->file, bytes, length) != length)
    Fail("a part could not be spooled");
}

bool CMultipartReader::StepData(bool atEnd) {
  // The line break before a delimiter belongs to the delimiter, not to the data, so it is part of
  // the search text.
  const std::string marker = "\n" + delimiter_;
  for (std::size_t from = 0;;) {
    const std::size_t found = buffer_.find(marker, from);
    if (found == std::string::npos) break;
    from = found + 1;
    std::size_t end = 0;
    const Delimiter kind = AfterDelimiter(found + marker.size(), atEnd, end);
    if (kind == Delimiter::kNone) continue;
    // In "hi", CR, LF, "--b" the marker is found at 3 and the CR at 2, so dataEnd is 2 and just
    // "hi" is written.
    const std::size_t dataEnd = found > 0 && buffer_[found - 1] == '\r' ? found - 1 : found;
    // The data is certain but the delimiter is not. Once the data is erased, the next call finds
    // the marker at 0 or 1 and dataEnd 0, so nothing is written twice.
    if (kind == Delimiter::kNeedMore) {
      WriteData(buffer_.data(), dataEnd);
      buffer_.erase(0, dataEnd);
      return false;
    }
    WriteData(buffer_.data(), dataEnd);
    buffer_.erase(0, end);
    EndPart();
    if (HasError()) return false;
    if (kind == Delimiter::kClose) {
      state_ = State::kEpilogue;
      buffer_.clear();
      return false;
    }
    StartPart();
    return true;
  }
  if (atEnd) return Fail("the body ends inside a part");
  // Keep what may be the start of the next delimiter: CR, LF and the text.
  const std::size_t keep = marker.size() + 1;
  if (buffer_.size() > keep) {
    WriteData(buffer_.data(), buffer_.size() - keep);
    buffer_.erase(0, buffer_.size() - keep);
  }
  return false;
}

void CMultipartReader::EndPart() {
  const VerdSupportTable& support = *gHost.support.table;
  // Taking the part out of open_ keeps the destructor from cleaning it up a second time.
  std::unique_ptr<OpenPart> open = std::move(open_);
  std::string id;
  if (const auto found = open->headers.find("content-id"); found != open->headers.end())
    id = found->second;
  Part part;
  part.headers = std::move(open->headers);
  const std::int32_t failed = CatchHostError([&] {
    // Writing left the position at the end; the stream has to read from the start.
    support.SetFilePos(open->file, 0);
    const SXStream stream = OpenSelfDeletingFileStream(open->file);
    // Null marks the handover. If a call before this raised an error, the file is still set and is
    // closed and removed below.
    open->file = nullptr;  // the stream's now
    part.data.SetStreamKind(1) = stream;
  });
  if (open->file != nullptr) {
    WarnOfHostError("close a spool file", "",
                    [&] { support.CloseFile(open->file); });  // the error below tells
    support.RemoveFile(open->fileSys, open->path);
  }
  support.ReleasePath(open->fileSys, open->path);
  if (failed != 0) {
    Fail("a spooled part could not be read back");
    return;
  }
  // Parts without a Content-ID share the empty id, so a second such part fails here as well.
  if (parts_.contains(id)) {
    Fail("two parts have the Content-ID " + (id.empty() ? std::string("\"\"") : id));
    return;
  }
  // Both are filled together: parts_ sorts by id, while ids_ remembers the order of arrival.
  ids_.push_back(id);
  parts_.emplace(id, std::move(part));
}

CAgg CMultipartReader::GetPart(const std::string& contentId) {
  const auto found = parts_.find(contentId);
  return found == parts_.end() ? CAgg() : found->second.data;
}

bool CMultipartReader::HasPart(const std::string& contentId) { return parts_.contains(contentId); }

std::string CMultipartReader::PartHeader(const std::string& contentId,
                                         const std::string& name) const {
  const auto found = parts_.find(contentId);
  if (found == parts_.end()) return {};
  const auto header = found->second.headers.find(Lower(name));
  return header == found->second.headers.end() ? std::string() : header->second;
}

}  // namespace vidadi::soap
