/*
 * Copies a source document's comments into a destination. MigrateVidadi maps word positions
 * between the two, then takes the source page by page inside one batch: PageMigration places the
 * comments through the function its subtype has in a table, and afterwards the replies, which need
 * their parent's copy. The made list is shared by the page runs, the authorship step and the
 * batch. An error in the run is held back until the batch is closed.
 */
#include "features/migrate/migrate_vidadi.h"

#include <map>
#include <string_view>
#include <utility>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/review/comment_access.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "core/warnings/warning_channel.h"
#include "features/migrate/migration_context.h"
#include "features/migrate/reply_order.h"
#include "handlers/annot_background_pass_mgr.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "string_ids.h"

namespace vidadi {

namespace {

// A place function answers null when it finds no new position, which sends the comment to
// PlaceAsBefore.
struct Dispatch {
  const char* subtype;
  CPDAnnot* (*place)(const MigrationContext&, CPDAnnot&);
};

// Subtypes without a row here go straight to PlaceAsBefore.
const Dispatch kPlacements[] = {
    {"Caret", &PlaceCaret},
    {"Circle", &PlaceByRectCentre},
    {"FileAttachment", &PlaceByRectCentre},
    {"Ink", &PlaceByRectCentre},
    {"Polygon", &PlaceByRectCentre},
    {"Sound", &PlaceByRectCentre},
    {"Square", &PlaceByRectCentre},
    {"Stamp", &PlaceByRectCentre},
    {"Text", &PlaceByRectCentre},
    {"FreeText", &PlaceCallout},
    {"Highlight", &RebuildTextMarkup},
    {"Squiggly", &RebuildTextMarkup},
    {"Underline", &RebuildTextMarkup},
    {"StrikeOut", &RebuildTextMarkup},
    {"Line", [](const MigrationContext& run, CPDAnnot& a) { return PlaceLineEnd(run, a, false); }},
    {"PolyLine",
     [](const MigrationContext& run, CPDAnnot& a) { return PlaceLineEnd(run, a, true); }},
};

CHostText NameOf(CPDAnnot& annot) {
  CHostText name;
  annot.GetTextProperty(property_names::gName.Get(), name);
  return name;
}

/// Old comment names to the names their copies got, where they differ.
class NameMap {
 public:
  void Note(const CHostText& old, CPDAnnot& made) {
    // An unnamed comment cannot be referred to by name, so there is nothing to record.
    if (old.IsEmpty()) return;
    CHostText now = NameOf(made);
    // Names that survived the copy are not stored: Find then gives null, and a reply keeps the
    // parent name it already carries.
    if (now.Compare(old) != 0) names_.emplace_back(old, std::move(now));
  }
  const CHostText* Find(const CHostText& old) const {
    for (const auto& [from, to] : names_)
      if (from.Compare(old) == 0) return &to;
    return nullptr;
  }

 private:
  std::vector<std::pair<CHostText, CHostText>> names_;
};

/// One source page's comments, replies last, parents before their replies.
class PageMigration {
 public:
  // One object serves one page: copies_ and names_ start empty with it, while made_ belongs to the
  // caller and grows across pages.
  PageMigration(const MigrationContext& run, std::vector<CPDAnnot*>& made)
      : run_(run), made_(made) {}

