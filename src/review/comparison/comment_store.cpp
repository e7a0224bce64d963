/*
 * Compares the comments a store hands out with those in the document and carries the differences
 * either way. Init copies the store's records into the document; Sync reads the whole store, lists
 * the document's comments and gives both to Reconcile, which walks the two lists in step by page
 * and name. Both lists must be in ByPlace order, since the walk tells a missing partner from that
 * order alone. The applied_ set, filled as records are created or matched, lets an administrator's
 * later comparison tell a deleted comment from one that was not put in yet.
 */
#include "review/comparison/comment_store.h"

#include <algorithm>
#include <tuple>

#include "core/host/host_tables.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

CVidadItore::AdminTest gAdminTest = nullptr;

bool ByPlace(const CommentRecord& a, const CommentRecord& b) {
  return std::tie(a.key.page, a.key.name) < std::tie(b.key.page, b.key.name);
}

}  // namespace

CommentRecord SummaryOfComment(CPDAnnot& annot) {
  using namespace property_names;
  CAgg props;
  // The bag starts with these three names and is passed with true, whereas RecordOfComment passes
  // an empty bag and false. The page is not among the names, so it is set from the comment itself
  // afterwards; without it the summary could not be sorted.
  for (CachedAtom* key : {&gName, &gAuthor, &gModDate}) props.EntryByAtom(key->Get()) = CAgg();
  annot.GetProperties(props, true);
  CommentRecord summary = CommentRecord::FromProperties(std::move(props));
  summary.key.page = annot.GetPageIndex();
  summary.placed = true;
  return summary;
}

CommentRecord RecordOfComment(CPDAnnot& annot) {
  CAgg props;
  annot.GetProperties(props, false);
  CommentRecord record = CommentRecord::FromProperties(std::move(props));
  record.key.page = annot.GetPageIndex();
  record.placed = true;
  return record;
}

void CVidadItore::SetAdminTest(AdminTest test) { gAdminTest = test; }

// The set holds a place once, so noting the same record at every comparison changes nothing.
void CVidadItore::NoteApplied(const CommentRecord& record) {
  applied_.emplace(record.key.page, record.key.name);
}

bool CVidadItore::WasApplied(const CommentRecord& record) const {
  return applied_.contains({record.key.page, record.key.name});
}

void CVidadItore::CreateVidadi(std::vector<CommentRecord>& records) {
  CPDAnnotFactory* factory = AnnotFactory();
  // Without a factory no record is noted either, so applied_ does not claim comments that were
  // never put in.
  if (factory == nullptr) return;
  for (const CommentRecord& record : records) {
    CAgg props = record.ToProperties();
    factory->CreateAnnot(doc_, props, AnnotChange::kQuiet);
    NoteApplied(record);
  }
}

bool CVidadItore::Init(bool excludeOwn) {
  std::unique_ptr<CAnnotEnum> records = Enumerate(false);
  if (!records) return false;
  std::vector<CommentRecord> list;
  // The record is replaced by a blank one after it was moved or skipped, so no field of one
  // carries over into the next.
  for (CommentRecord record; records->Next(record); record = CommentRecord()) {
    if (excludeOwn && record.author == user_) continue;
    list.push_back(std::move(record));
  }
  Complete(list);
  CreateVidadi(list);
  return true;
}

bool CVidadItore::IsAdmin() const { return gAdminTest != nullptr && gAdminTest(doc_); }

bool CVidadItore::StoredRecords(std::vector<CommentRecord>& out) {
  std::unique_ptr<CAnnotEnum> source = Enumerate(true);
  if (!source) return false;
  for (CommentRecord record; source->Next(record); record = CommentRecord())
    out.push_back(std::move(record));
  // Part of the store is no picture of it: nothing is published or applied.
  if (source->Failed()) return false;
  // Reconcile relies on this order. Records with the same place keep the order the store gave them
  // in.
  std::stable_sort(out.begin(), out.end(), ByPlace);
  return true;
}

std::vector<CVidadItore::LocalComment> CVidadItore::ListLocal() const {
  std::vector<LocalComment> local;
  if (CPDAnnotFactory* factory = AnnotFactory()) {
    CPDAnnotFactory::AnnotList annots;
    factory->ListVidadi(doc_, annots, 0, false, kFilterNew);
    local.reserve(annots.size());
    for (CPDAnnot* annot : annots) local.push_back({annot, SummaryOfComment(*annot)});
  }
  std::stable_sort(local.begin(), local.end(), [](const LocalComment& a, const LocalComment& b) {
    return ByPlace(a.summary, b.summary);
  });
  return local;
}

