/*
 * Writes a low-level document as PDF syntax under a header line of the caller's choice, and reads
 * such files back as registered documents. Both saves pass through CheckedHeader and SavedBytes,
 * which build the whole file in memory before the target is written; one then overwrites an open
 * file in place, the other hands the bytes to WriteFileSafely. OpenFDF goes the other way: it
 * reads the file under a size limit, checks its prefix, gives it a PDF header where the form fits
 * and lets qpdf parse the result.
 */
#include "host/document/serialize/low_level_file.h"

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "host/document/model/safe_file_write.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/document/serialize/fdf_size_limit.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/served_file.h"
#include "host/runtime/files/served_path.h"

namespace verdant::low_level_file {

namespace {

// The writer starts every file with "%PDF-" and its version. Forcing a
// version as long as the rest of the caller's header lets the header take
// its place byte for byte, so the offsets the writer recorded stay right.
constexpr std::string_view kPdfHeaderStart = "%PDF-";
constexpr std::string_view kShortestVersion = "1.0";
// 5 + 3 = 8 characters, so VersionOfLength never has to make a version shorter than "1.0".
constexpr std::size_t kMinHeaderSize = kPdfHeaderStart.size() + kShortestVersion.size();
constexpr std::size_t kMaxHeaderSize = 32;
constexpr std::size_t kMaxPrefixSize = 32;
constexpr std::size_t kReadBlock = 64 * 1024;

std::string CheckedHeader(const ZilSaveParams* params) {
  // The record states its own size, and that is tested before `header` is read: a smaller record
  // may end before that field.
  if (params == nullptr || params->size < sizeof(ZilSaveParams) || params->header == nullptr) {
    RaiseBadArgument("CoreTool.SaveZilDocToFile: no save-parameter record with a header");
  }
  // Reading one character past the maximum lets an overlong header show as 33 characters and be
  // refused instead of silently cut. It also bounds the read when no terminator follows.
  const std::string header(params->header, strnlen(params->header, kMaxHeaderSize + 1));
  // Spaces and line ends fail as well, so the header stays one unbroken word on the first line.
  const bool printable =
      std::all_of(header.begin(), header.end(), [](char c) { return c > ' ' && c < 0x7f; });
  if (header.size() < kMinHeaderSize || header.size() > kMaxHeaderSize || header[0] != '%' ||
      !printable) {
    RaiseBadArgument("CoreTool.SaveZilDocToFile: the header \"" + header.substr(0, kMaxHeaderSize) +
                     "\" is not 8 to 32 printable characters starting with '%'");
  }
  return header;
}

/// The version that makes "%PDF-" + version as long as the header.
std::string VersionOfLength(std::size_t size) {
  std::string version(kShortestVersion);
  // A header of 10 characters leaves 5 for the version, and "1.0" becomes "1.000". A size below 3
  // would wrap round in the subtraction; the minimum header size rules that out.
  version.append(size - version.size(), '0');
  return version;
}

void WriteAll(SXFile file, const std::string& path, const unsigned char* bytes, std::size_t size) {
  std::size_t written = 0;
  while (written < size) {
    // A write may take only part of the bytes, so the loop goes on from where it stopped. A step
    // of 0 is reported as a full disk, since repeating it might never end.
    const std::size_t step = WriteFileBytes(file, bytes + written, size - written);
    if (step == 0) RaiseFileError(kFileErrNoSpace, path, "the saved document was cut short");
    written += step;
  }
}

/// The file's bytes, at most `limit` of them.
std::string ReadWholeFile(SXFile file, std::size_t limit) {
  std::string bytes;
  char block[kReadBlock];
  while (bytes.size() < limit) {
    const std::size_t got =
        ReadFileBytes(file, block, std::min(sizeof block, limit - bytes.size()));
    if (got == 0) break;
    bytes.append(block, got);
  }
  return bytes;
}

/// Closes the file it holds when it goes.
class ClosingFile {
 public:
  explicit ClosingFile(SXFile file) : file_(file) {}
  // A copy would close the same file a second time.
  ClosingFile(const ClosingFile&) = delete;
  ClosingFile& operator=(const ClosingFile&) = delete;
  ~ClosingFile() { CloseFile(file_); }
  SXFile get() const { return file_; }

