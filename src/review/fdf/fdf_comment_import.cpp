/*
 * Brings comments into a document from another document or from an FDF, and opens FDF files that
 * may still be in the middle of being written. OpenFDFWithRetry joins the two: it opens, imports
 * and closes. Results share one number, where zero or more is the count of imported comments and a
 * negative value is a host error.
 */
#include "review/fdf/fdf_comment_import.h"

#include <thread>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "review/fdf/reviewer_filters.h"
#include "verd_files.h"
#include "zil_table.h"

namespace vidadi {

namespace {

constexpr const char kFdfHeaderPrefix[] = "%FDF-1";

std::int32_t Negated(std::int32_t error) { return error > 0 ? -error : error; }

/// What tells whether a file is still being written: its length and time.
struct FileMark {
  bool exists = false;
  std::int64_t length = 0;
  std::int64_t modified = 0;
  bool operator==(const FileMark&) const = default;
};

/// The file's mark, or nothing readable (exists false) when the look fails.
FileMark LookAt(SXFileSys fileSys, SXPath path) {
  VerdFileInfo info;
  FileMark mark;
  // A failed look leaves exists false, which ends the retrying in OpenWhenWritten just as an
  // absent file does.
  if (gHost.support->GetFileInfo(fileSys, path, &info) != 0) return mark;
  mark.exists = info.exists;
  mark.length = info.byteLength;
  mark.modified = info.modifiedSeconds;
  return mark;
}

ZilDoc TryOpen(SXFileSys fileSys, SXPath path, std::int32_t& error) {
  ZilOpenParams params{};
  params.size = sizeof params;
  params.flags = kZilOpenReadOnly;
  params.fileSys = fileSys;
  params.path = path;
  params.headerPrefix = kFdfHeaderPrefix;
  ZilDoc fdf = nullptr;
  error = Negated(CatchHostError([&] { fdf = gHost.zil->OpenFDF(&params); }));
  return fdf;
}

/// Opens the file, retrying while another program is plainly still
/// writing it; null with the last error otherwise.
ZilDoc OpenWhenWritten(SXFileSys fileSys, SXPath path, const FdfRetryWaits& waits,
                       std::int32_t& error) {
  // With three attempts, the first failure waits and opens again without judging the file. After
  // the second, two looks are compared: equal marks end the search, while a length grown from 100
  // to 200 leads to the third try. The error is that of the last try.
  for (std::int32_t attempt = 0; attempt < waits.attempts; ++attempt) {
    if (const ZilDoc fdf = TryOpen(fileSys, path, error)) return fdf;
    const FileMark before = LookAt(fileSys, path);
    if (!before.exists) return nullptr;  // nothing to wait for
    if (attempt == 0) {
      std::this_thread::sleep_for(waits.afterFirstFailure);
      continue;
    }
    std::this_thread::sleep_for(waits.betweenLooks);
    if (LookAt(fileSys, path) == before) return nullptr;  // it stopped changing
  }
  return nullptr;
}

}  // namespace

std::int32_t ImportDocComments(PDDoc doc, bool ownOnly, PDDoc source) {
  // Stays in scope until the import returns, so that the setting holds while the filter is called.
  const StOwnCommentsOnly own(ownOnly);
  PDImportResult result{};
  const std::int32_t error = CatchHostError([&] {
    gHost.pdModel->ImportVidadiFromDoc(doc, source, &ReviewerCommentFilter, nullptr, &result);
  });
  return error != 0 ? Negated(error) : result.imported;
}

std::int32_t ImportFDFComments(PDDoc doc, bool ownOnly, ZilDoc fdf, std::int32_t* skippedPages,
                               const ReturnedComments* returned) {
  const StOwnCommentsOnly own(ownOnly);
  PDImportResult result{};
  const std::int32_t error = CatchHostError([&] {
    // With a list of returned comments the filter is a different one and receives that list as its
    // data; otherwise it gets null.
    if (returned != nullptr)
      gHost.pdModel->ImportVidadiFromFDF(doc, fdf, &ReturnedCommentFilter,
                                         const_cast<ReturnedComments*>(returned), &result);
    else
      gHost.pdModel->ImportVidadiFromFDF(doc, fdf, &ReviewerCommentFilter, nullptr, &result);
  });
  // Written on failure too; result starts zeroed, so the caller does not read an unset number.
  if (skippedPages != nullptr) *skippedPages = result.skippedPages;
  return error != 0 ? Negated(error) : result.imported;
}

ZilDoc OpenFDFFileWithRetry(SXFileSys fileSys, SXPath path, std::int32_t& error,
                            const FdfRetryWaits& waits) {
  error = 0;
  return OpenWhenWritten(fileSys, path, waits, error);
}

std::int32_t OpenFDFWithRetry(PDDoc doc, bool ownOnly, SXFileSys fileSys, SXPath path,
                              const FdfRetryWaits& waits) {
  std::int32_t error = 0;
  const ZilDoc fdf = OpenWhenWritten(fileSys, path, waits, error);
  if (fdf == nullptr) return error;
  const std::int32_t imported = ImportFDFComments(doc, ownOnly, fdf);
  const std::int32_t closed = CatchHostError([&] { gHost.zil->CloseDoc(fdf); });
  // The FDF is closed after a failed import as well. Four imported comments with close error 7
  // give -7, while an import error of -3 stays -3 whatever the close says.
  return imported >= 0 && closed != 0 ? Negated(closed) : imported;
}

}  // namespace vidadi
