#include "review/store/fs_comment_store.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/utf16_text.h"
#include "core/warnings/warning_channel.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "review/fdf/fdf_comment_import.h"
#include "review/store/folder_alerts.h"
#include "review/store/folder_progress.h"
#include "review/store/local_review_folder.h"
#include "review/store/reviewer_file_names.h"
#include "string_ids.h"
#include "verd_files.h"

namespace vidadi {

void FSVidadItore::DeleteCommentsOfAuthors(const std::set<std::string>& authors) {
  if (authors.empty()) return;
  // One pass over the document's comments, whatever the number of authors.
  std::vector<CPDAnnot*> comments;
  AnnotFactory()->ListVidadi(doc_, comments, 0, false, kFilterNew);
  std::vector<CPDAnnot*> doomed;
  for (CPDAnnot* comment : comments) {
    CHostText author;
    comment->GetTextProperty(property_names::gAuthor.Get(), author);
    std::size_t count = 0;
    const char* bytes =
        author.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF8);
    if (authors.contains(std::string(bytes == nullptr ? "" : bytes, bytes == nullptr ? 0 : count)))
      doomed.push_back(comment);
  }
  // With their replies, whoever wrote those, as any deletion of comments.
  if (!doomed.empty()) AnnotFactory()->DeleteVidadi(doomed, true);
}

bool FSVidadItore::IsBatch(QSHFTContext engine) {
  const SXAtom pairs[] = {host_names::gBatch.Get(), host_names::gExec.Get(), kNullAtom, kNullAtom};
  return engine != nullptr && gHost.qshft->IsContextKind(engine, pairs, true);
}

std::optional<FolderListing> FSVidadItore::Listed(FolderListing listing, bool missingIsEmpty) {
  TellRefused(listing.refused);
  if (!listing.problem.failed()) return listing;
  if (missingIsEmpty && listing.problem.missing) {
    listing.problem = FolderProblem{};
    return listing;
  }
  const StringId message =
      folder_->IsOnServer() ? IDS_COLLAB_STORE_NOT_REACHED : IDS_COLLAB_FOLDER_NOT_READABLE;
  if (listing.problem.missing && listing.problem.reason.empty())
    listing.problem.reason = folder_->IsOnServer() ? "the folder is no longer on the server" : "";
  ShowFolderAlert(doc_, message, folder_->Where(), listing.problem);
  return std::nullopt;
}

ZilDoc FSVidadItore::Open(const ReviewerFile& file, std::vector<RefusedEntry>& refused) {
  FolderProblem problem;
  const ZilDoc fdf = folder_->OpenFDF(file, problem);
  if (fdf == nullptr && folder_->IsOnServer())
    refused.push_back({folder_->WhereIs(file.name),
                       problem.reason.empty() ? HostErrorText(problem.code) : problem.reason});
  return fdf;
}

std::size_t FSVidadItore::KeepForLater(std::vector<const ReviewerFile*>& files) {
  if (files.size() <= kMostFilesPerSync) return 0;
  const std::size_t left = files.size() - kMostFilesPerSync;
  Warn({"read the review's comments", folder_->Where(),
        std::to_string(files.size()) + " reviewer files are new or changed; " +
            std::to_string(kMostFilesPerSync) +
            " are read now (the most one sync reads), the others at the next syncs"});
  files.resize(kMostFilesPerSync);
  return left;
}

void FSVidadItore::TellRefused(const std::vector<RefusedEntry>& refused) {
  if (!refused.empty()) ShowFolderAlert(doc_, IDS_COLLAB_STORE_FILE_REFUSED, refused);
}

}  // namespace vidadi
