/*
 * Turns a document's comments into an FDF document and, for the file variants, saves it beside the
 * target and swaps it in. The two shorter entry points only choose options and pass on to
 * ExportCommentsToFDFFile, which builds the document, saves it and closes it. Host errors are
 * caught at each step and handed on as negative numbers, with the earliest failure kept when a
 * later clean-up step fails too.
 */
#include "review/fdf/fdf_comment_export.h"

#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "coretool_table.h"
#include "handlers/annot_background_pass_mgr.h"
#include "model/handlers/export_switches.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/fdf/reviewer_filters.h"
#include "verd_files.h"

namespace vidadi {

namespace {

constexpr const char kFdfHeader[] = "%FDF-1.2";
constexpr std::int32_t kEmptyList = -1;

/// Each page's annotation handles: every comment followed by its pop-up.
std::vector<std::vector<PDAnnot>> PageTable(const std::vector<CPDAnnot*>& comments,
                                            std::int32_t pageCount) {
  std::vector<std::vector<PDAnnot>> pages(static_cast<std::size_t>(pageCount));
  // Pages count from 0 here and from 1 in the warning. A comment whose page lies outside the
  // document is left out, as it has no row in the table.
  for (CPDAnnot* comment : comments) {
    const std::int32_t page = comment->GetPageIndex();
    if (page < 0 || page >= pageCount) continue;
    pages[page].push_back(comment->GetAnnotHandle());
    PDAnnot popup = nullptr;
    // A pop-up that cannot be made costs only a warning: the comment itself is already in the
    // table and is still exported.
    WarnOfHostError("export the comments", "a pop-up on page " + std::to_string(page + 1),
                    [&] { popup = comment->EnsurePopup(); });
    if (popup != nullptr && gHost.pdModel->AnnotIsValid(popup)) pages[page].push_back(popup);
  }
  return pages;
}

/// Removes a file when it goes, unless told it was kept.
class PartialFile {
 public:
  PartialFile(SXFileSys fileSys, SXPath path) : fileSys_(fileSys), path_(path) {}
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;
  // The file must be removed before its path is released, since the removal needs the path. A null
  // path means there is neither to do.
  ~PartialFile() {
    if (path_ == nullptr) return;
    if (!kept_) gHost.support->RemoveFile(fileSys_, path_);
    gHost.support->ReleasePath(fileSys_, path_);
  }
  SXPath get() const { return path_; }
  void Keep() { kept_ = true; }

