#pragma once
// CVidadItore, a comment store: where a review keeps its comments outside
// the document. A store hands out the review's comments as comment records
// (comment_record.h), creates them in the document, and on synchronizing
// compares them with the document's comments, publishes the user's changes
// and applies the others'. The comparison (Init and Sync) is built here on a
// few primitives that each kind of store implements: the script store and
// the shared-review store. The comparison reads of each comment of the
// document only where it is, who wrote it and when it changed; the whole
// comment only of those it publishes.
//
// Owner: whoever made it. Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/agg/agg.h"
#include "review/comparison/comment_record.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// A comment deleted from the document: its name and page.
struct DeletedComment {
  std::string name;
  std::int32_t page = 0;
};

/// Delivers the store's records one by one.
class CAnnotEnum {
 public:
  virtual ~CAnnotEnum() = default;
  /// The next record into `out`; false at the end, or when it failed.
  virtual bool Next(CommentRecord& out) = 0;
  /// Whether the records stopped because reading them failed: those
  /// delivered are then not all the store holds, and a comparison with them
  /// would take the rest for deleted.
  virtual bool Failed() const { return false; }
};

/// What a comparison needs of a comment of the document: its place, author
/// and modification date, read without its other properties. Errors of the
/// host propagate.
CommentRecord SummaryOfComment(CPDAnnot& annot);
/// The whole record of a comment of the document. Errors of the host propagate.
CommentRecord RecordOfComment(CPDAnnot& annot);

class CVidadItore {
 public:
  /// Whether the user administers the document's review, and so may delete
  /// and change every reviewer's comments in it.
  using AdminTest = bool (*)(PDDoc doc);
  /// The collaboration manager, above the stores, hands over its answer
  /// while it lives; without one nobody administers a review.
  static void SetAdminTest(AdminTest test);

  CVidadItore(PDDoc doc, std::string user) : doc_(doc), user_(std::move(user)) {}
  virtual ~CVidadItore() = default;

  PDDoc doc() const { return doc_; }
  const std::string& user() const { return user_; }

  /// Puts the store's comments into the document (with `excludeOwn`, not
  /// the user's own); false when the store hands out none.
  virtual bool Init(bool excludeOwn);
  /// With `publish`, gives the user's new, changed and deleted comments to
  /// the store; with `update`, applies the others' to the document.
  virtual bool Sync(bool publish, bool update);

  virtual std::unique_ptr<CAnnotEnum> Enumerate(bool fromSync) = 0;
  virtual bool Update(const std::vector<DeletedComment>& deleted, std::vector<CommentRecord>& added,
                      std::vector<CommentRecord>& changed) = 0;
  /// May rewrite the records before they become comments.
  virtual bool Complete(std::vector<CommentRecord>& records) = 0;
  /// What the store tells of its review (its feeds, its user), if anything.
  virtual bool GetDocInfo(CAgg& /*out*/) { return false; }
  /// Makes each record a comment of the document (no undo, no new date).
  virtual void CreateVidadi(std::vector<CommentRecord>& records);
  virtual bool MayDeleteAnnot(CPDAnnot& /*annot*/) { return true; }
  /// Whether a stored comment of the user's own came from another copy of
  /// the program and never was in this document: it is put in, never taken
  /// for one the user deleted here. None by default.
  virtual bool ArrivedFromElsewhere(const CommentRecord& /*record*/) { return false; }
  /// Whether a comment of the user's own in the document left the store
  /// because another copy of the program deleted it: it goes here too,
  /// rather than being published again (`comment` holds its place, author
  /// and date). None by default.
  virtual bool DeletedElsewhere(const CommentRecord& /*comment*/) { return false; }
  /// True when the user, asked by the store as the document closed, chose
  /// not to publish (the manager then publishes nothing on close).
  virtual bool KeepsCommentsOnClose() const { return false; }

 protected:
  /// A record the store put into the document, or found there: only such
  /// a record of another author can have been deleted by this user.
  void NoteApplied(const CommentRecord& record);
  bool WasApplied(const CommentRecord& record) const;

  /// A comment of the document as the comparison sees it.
  struct LocalComment {
    CPDAnnot* annot = nullptr;
    CommentRecord summary;
  };
  /// Whether the user administers the document's review now.
  bool IsAdmin() const;
  /// Every record of the store, sorted by place; false when the store
  /// cannot hand them all out (nothing is then to be compared).
  bool StoredRecords(std::vector<CommentRecord>& out);
  /// Every comment of the document that takes part in a comparison (one
  /// made or brought in this run), with its summary, sorted by place.
  std::vector<LocalComment> ListLocal() const;
  /// The comparison of `stored` with `local`, both sorted by place: with
  /// `publish`, the user's new, changed and deleted comments go to the
  /// store; with `update`, the others' are applied to the document. The
  /// comparison of any set of places gives for those places what the
  /// comparison of all gives. A comment the user deleted here is put back
  /// by no update: a publish tells the store of it. `undecided` (when
  /// given) receives the places whose outcome hangs on more than the record
  /// and the comment (comments no record matched that stay, records of
  /// comments deleted here): a later comparison decides on them again.
  bool Reconcile(std::vector<CommentRecord>& stored, std::vector<LocalComment>& local, bool publish,
                 bool update, bool admin, std::vector<AnnotKey>* undecided = nullptr);

 private:
  PDDoc doc_;
  std::string user_;
  std::set<std::pair<std::int32_t, std::string>> applied_;
};

}  // namespace vidadi