 private:
  SXFile file_;
};

}  // namespace

ZilObj DocRoot(ZilDoc doc) {
  return GuardHostOp("Zil.DocRoot", [&] {
    LowLevelDocument& document = DocumentOf(doc, "Zil.DocRoot");
    QPDFObjectHandle root = document.pdf().getRoot();
    if (!root.isDictionary()) {
      RaiseError(kErrBadParameter, "Zil.DocRoot: " + document.name() + " has no root dictionary");
    }
    return WrapObject(document, root);
  });
}

namespace {

/// The document as a file under the header line.
std::shared_ptr<Buffer> SavedBytes(LowLevelDocument& document, const std::string& header,
                                   const char* operation) {
  QPDFWriter writer(document.pdf());
  writer.setOutputMemory();
  // Without object streams qpdf writes each object out by itself, under a plain cross-reference
  // table.
  writer.setObjectStreamMode(qpdf_o_disable);
  writer.forcePDFVersion(VersionOfLength(header.size() - kPdfHeaderStart.size()));
  writer.write();
  std::shared_ptr<Buffer> saved = writer.getBufferSharedPointer();
  unsigned char* bytes = saved->getBuffer();
  // The copy below overwrites the first bytes unseen, so they must exist and be the writer's own
  // header.
  if (saved->getSize() < header.size() ||
      std::memcmp(bytes, kPdfHeaderStart.data(), kPdfHeaderStart.size()) != 0) {
    RaiseError(kErrGeneral,
               std::string(operation) + ": the writer gave no PDF header for " + document.name());
  }
  std::memcpy(bytes, header.data(), header.size());
  return saved;
}

}  // namespace

void SaveZilDocToFile(ZilDoc doc, SXFile file, std::uint32_t /*flags: every save is full*/,
                      const ZilSaveParams* params) {
  GuardHostOp("CoreTool.SaveZilDocToFile", [&] {
    LowLevelDocument& document = DocumentOf(doc, "CoreTool.SaveZilDocToFile");
    const std::string header = CheckedHeader(params);
    const SXFileRec& record = FileOf(file);
    if (!record.writable) {
      RaiseFileError(kFileErrDenied, record.path,
                     "cannot save " + document.name() + " into a file opened for reading");
    }
    // Serialised in full before the first write: when the writer fails, the file still has its old
    // content.
    const std::shared_ptr<Buffer> saved = SavedBytes(document, header, "CoreTool.SaveZilDocToFile");
    SetFilePos(file, 0);
    WriteAll(file, record.path, saved->getBuffer(), saved->getSize());
    // Cuts off the rest of a longer old file: 5,000 bytes saved over 8,000 would otherwise leave
    // 3,000 stale ones after the new end.
    SetFileEOF(file, static_cast<std::int64_t>(saved->getSize()));
    FlushFile(file);
  });
}

void SaveZilDocSafely(ZilDoc doc, const std::string& path, const ZilSaveParams* params) {
  LowLevelDocument& document = DocumentOf(doc, "saving a low-level document");
  // The header check and the serialising are both done before WriteFileSafely starts, so a failure
  // in either leaves `path` alone.
  const std::shared_ptr<Buffer> saved =
      SavedBytes(document, CheckedHeader(params), "saving a low-level document");
  WriteFileSafely(path, [&](Pipeline& out) {
    out.write(saved->getBuffer(), saved->getSize());
    out.finish();
  });
}

ZilDoc OpenFDF(const ZilOpenParams* params) {
  // Its errors reach the user as they are: they speak of the file, not of this call.
  return GuardHostOp("reading an FDF file", [&] {
    if (params == nullptr || params->size < sizeof(ZilOpenParams) || params->path == nullptr ||
        params->headerPrefix == nullptr) {
      RaiseBadArgument(
          "reading an FDF file: no open-parameter record with a path and a header prefix");
    }
    CheckFileSystem(params->fileSys);
    const std::string path = PathOf(params->path);
    // Only the first 32 characters of the prefix count; a longer one is compared no further.
    const std::string prefix(params->headerPrefix, strnlen(params->headerPrefix, kMaxPrefixSize));
    SXFile opened = nullptr;
    if (const std::int32_t code = OpenFileAt(path, kFileModeRead, &opened); code != 0) {
      RaiseFileError(static_cast<VerdFileError>(code), path, "cannot open the file to read it");
    }
    const std::size_t limit = FdfLimitBytes();
    std::string bytes;
    {
      const ClosingFile file(opened);
      // One byte beyond the limit is enough to tell a file that is too large from one that just
      // fits, without reading the rest. The block closes the file before parsing begins.
      bytes = ReadWholeFile(file.get(), limit + 1);
    }
    if (bytes.size() > limit) RaiseError(kErrBadParameter, FdfTooLarge(path, limit));
    // A file shorter than the prefix compares unequal too, so it is refused here.
    if (bytes.compare(0, prefix.size(), prefix) != 0) {
      RaiseError(kErrBadParameter,
                 "The FDF file " + path + " does not start with \"" + prefix +
                     "\": " + (bytes.empty() ? "the file is empty" : "wrong header"));
    }
    // The reader looks for a PDF header; a "%XXX-" one of the same length
    // is given its form so that it finds the version where it expects.
    if (bytes.size() >= kPdfHeaderStart.size() && bytes[kPdfHeaderStart.size() - 1] == '-') {
      // "%FDF-1.2" becomes "%PDF-1.2". Five bytes replace five, so the offsets in the file still
      // hold.
      bytes.replace(0, kPdfHeaderStart.size(), kPdfHeaderStart);
    }
    std::unique_ptr<QPDF> pdf = NewQuietPdf();
    try {
      // The document reads its streams from the input later: it owns a copy.
      auto* owned = new Buffer(bytes.size());
      std::memcpy(owned->getBuffer(), bytes.data(), bytes.size());
      // With true the input source deletes the buffer when it goes; `bytes` itself lasts only
      // until this call returns.
      auto input = std::make_shared<BufferInputSource>(path, owned, true);
      pdf->processInputSource(input);
    } catch (const QPDFExc& failure) {
      RaiseError(kErrBadParameter, "The FDF file " + path + " cannot be read: " + failure.what());
    }
    if (!pdf->getTrailer().getKey("/Root").isDictionary()) {
      RaiseError(kErrBadParameter, "The FDF file " + path + " has no root dictionary");
    }
    return RegisterDocument(std::make_unique<LowLevelDocument>(std::move(pdf), path));
  });
}

}  // namespace verdant::low_level_file
