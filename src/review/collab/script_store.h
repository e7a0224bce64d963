#pragma once
// The script store: CJSVidadItore implements the primitives of a comment
// store (review/comparison/comment_store.h) with the methods of a script
// object ("enumerate", "next", "complete", "update", "getDocInfo", and
// optionally "init" and "sync" of its own), so that a review can be driven
// entirely by script.
//
// Owner: whoever made it (the collaboration manager for a bound store, a
// member call for one made for the call). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "qshft_table.h"
#include "review/comparison/comment_store.h"
#include "verd_types.h"

namespace vidadi {

class CJSVidadItore : public CVidadItore {
 public:
  /// The store object is held for the store's life. `documentsOwn`: a
  /// document's own script made it (through the factory it registered), so
  /// every method of it runs as that document's script, borrowing nothing
  /// of whatever asked the store for its comments.
  CJSVidadItore(PDDoc doc, std::string user, QSHFTObject store, bool documentsOwn = false);
  ~CJSVidadItore() override;

  bool Init(bool excludeOwn) override;
  bool Sync(bool publish, bool update) override;
  std::unique_ptr<CAnnotEnum> Enumerate(bool fromSync) override;
  bool Update(const std::vector<DeletedComment>& deleted, std::vector<CommentRecord>& added,
              std::vector<CommentRecord>& changed) override;
  bool Complete(std::vector<CommentRecord>& records) override;
  bool GetDocInfo(CAgg& out) override;

 private:
  /// Calls a method of the store with the arguments; false when the method
  /// is missing or failed.
  bool Call(const char* method, std::vector<QSHFTValue> arguments, QSHFTValue result);
  bool HasMethod(const char* method);
  /// Hands what the store tells of its review (its comments feed, tracker
  /// panel and user) to the collaboration manager.
  void TakeDocInfo();

  QSHFTObject store_;
  bool documentsOwn_;
};

}  // namespace vidadi
