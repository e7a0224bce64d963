/*
 * Does the document side of a sync, plus the small helpers that the steps in
 * fs_comment_store_steps.cpp lean on. ApplyChanges calls DeleteCommentsOfAuthors first, then
 * imports the reviewers' new files, then hands the kept replies to ThreadKeptReplies; that order
 * matters, because the parents are looked up among the comments just imported. Between the two
 * calls a reply and its parent are known only by page index and /NM, not by handle. Listed, Open
 * and KeepForLater sit earlier in the chain, turning folder problems into alerts, refusals or a
 * shorter work list.
 */
#include "review/store/fs_comment_store.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "core/text/text_string.h"
#include "core/text/utf16_text.h"
#include "core/warnings/warning_channel.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "model/scoped_annot_list_batch.h"
#include "review/fdf/fdf_comment_import.h"
#include "review/store/folder_alerts.h"
#include "review/store/folder_progress.h"
#include "review/store/local_review_folder.h"
#include "review/store/reviewer_file_names.h"
#include "string_ids.h"
#include "verd_files.h"

namespace vidadi {

namespace {

// UTF-8, so that it compares equal to the author sets, which the sync builds with Utf8FromUtf16
// from the reviewers of the files.
std::string AuthorOf(CPDAnnot& comment) {
  CHostText author;
  comment.GetTextProperty(property_names::gAuthor.Get(), author);
  std::size_t count = 0;
  const char* bytes = author.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF8);
  return std::string(bytes == nullptr ? "" : bytes, bytes == nullptr ? 0 : count);
}

/// The comment's /NM as the document spells it; empty when it has none.
std::string NameOf(PDAnnot annot) {
  const ZilObj name = gHost.zil->DictGet(gHost.pdModel->AnnotObject(annot), pdf_names::gNM.Get());
  if (gHost.zil->ObjectType(name) != kZilString) return {};
  std::size_t length = 0;
  char* bytes = gHost.zil->CopyStringBytes(name, &length);
  // Built with the explicit length, so a zero byte inside the name does not cut it short.
  std::string out = bytes == nullptr ? std::string() : std::string(bytes, length);
  if (bytes != nullptr) gHost.support->Free(bytes);
  return out;
}

/// A reply, not a member of a group.
bool AnswersParent(PDAnnot annot) {
  const ZilObj kind = gHost.zil->DictGet(gHost.pdModel->AnnotObject(annot), pdf_names::gRT.Get());
  // A missing /RT, or one that is not a name, counts as a reply; only /Group says otherwise.
  return gHost.zil->ObjectType(kind) != kZilName ||
         gHost.zil->NameValue(kind) != pdf_names::gGroup.Get();
}

/// How many replies up the comment's thread begins; a ring stops at `limit`.
std::size_t ReplyDepth(PDAnnot annot, std::size_t limit) {
  std::size_t depth = 0;
  // A top comment has depth 0, its reply 1, and a reply to that reply 2.
  for (PDAnnot at = gHost.coreTool->GetReplyParent(annot); at != nullptr && depth < limit;
       at = gHost.coreTool->GetReplyParent(at))
    ++depth;
  return depth;
}

}  // namespace

std::vector<FSVidadItore::KeptReply> FSVidadItore::DeleteCommentsOfAuthors(
    const std::set<std::string>& authors) {
  std::vector<KeptReply> kept;
  if (authors.empty()) return kept;
  // One pass over the document's comments, whatever the number of authors.
  std::vector<CPDAnnot*> comments;
  AnnotFactory()->ListVidadi(doc_, comments, 0, false, kFilterNew);
  std::vector<CPDAnnot*> doomed;
  for (CPDAnnot* comment : comments)
    if (authors.contains(AuthorOf(*comment))) doomed.push_back(comment);
  // Their replies go with them, but for those of the reviewers who stay (the
  // user's own among them): nothing brings those back, and the comment they
  // answer mostly comes back at once from its author's new file.
  std::set<CPDAnnot*> seen(doomed.begin(), doomed.end());
  std::vector<CPDAnnot*> going = doomed;
  // The list grows while it is walked, so whole threads are reached, level by level; an index
  // stays valid when push_back moves the elements.
  for (std::size_t i = 0; i < going.size(); ++i) {
    const PDAnnot parent = going[i]->GetAnnotHandle();
    const std::string parentName = NameOf(parent);
    const std::int32_t count = gHost.pdModel->AnnotReplyCount(parent);
    for (std::int32_t r = 0; r < count; ++r) {
      const PDAnnot reply = gHost.pdModel->AnnotReplyAt(parent, r);
      if (!AnswersParent(reply)) continue;
      CPDAnnot* found = AnnotFactory()->FindOrCreateAnnot(kNoPageHint, reply);
      // The set starts with the doomed comments, so a reply whose author also leaves is not queued
      // twice, and a ring of replies comes to an end.
      if (found == nullptr || !seen.insert(found).second) continue;
      const std::string name = NameOf(reply);
      // Both names are needed to find the pair again after the import; a reply without that chance
      // goes with the thread.
      if (!authors.contains(AuthorOf(*found)) && !name.empty() && !parentName.empty()) {
        // Example: A leaves, B answered A's comment, and C answered B. B's reply is recorded
        // against A's comment, and C's is never visited, since B's does not enter the list.
        kept.push_back({found->GetPageIndex(), name, going[i]->GetPageIndex(), parentName});
        continue;  // with its own thread
      }
      going.push_back(found);
    }
  }
  if (going.empty()) return kept;
  if (kept.empty()) {
    AnnotFactory()->DeleteVidadi(doomed, true);
    return kept;
  }
  // Replies before what they answer, as any deletion of a thread.
  std::vector<std::pair<std::size_t, CPDAnnot*>> ordered;
  // Depths are taken before the first deletion, while the parent links still stand.
  for (CPDAnnot* annot : going)
    ordered.emplace_back(ReplyDepth(annot->GetAnnotHandle(), going.size()), annot);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  CPDAnnotFactory& factory = *AnnotFactory();
  // The batch makes the single deletions below one undo step.
  factory.BeginBatch(doc_);
  // Held only until the batch is ended: it travels on to the sync's caller below.
  const std::int32_t error = CatchHostError([&] {
    const ScopedAnnotListBatch lists(doc_);
    for (const auto& [depth, annot] : ordered) annot->Delete(true);
  });
  const CTextStringPtr undo(LoadLocalizedTextString(IDS_UNDO_ANNOT_BLOCKDELETE));
  const CTextStringPtr redo(LoadLocalizedTextString(IDS_REDO_ANNOT_BLOCKDELETE));
  factory.EndBatch(doc_, undo.get(), redo.get(), false);
  // Raised only now, so that the batch is closed even when a deletion failed halfway.
  Reraise(error);
  return kept;
}

