#pragma once
// A comment store that keeps its records in memory, for the tests of the
// comparison and of the collaboration manager that drives it.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/agg/agg.h"
#include "core/host/host_tables.h"
#include "review/comparison/comment_store.h"
#include "review/workflow/utf8_texts.h"

namespace vidadi::comparison_tests {

/// A store that keeps its records in memory as property bags, as a folder or
/// server would.
class MemoryStore : public CVidadItore {
 public:
  MemoryStore(PDDoc doc, std::string user, std::vector<CAgg>* records)
      : CVidadItore(doc, std::move(user)), records_(records) {}

  std::unique_ptr<CAnnotEnum> Enumerate(bool) override {
    struct List : CAnnotEnum {
      std::vector<CAgg> records;
      std::size_t next = 0;
      bool Next(CommentRecord& out) override {
        if (next >= records.size()) return false;
        out = CommentRecord::FromProperties(records[next++]);
        return true;
      }
    };
    auto list = std::make_unique<List>();
    list->records = *records_;
    return list;
  }
  bool Update(const std::vector<DeletedComment>& deleted, std::vector<CommentRecord>& added,
              std::vector<CommentRecord>& changed) override {
    if (failUpdate) return false;
    ++updates;
    for (const DeletedComment& gone : deleted) deletedNames.push_back(gone.name);
    for (const CommentRecord& record : added) records_->push_back(record.ToProperties());
    published.insert(published.end(), added.begin(), added.end());
    published.insert(published.end(), changed.begin(), changed.end());
    return true;
  }
  bool Complete(std::vector<CommentRecord>&) override { return true; }
  bool ArrivedFromElsewhere(const CommentRecord& record) override {
    return arrived.contains(record.name());
  }
  bool DeletedElsewhere(const CommentRecord& comment) override {
    return deletedThere.contains(comment.name());
  }
  static std::string Name(CAgg& record) {
    const SXAtom name = gHost.core->InternAtom("name");
    return record.HasEntryByAtom(name)
               ? ReviewUtf8(CHostText(record.EntryByAtom(name).AsTextString()))
               : std::string();
  }

  bool failUpdate = false;
  std::set<std::string> arrived;       // the user's own, published by another copy
  std::set<std::string> deletedThere;  // the user's own, deleted by another copy
  int updates = 0;
  std::vector<std::string> deletedNames;
  std::vector<CommentRecord> published;  // added and changed, as every publish gave them

 private:
  std::vector<CAgg>* records_;
};

/// A Text comment's record on page 0.
inline CAgg Record(const char* name, const char* author) {
  CAgg record;
  record.AsAtomDict();
  record.EntryByAtom(gHost.core->InternAtom("type")) = CAgg(gHost.core->InternAtom("Text"));
  record.EntryByAtom(gHost.core->InternAtom("page")) = CAgg(std::int32_t{0});
  record.EntryByAtom(gHost.core->InternAtom("name")) =
      CAgg(CHostText(name, HostTextForm::kPDFText));
  record.EntryByAtom(gHost.core->InternAtom("author")) =
      CAgg(CHostText(author, HostTextForm::kPDFText));
  return record;
}

}  // namespace vidadi::comparison_tests
