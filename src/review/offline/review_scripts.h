#pragma once
// The document scripts a review puts into its document: a shared review's
// two (they check the review's version and register the review when it
// opens) and an approval copy's one (it records the approval). An archive
// copy of the review is kept without them.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "review/offline/needs_save_kept.h"
#include "verd_types.h"

namespace vidadi {

/// Removes the review's entries from the document's "JavaScript" name tree
/// (wherever they are in the tree) for its lifetime, so that a copy saved
/// meanwhile has none, and puts them back when it goes, the document's
/// "changed" mark as it was.
class StReviewScriptsSetAside {
 public:
  explicit StReviewScriptsSetAside(PDDoc doc);
  ~StReviewScriptsSetAside();
  StReviewScriptsSetAside(const StReviewScriptsSetAside&) = delete;
  StReviewScriptsSetAside& operator=(const StReviewScriptsSetAside&) = delete;

  /// False when the host failed while they were taken out (what was taken
  /// out is back already); a document without scripts is fine.
  bool ok() const { return ok_; }

 private:
  void PutBack();

  StNeedsSaveKept kept_;                             // first made, last gone: after PutBack
  std::vector<std::pair<ZilObj, ZilObj>> replaced_;  // tree node, its "Names" as they were
  bool ok_ = true;
};

/// Puts one document script, under `name`, at the end of the root of the
/// document's "JavaScript" name tree for its lifetime (a copy saved
/// meanwhile carries it); whatever the tree was before comes back when it
/// goes, and the document's "changed" mark. A failure to add it raises,
/// with the tree as it was.
class StDocScriptAdded {
 public:
  StDocScriptAdded(PDDoc doc, const std::string& name, const std::string& script);
  ~StDocScriptAdded();
  StDocScriptAdded(const StDocScriptAdded&) = delete;
  StDocScriptAdded& operator=(const StDocScriptAdded&) = delete;

 private:
  ZilObj DictUnder(ZilObj parent, SXAtom key, bool& made);
  void Add(const std::string& name, const std::string& script);
  void Undo();

  StNeedsSaveKept kept_;  // first made, last gone: after Undo
  ZilDoc low_;
  ZilObj root_{}, names_{}, tree_{}, oldLeaf_{};
  bool madeNames_ = false, madeTree_ = false, added_ = false, hadLeaf_ = false;
};

/// The script of the document's "JavaScript" name tree entry of the name
/// (anywhere in the tree); nothing when it has none.
std::optional<std::string> DocScriptNamed(PDDoc doc, const std::string& name);

}  // namespace vidadi