void FSVidadItore::ThreadKeptReplies(const std::vector<KeptReply>& kept) {
  std::vector<CPDAnnot*> orphans;
  for (const KeptReply& each : kept) {
    const PDAnnot reply =
        gHost.pdModel->FindAnnotByName(doc_, each.page, each.name.data(), each.name.size());
    // A reply no longer found under its name is passed over.
    if (reply == nullptr) continue;
    const PDAnnot parent = gHost.pdModel->FindAnnotByName(
        doc_, each.parentPage, each.parentName.data(), each.parentName.size());
    if (parent == nullptr) {
      // Its author took the comment away: the reply goes, as the thread of
      // any deleted comment.
      if (CPDAnnot* gone = AnnotFactory()->FindOrCreateAnnot(kNoPageHint, reply))
        orphans.push_back(gone);
      continue;
    }
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, each.parentPage));
    // Noted before attaching, which can add an /RT; one that was not there before is taken out
    // again below.
    const bool hadKind =
        gHost.zil->DictHasKey(gHost.pdModel->AnnotObject(reply), pdf_names::gRT.Get());
    gHost.coreTool->AttachAnnotToAnnot(page.get(), parent, reply);
    // The reply stays as its author wrote it, but for whom it answers.
    if (!hadKind) gHost.zil->DictRemove(gHost.pdModel->AnnotObject(reply), pdf_names::gRT.Get());
  }
  // Deleted together after the loop, so the lookups above run before any orphan goes.
  if (!orphans.empty()) AnnotFactory()->DeleteVidadi(orphans, true);
}

bool FSVidadItore::IsBatch(QSHFTContext engine) {
  const SXAtom pairs[] = {host_names::gBatch.Get(), host_names::gExec.Get(), kNullAtom, kNullAtom};
  return engine != nullptr && gHost.qshft->IsContextKind(engine, pairs, true);
}

std::optional<FolderListing> FSVidadItore::Listed(FolderListing listing, bool missingIsEmpty) {
  // Told even when the listing succeeded: single entries can be refused while the rest is usable.
  TellRefused(listing.refused);
  if (!listing.problem.failed()) return listing;
  // Init passes true; a sync does so only while fileVersions_ is empty. The cleared problem makes
  // the result pass for an ordinary listing.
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
  // For a folder of the disk a failure shows only as the null result, which callers answer by
  // forgetting the file's version, so that it is read again.
  if (fdf == nullptr && folder_->IsOnServer())
    refused.push_back({folder_->WhereIs(file.name),
                       problem.reason.empty() ? HostErrorText(problem.code) : problem.reason});
  return fdf;
}

std::size_t FSVidadItore::KeepForLater(std::vector<const ReviewerFile*>& files) {
  if (files.size() <= kMostFilesPerSync) return 0;
  // With 1200 files, 700 are left and the first 500 stay.
  const std::size_t left = files.size() - kMostFilesPerSync;
  Warn({"read the review's comments", folder_->Where(),
        std::to_string(files.size()) + " reviewer files are new or changed; " +
            std::to_string(kMostFilesPerSync) +
            " are read now (the most one sync reads), the others at the next syncs"});
  // Cuts the tail, so TakeChanges must restore the old versions of the entries from index 500 on
  // before it calls this.
  files.resize(kMostFilesPerSync);
  return left;
}

void FSVidadItore::TellRefused(const std::vector<RefusedEntry>& refused) {
  if (!refused.empty()) ShowFolderAlert(doc_, IDS_COLLAB_STORE_FILE_REFUSED, refused);
}

}  // namespace vidadi