  void Run(std::int32_t page) {
    std::vector<CPDAnnot*> replies;
    // Holds the page while its annotations are fetched by index.
    const ScopedPDPage held(gHost.pdModel->AcquirePage(run_.source, page));
    const std::int32_t count = gHost.pdModel->PageAnnotCount(held.get());
    for (std::int32_t i = 0; i < count; ++i) {
      const PDAnnot handle = gHost.pdModel->PageAnnotAt(held.get(), i);
      if (gHost.pdModel->VidadIubtype(handle) == pdf_names::gPopup.Get()) continue;
      CPDAnnot* annot = AnnotFactory()->FindOrCreateAnnot(page, handle);
      if (annot == nullptr || !annot->IsHandledType()) continue;
      if (annot->IsReply()) {
        // Set aside because a reply needs its parent's copy, and the parent may come later on the
        // page.
        replies.push_back(annot);
        continue;
      }
      const CHostText oldName = NameOf(*annot);
      CPDAnnot* copy = MigrateOneComment(run_, *annot);
      if (copy == nullptr) continue;
      names_.Note(oldName, *copy);
      made_.push_back(copy);
      copies_[annot] = copy;
    }
    const auto parentOf = [](CPDAnnot* reply) { return reply->GetInReplyTo(); };
    // A reply can answer another reply, so the order must ensure that each parent is copied before
    // its own replies are handled.
    for (CPDAnnot* reply : OrderParentsFirst(replies, parentOf)) MigrateReply(*reply);
  }

 private:
  void MigrateReply(CPDAnnot& reply) {
    CPDAnnot* parent = reply.GetInReplyTo();
    if (parent == nullptr) return;
    const auto copied = copies_.find(parent);
    if (copied == copies_.end())
      RaiseHostError(kErrBadParameter, "a reply's comment was not copied");
    CPDAnnot& newParent = *copied->second;
    CAgg props;
    reply.GetProperties(props, false);
    // The copied properties still name the old parent, so the entry is replaced when the parent's
    // copy got another name.
    if (const CHostText* renamed = names_.Find(NameOf(*parent)))
      props.EntryByAtom(property_names::gInReplyTo.Get()) = CAgg(*renamed);
    // The parent may have moved to another page, and its reply follows it there.
    props.EntryByAtom(property_names::gPage.Get()) = CAgg(newParent.GetPageIndex());
    bool stamp = false;
    CAgg type = props.EntryByAtom(property_names::gType.Get());
    // A strikeout replying to a comment whose copy is a text note becomes a text note itself,
    // placed at the centre of the old rectangle.
    if (type.GetKind() == AggKind::kAggAtom && type.AsAtom() == pdf_names::gStrikeOut.Get() &&
        newParent.GetSubtype() == pdf_names::gText.Get()) {
      const FixedRect r = props.EntryByAtom(property_names::gRect.Get()).AsFixedRect();
      // The sum is taken in 64 bits: two coordinates of 20000 have raw values of 1310720000 each,
      // and their sum, 2621440000, would not fit in 32 bits.
      props.EntryByAtom(property_names::gPoint.Get()) = CAgg(FixedPoint{
          Fixed::FromRaw(static_cast<std::int32_t>((std::int64_t{r.left.raw} + r.right.raw) / 2)),
          Fixed::FromRaw(static_cast<std::int32_t>((std::int64_t{r.top.raw} + r.bottom.raw) / 2))});
      props.EntryByAtom(property_names::gType.Get()) = CAgg(pdf_names::gText.Get());
      stamp = true;
    }
    const CHostText oldName = NameOf(reply);
    CPDAnnot* copy = CreateInDestination(run_, props, stamp);
    if (copy == nullptr)
      RaiseHostError(kErrBadParameter, "the reply could not be made in the new document");
    names_.Note(oldName, *copy);
    // Recorded like any other copy, so that replies to this reply find their parent.
    copies_[&reply] = copy;
    made_.push_back(copy);
  }