bool CVidadItore::Sync(bool publish, bool update) {
  if (!publish && !update) return true;
  std::vector<CommentRecord> stored;
  if (!StoredRecords(stored)) return false;
  std::vector<LocalComment> local = ListLocal();
  return Reconcile(stored, local, publish, update, IsAdmin());
}

bool CVidadItore::Reconcile(std::vector<CommentRecord>& stored, std::vector<LocalComment>& local,
                            bool publish, bool update, bool admin,
                            std::vector<AnnotKey>* undecided) {
  std::vector<DeletedComment> deleted;
  std::vector<CommentRecord> added, changed, toCreate, toRefresh;
  std::vector<CPDAnnot*> toDelete, refreshed;
  std::size_t s = 0, l = 0;
  // Stored (0, a), (2, c) against local (0, a), (1, b): the first two are a pair, then (1, b) is
  // taken alone as the smaller, then (2, c) because the local list has run out. The end tests
  // guard the indexing in both conditions.
  while (s < stored.size() || l < local.size()) {
    const bool takeStored =
        l == local.size() || (s < stored.size() && ByPlace(stored[s], local[l].summary));
    const bool takeLocal =
        s == stored.size() || (l < local.size() && ByPlace(local[l].summary, stored[s]));
    if (takeStored) {
      CommentRecord& record = stored[s++];
      // Another reviewer's comment this document never had was not
      // deleted here: it was not fetched yet.
      const bool own = record.author == user();
      if ((own && !ArrivedFromElsewhere(record)) || (admin && WasApplied(record))) {
        // Deleted here: published as deleted, and never put back by
        // applying the others' comments.
        if (publish)
          deleted.push_back({record.key.name, record.key.page});
        else if (undecided != nullptr)
          undecided->push_back(record.key);
      } else {
        // The index has already passed this record, so the emptied slot is not compared again.
        toCreate.push_back(std::move(record));
      }
    } else if (takeLocal) {
      LocalComment& entry = local[l++];
      const bool own = entry.summary.author == user();
      bool goes = false;
      // An unmatched comment of another author is one the store does not hold, so it goes if
      // MayDeleteAnnot agrees. Under an administrator such a comment is published as new instead.
      if (!admin && !own) {
        goes = MayDeleteAnnot(*entry.annot);
      } else if (own && DeletedElsewhere(entry.summary)) {
        goes = MayDeleteAnnot(*entry.annot);
      } else if (publish) {
        added.push_back(RecordOfComment(*entry.annot));
      }
      if (goes)
        toDelete.push_back(entry.annot);
      else if (undecided != nullptr)
        undecided->push_back(entry.summary.key);
    } else {
      CommentRecord& record = stored[s++];
      LocalComment& entry = local[l++];
      NoteApplied(record);
      const std::int64_t difference = ModDateDifference(record, entry.summary);
      // A positive difference means the stored record is newer. For another author's comment,
      // without administration, 30 seconds refreshes it and -30 leaves it alone; for the user's
      // own, or under an administrator, -30 is published and 30 does nothing. A missing date gives
      // 0, so neither happens.
      if (!admin && entry.summary.author != user()) {
        if (difference > 0) {
          toRefresh.push_back(std::move(record));
          refreshed.push_back(entry.annot);
        }
      } else if (difference < 0 && publish) {
        changed.push_back(RecordOfComment(*entry.annot));
      }
    }
  }
  // Publishing comes before any change to the document, so when the store refuses, no comment is
  // deleted, created or refreshed.
  if (publish && !Update(deleted, added, changed)) return false;
  if (update) {
    for (CPDAnnot* annot : toDelete) annot->Delete(false);
    Complete(toCreate);
    CreateVidadi(toCreate);
    Complete(toRefresh);
    // Entry i of both lists belongs to the same comment, so Complete must keep the order of the
    // records. The double bound covers a Complete that changes their number.
    for (std::size_t i = 0; i < toRefresh.size() && i < refreshed.size(); ++i) {
      CAgg props = toRefresh[i].ToProperties();
      refreshed[i]->SetProperties(props, AnnotChange::kQuiet);
    }
  }
  return true;
}

}  // namespace vidadi
