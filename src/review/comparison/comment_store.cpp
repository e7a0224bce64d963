#include "review/comparison/comment_store.h"

#include <algorithm>
#include <tuple>

#include "core/dates/local_time.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/workflow/utf8_texts.h"

namespace vidadi {

namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

std::string TextEntry(CAgg& record, const char* key) {
  if (!record.HasEntryByAtom(A(key))) return {};
  return ReviewUtf8(CHostText(record.EntryByAtom(A(key)).AsTextString()));
}

std::int32_t PageOf(CAgg& record) {
  if (!record.HasEntryByAtom(A("page"))) return 0;
  CAgg page = record.EntryByAtom(A("page"));
  return page.AsInt();
}

/// Seconds from `a`'s "modDate" to `b`'s (0 when either has none).
std::int64_t ModDateDifference(CAgg& a, CAgg& b) {
  if (!a.HasEntryByAtom(A("modDate")) || !b.HasEntryByAtom(A("modDate"))) return 0;
  CAgg first = a.EntryByAtom(A("modDate"));
  CAgg second = b.EntryByAtom(A("modDate"));
  return SecondsBetweenDateTimes(first.AsDateTime(), second.AsDateTime());
}

CVidadItore::AdminTest gAdminTest = nullptr;

}  // namespace

void CVidadItore::SetAdminTest(AdminTest test) { gAdminTest = test; }

void CVidadItore::NoteApplied(CAgg& record) {
  applied_.emplace(PageOf(record), TextEntry(record, "name"));
}

bool CVidadItore::WasApplied(CAgg& record) const {
  return applied_.contains({PageOf(record), TextEntry(record, "name")});
}

void CVidadItore::CreateVidadi(std::vector<CAgg>& records) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return;
  for (CAgg& record : records) {
    factory->CreateAnnot(doc_, record, AnnotChange::kQuiet);
    NoteApplied(record);
  }
}

bool CVidadItore::Init(bool excludeOwn) {
  std::unique_ptr<CAnnotEnum> records = Enumerate(false);
  if (!records) return false;
  std::vector<CAgg> list;
  for (CAgg record; records->Next(record); record = CAgg()) {
    if (excludeOwn && TextEntry(record, "author") == user_) continue;
    list.push_back(record);
  }
  Complete(list);
  CreateVidadi(list);
  return true;
}

bool CVidadItore::Sync(bool publish, bool update) {
  if (!publish && !update) return true;
  const bool admin = gAdminTest != nullptr && gAdminTest(doc_);
  std::unique_ptr<CAnnotEnum> source = Enumerate(true);
  if (!source) return false;
  std::vector<CAgg> stored;
  for (CAgg record; source->Next(record); record = CAgg()) stored.push_back(record);
  const auto byPlace = [](CAgg& a, CAgg& b) {
    return std::make_tuple(PageOf(a), TextEntry(a, "name")) <
           std::make_tuple(PageOf(b), TextEntry(b, "name"));
  };
  std::sort(stored.begin(), stored.end(), byPlace);

  struct Local {
    CPDAnnot* annot;
    CAgg props;
  };
  std::vector<Local> local;
  if (CPDAnnotFactory* factory = AnnotFactory()) {
    CPDAnnotFactory::AnnotList annots;
    factory->ListVidadi(doc_, annots, 0, false, kFilterNew);
    for (CPDAnnot* annot : annots) {
      Local entry{annot, CAgg()};
      annot->GetProperties(entry.props, false);
      local.push_back(std::move(entry));
    }
  }
  std::sort(local.begin(), local.end(),
            [&](Local& a, Local& b) { return byPlace(a.props, b.props); });

  std::vector<DeletedComment> deleted;
  std::vector<CAgg> added, changed, toCreate, toRefresh;
  std::vector<CPDAnnot*> toDelete, refreshed;
  std::size_t s = 0, l = 0;
  while (s < stored.size() || l < local.size()) {
    const bool takeStored =
        l == local.size() || (s < stored.size() && byPlace(stored[s], local[l].props));
    const bool takeLocal =
        s == stored.size() || (l < local.size() && byPlace(local[l].props, stored[s]));
    if (takeStored) {
      CAgg& record = stored[s++];
      // Another reviewer's comment this document never had was not
      // deleted here: it was not fetched yet.
      const bool own = TextEntry(record, "author") == user();
      if (publish && ((own && !ArrivedFromElsewhere(record)) || (admin && WasApplied(record))))
        deleted.push_back({TextEntry(record, "name"), PageOf(record)});
      else
        toCreate.push_back(record);
    } else if (takeLocal) {
      Local& entry = local[l++];
      const bool own = TextEntry(entry.props, "author") == user();
      if (!admin && !own) {
        if (MayDeleteAnnot(*entry.annot)) toDelete.push_back(entry.annot);
      } else if (own && DeletedElsewhere(entry.props)) {
        if (MayDeleteAnnot(*entry.annot)) toDelete.push_back(entry.annot);
      } else {
        added.push_back(entry.props);
      }
    } else {
      CAgg& record = stored[s++];
      Local& entry = local[l++];
      NoteApplied(record);
      const std::int64_t difference = ModDateDifference(record, entry.props);
      if (!admin && TextEntry(entry.props, "author") != user()) {
        if (difference > 0) {
          toRefresh.push_back(record);
          refreshed.push_back(entry.annot);
        }
      } else if (difference < 0) {
        changed.push_back(entry.props);
      }
    }
  }
  if (publish && !Update(deleted, added, changed)) return false;
  if (update) {
    for (CPDAnnot* annot : toDelete) annot->Delete(false);
    Complete(toCreate);
    CreateVidadi(toCreate);
    Complete(toRefresh);
    for (std::size_t i = 0; i < toRefresh.size() && i < refreshed.size(); ++i)
      refreshed[i]->SetProperties(toRefresh[i], AnnotChange::kQuiet);
  }
  return true;
}

}  // namespace vidadi