 private:
  SXFileSys fileSys_;
  SXPath path_;
  bool kept_ = false;
};

// Gives errors one sign whatever sign they came with: 5 and -5 both become -5, and 0 stays 0 for
// success.
std::int32_t Negated(std::int32_t error) { return error > 0 ? -error : error; }

/// Saves the FDF into a new file beside the target, then renames it over.
std::int32_t SaveBeside(ZilDoc fdf, SXFileSys fileSys, SXPath path) {
  // The temporary file is made in the target's own folder. From the moment PartialFile holds its
  // path, every early return removes it and leaves the target as it was.
  SXPath folder = nullptr;
  if (const std::int32_t error =
          CatchHostError([&] { folder = gHost.support->ParentPath(fileSys, path); }))
    return Negated(error);
  SXPath temp = nullptr;
  const std::int32_t made =
      CatchHostError([&] { temp = gHost.support->TempPath(fileSys, folder); });
  gHost.support->ReleasePath(fileSys, folder);
  if (made != 0) return Negated(made);
  PartialFile partial(fileSys, temp);
  SXFile file = nullptr;
  if (const std::int32_t code =
          gHost.support->OpenFile(fileSys, partial.get(), kFileModeWrite | kFileModeCreate, &file))
    return Negated(FileErrorCode(code));
  ZilSaveParams params{};
  params.size = sizeof params;
  params.header = kFdfHeader;
  const std::int32_t saved =
      CatchHostError([&] { gHost.coreTool->SaveZilDocToFile(fdf, file, kZilSaveFull, &params); });
  // The file is closed even when saving failed, and before it is renamed. A save error is reported
  // ahead of a close error, being the earlier one.
  const std::int32_t closed = CatchHostError([&] { gHost.support->CloseFile(file); });
  if (saved != 0) return Negated(saved);
  if (closed != 0) return Negated(closed);
  if (const std::int32_t code = gHost.support->ReplaceFile(fileSys, partial.get(), path))
    return Negated(FileErrorCode(code));
  // Only after the replacement succeeded is the removal called off; the path is still released.
  partial.Keep();
  return 0;
}

}  // namespace

ZilDoc ExportCommentsToFDF(PDDoc doc, const std::vector<CPDAnnot*>* comments,
                           const FdfExportOptions& options, std::int32_t& status) {
  std::int32_t pageCount = 0;
  if (const std::int32_t error =
          CatchHostError([&] { pageCount = gHost.pdModel->PageCount(doc); })) {
    status = Negated(error);
    return nullptr;
  }
  // Both objects must stay in scope through the listing and the export call below, so that their
  // settings hold for both.
  const StOwnCommentsOnly own(options.ownOnly);
  const StExportSwitches switches(options.unfiltered, options.keepNames);
  std::vector<CPDAnnot*> listed;
  if (comments == nullptr) {
    // Comments are listed once wrapped: right after opening, the pass that
    // wraps them may not have reached every page yet.
    WarnOfHostError("export the comments", DocumentSubject(doc),
                    [&] { FinishBackgroundPass(doc); });
    AnnotFactory()->ListVidadi(doc, listed, 0, false, static_cast<std::int32_t>(options.listMode));
    comments = &listed;
  }
  // The table rows point into these vectors without copying the handles, so pages has to outlive
  // the export call and must not change before it. It has pageCount rows, with a count of 0 for a
  // page without comments, which keeps row and page index equal.
  const std::vector<std::vector<PDAnnot>> pages = PageTable(*comments, pageCount);
  std::vector<PDPageAnnotList> table;
  table.reserve(pages.size());
  for (const auto& page : pages)
    table.push_back({static_cast<std::int32_t>(page.size()), const_cast<PDAnnot*>(page.data())});
  ZilDoc fdf = nullptr;
  status = Negated(CatchHostError([&] {
    fdf = gHost.pdModel->ExportVidadiToFDF(doc, table.data(), pageCount, &ReviewerExportFilter,
                                           nullptr);
  }));
  return status == 0 ? fdf : nullptr;
}

std::int32_t ExportCommentsToFDFFile(PDDoc doc, const std::vector<CPDAnnot*>* comments,
                                     const FdfExportOptions& options, SXFileSys fileSys,
                                     SXPath path) {
  std::int32_t status = kEmptyList;
  const ZilDoc fdf = ExportCommentsToFDF(doc, comments, options, status);
  if (fdf == nullptr) return status;
  status = SaveBeside(fdf, fileSys, path);
  // The FDF document is closed whether or not it was saved. A close error is reported only if
  // saving went well, and by then the target has already been replaced.
  if (const std::int32_t error = CatchHostError([&] { gHost.zil->CloseDoc(fdf); });
      error != 0 && status == 0)
    status = Negated(error);
  return status;
}

std::int32_t ExportCommentListToFDFFile(const std::vector<CPDAnnot*>& comments, bool keepNames,
                                        SXFileSys fileSys, SXPath path) {
  // The check also protects front() below, which supplies the document for the whole list.
  if (comments.empty()) return kEmptyList;
  FdfExportOptions options;
  options.keepNames = keepNames;
  options.listMode = kFilterEverything;
  return ExportCommentsToFDFFile(comments.front()->GetDocument(), &comments, options, fileSys,
                                 path);
}

std::int32_t ExportDocCommentsToFDFFile(PDDoc doc, FdfAuthors authors, FdfNames names,
                                        SXFileSys fileSys, SXPath path) {
  FdfExportOptions options;
  options.ownOnly = authors == FdfAuthors::kUserOnly;
  options.keepNames = names == FdfNames::kKept;
  // Every comment the user has in the document, not only those made since it
  // was opened: the file stands for all of the user's comments, and a
  // comment left out of it would never reach a reviewer who joins later.
  options.listMode = kFilterCopy;
  return ExportCommentsToFDFFile(doc, nullptr, options, fileSys, path);
}

}  // namespace vidadi