  const MigrationContext& run_;
  std::vector<CPDAnnot*>& made_;
  std::map<CPDAnnot*, CPDAnnot*> copies_;
  NameMap names_;
};

/// The current user becomes the author; the old author and subject go
/// into the subject.
void AssumeAuthorship(PDDoc doc, const std::vector<CPDAnnot*>& made) {
  const CVXCommentAccess* mgr = CVXCommentAccess::Get();
  // Without comment access there is no user name to assume, and the authors stay as copied.
  if (mgr == nullptr) return;
  const CHostText user = mgr->GetUserName(doc);
  for (CPDAnnot* annot : made) {
    CHostText author;
    CHostText subject;
    annot->GetTextProperty(property_names::gAuthor.Get(), author);
    annot->GetTextProperty(property_names::gSubject.Get(), subject);
    // The user's own comments are left alone, which also keeps their subject from being wrapped in
    // the combined text.
    if (author.Compare(user) == 0) continue;
    CHostText combined(IDS_COLLAB_SUBREVIEWER_AND_SUBJECT);
    combined.ReplacePlaceholder("%subreviewer%", author);
    combined.ReplacePlaceholder("%subject%", subject);
    CAgg changes;
    changes.AsAtomDict();
    changes.EntryByAtom(property_names::gAuthor.Get()) = CAgg(user);
    changes.EntryByAtom(property_names::gSubject.Get()) = CAgg(combined);
    annot->SetProperties(changes, AnnotChange::kRecord);
  }
}

/// The destination's observers see one batch, closed however the run ends.
class StBatch {
 public:
  // made is kept by reference: it is still being filled while the batch is open, and the
  // destructor needs to know whether it ended up empty.
  StBatch(PDDoc doc, const std::vector<CPDAnnot*>& made) : doc_(doc), made_(made) {
    AnnotFactory()->BeginBatch(doc_);
  }
  ~StBatch() {
    // Runs while an error may be on its way out, so a failure to close the batch is turned into a
    // warning.
    WarnOfHostError("end the migration's batch of comments", DocumentSubject(doc_),
                    [&] { AnnotFactory()->EndBatch(doc_, nullptr, nullptr, made_.empty()); });
  }
  StBatch(const StBatch&) = delete;
  StBatch& operator=(const StBatch&) = delete;

 private:
  PDDoc doc_;
  const std::vector<CPDAnnot*>& made_;
};

}  // namespace

CPDAnnot* MigrateOneComment(const MigrationContext& run, CPDAnnot& annot) {
  const char* subtype = gHost.core->AtomText(annot.GetSubtype());
  for (const Dispatch& row : kPlacements) {
    // Compares the characters, not the pointers, of the two names.
    if (std::string_view(row.subtype) != subtype) continue;
    if (CPDAnnot* placed = row.place(run, annot)) return placed;
    break;
  }
  return PlaceAsBefore(run, annot);
}

bool MigrateVidadi(PDDoc source, PDDoc destination, bool assumeAuthorship,
                   std::vector<CPDAnnot*>& made, UnreadablePages* unreadable) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr || source == nullptr || destination == nullptr) return false;
  // Comes before the question below, so that the answer is not taken while the source's background
  // pass is still under way.
  FinishBackgroundPass(source);
  if (!factory->DocumentHasVidadi(source)) return false;
  // Both word finders are declared before the mapper and the context that use them, and so outlive
  // them.
  const StWordFinder sourceWords(source);
  const StWordFinder destinationWords(destination);
  WordPositionMapper mapper(source, sourceWords.get(), destination, destinationWords.get(),
                            CHostText(IDS_MIGRATE_CANCEL_INSTRUCTION));
  // A failed or stopped comparison leaves before the batch opens, with no comment made.
  if (!mapper.Run()) return false;
  const MigrationContext run{source, destination, sourceWords.get(), destinationWords.get(),
                             mapper, unreadable};
  std::int32_t error = 0;
  {
    // The braces set the order: the error is caught inside, the batch closes at the end of the
    // block, and only then is the error raised again.
    const StBatch batch(destination, made);
    error = CatchHostError([&] {
      const std::int32_t pages = gHost.pdModel->PageCount(source);
      for (std::int32_t page = 0; page < pages; ++page) PageMigration(run, made).Run(page);
      // Still inside the batch, so the author changes belong to the same batch as the new
      // comments.
      if (assumeAuthorship) AssumeAuthorship(destination, made);
    });
  }
  if (error != 0) Reraise(error);
  return true;
}

}  // namespace vidadi
