/*
 * Takes the review's scripts out of a document's "JavaScript" name tree, or adds one script to it,
 * for the lifetime of an object, and looks a script up by its name. Both objects swap a node's
 * "Names" array for a newly built one and remember what to restore: one keeps pairs of node and
 * copied array, the other the root's array and flags for the dictionaries it had to make. If the
 * host fails halfway through a constructor, the tree is restored first; then StDocScriptAdded
 * raises the error again, while StReviewScriptsSetAside answers false from ok().
 */
#include "review/offline/review_scripts.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "zil_table.h"

namespace vidadi {

namespace {

// The ends of the review scripts' names; what stands before them names the
// product that made the review.
constexpr std::string_view kReviewScriptEnds[] = {
    ".verdant.SharedReview.VersionCheck", ".verdant.SharedReview.Register",
    ".verdant.Approval.Register", ".verdant.EmailReview.Register", "VidadiBrowserReview"};
// A name tree deeper than this is taken as a loop of kids.
constexpr int kMaxDepth = 32;

// Only the tail is compared: "X.verdant.Approval.Register" matches, "X.verdant.Approval.Register2"
// does not. The size test comes first because the unsigned subtraction would wrap for a name
// shorter than the end.
bool IsReviewScript(ZilObj name) {
  if (gHost.zil->ObjectType(name) != kZilString) return false;
  std::string bytes(gHost.zil->StringValue(name, nullptr, 0), '\0');
  gHost.zil->StringValue(name, bytes.data(), bytes.size());
  for (const std::string_view end : kReviewScriptEnds)
    if (bytes.size() >= end.size() &&
        std::string_view(bytes).substr(bytes.size() - end.size()) == end)
      return true;
  return false;
}

using Replaced = std::vector<std::pair<ZilObj, ZilObj>>;

/// Rebuilds a node's "Names" array without the review scripts' pairs.
void CleanLeaf(ZilDoc doc, ZilObj node, Replaced& replaced) {
  const ZilObj names = gHost.zil->DictGet(node, pdf_names::gNames.Get());
  if (gHost.zil->ObjectType(names) != kZilArray) return;
  const std::int32_t count = gHost.zil->ElementCount(names);
  std::vector<ZilObj> kept;
  for (std::int32_t i = 0; i + 1 < count; i += 2) {
    const ZilObj name = gHost.zil->ArrayGet(names, i);
    if (IsReviewScript(name)) continue;
    kept.push_back(name);
    kept.push_back(gHost.zil->ArrayGet(names, i + 1));
  }
  // The right side counts the elements in whole pairs. With 7 elements and no review script, 6 are
  // kept and 7 - 1 is 6, so the node stays untouched; with 6 elements and one review script, 4 are
  // kept and the array is rebuilt.
  if (static_cast<std::int32_t>(kept.size()) == count - count % 2) return;
  // Recorded before the node changes, so PutBack can restore it even if a later host call fails.
  replaced.emplace_back(node, gHost.zil->CopyObject(names, doc, false));
  const ZilObj cleaned = gHost.zil->NewArray(doc, false, static_cast<std::int32_t>(kept.size()));
  for (std::size_t i = 0; i < kept.size(); ++i)
    gHost.zil->ArrayPut(cleaned, static_cast<std::int32_t>(i), kept[i]);
  gHost.zil->DictPut(node, pdf_names::gNames.Get(), cleaned);
}

std::string StringBytes(ZilObj string) {
  std::string bytes(gHost.zil->StringValue(string, nullptr, 0), '\0');
  gHost.zil->StringValue(string, bytes.data(), bytes.size());
  return bytes;
}

/// The script of an action dictionary: its "JS" string (a stream's
/// script is not one a review writes).
std::optional<std::string> ActionScript(ZilObj action) {
  const ZilObj js = gHost.zil->DictGet(action, pdf_names::gJS.Get());
  if (gHost.zil->ObjectType(js) != kZilString) return std::nullopt;
  return StringBytes(js);
}

// Depth first, a node's own pairs before its kids; the first match ends the search. A match whose
// action has no "JS" string gives "", which callers can tell from nothing, the answer for no such
// entry. Depths 0 to 32 are read, so a loop of kids ends.
std::optional<std::string> TreeScript(ZilObj node, const std::string& wanted, int depth) {
  if (gHost.zil->ObjectType(node) != kZilDict || depth > kMaxDepth) return std::nullopt;
  const ZilObj names = gHost.zil->DictGet(node, pdf_names::gNames.Get());
  if (gHost.zil->ObjectType(names) == kZilArray)
    for (std::int32_t i = 0; i + 1 < gHost.zil->ElementCount(names); i += 2) {
      const ZilObj name = gHost.zil->ArrayGet(names, i);
      if (gHost.zil->ObjectType(name) == kZilString && StringBytes(name) == wanted)
        return ActionScript(gHost.zil->ArrayGet(names, i + 1)).value_or("");
    }
  const ZilObj kids = gHost.zil->DictGet(node, pdf_names::gKids.Get());
  if (gHost.zil->ObjectType(kids) != kZilArray) return std::nullopt;
  for (std::int32_t i = 0; i < gHost.zil->ElementCount(kids); ++i)
    if (auto found = TreeScript(gHost.zil->ArrayGet(kids, i), wanted, depth + 1)) return found;
  return std::nullopt;
}

// Unlike TreeScript it goes on through all kids. A node that loses its last pair keeps an empty
// "Names" array and its place in the tree, so PutBack has only "Names" to restore.
void CleanTree(ZilDoc doc, ZilObj node, int depth, Replaced& replaced) {
  if (gHost.zil->ObjectType(node) != kZilDict || depth > kMaxDepth) return;
  CleanLeaf(doc, node, replaced);
  const ZilObj kids = gHost.zil->DictGet(node, pdf_names::gKids.Get());
  if (gHost.zil->ObjectType(kids) != kZilArray) return;
  for (std::int32_t i = 0; i < gHost.zil->ElementCount(kids); ++i)
    CleanTree(doc, gHost.zil->ArrayGet(kids, i), depth + 1, replaced);
}

}  // namespace

StReviewScriptsSetAside::StReviewScriptsSetAside(PDDoc doc) {
  ok_ = CatchHostError([&] {
          const ZilDoc low = gHost.pdModel->ZilDocOfDoc(doc);
          const ZilObj names = gHost.zil->DictGet(gHost.zil->DocRoot(low), pdf_names::gNames.Get());
          if (gHost.zil->ObjectType(names) != kZilDict) return;
          CleanTree(low, gHost.zil->DictGet(names, pdf_names::gJavaScript.Get()), 0, replaced_);
        }) == 0;
  // Restores the nodes changed before the failure at once, so a caller that sees ok() false has
  // the whole tree back.
  if (!ok_) PutBack();
}

StReviewScriptsSetAside::~StReviewScriptsSetAside() { PutBack(); }

void StReviewScriptsSetAside::PutBack() {
  // In the reverse order: a node changed twice gets its first state.
  for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it)
    WarnOfHostError("put back a document's scripts", "",
                    [&] { gHost.zil->DictPut(it->first, pdf_names::gNames.Get(), it->second); });
  // The destructor calls PutBack again after a failed constructor; the empty list makes that do
  // nothing.
  replaced_.clear();
}

StDocScriptAdded::StDocScriptAdded(PDDoc doc, const std::string& name, const std::string& script)
    : low_(gHost.pdModel->ZilDocOfDoc(doc)) {
  // A constructor that throws gets no destructor call, so Undo has to run here before the error
  // goes on.
  const std::int32_t code = CatchHostError([&] { Add(name, script); });
  if (code != 0) {
    Undo();
    Reraise(code);
  }
}

StDocScriptAdded::~StDocScriptAdded() { Undo(); }

/// The dictionary under `key` of `parent`, made when absent.
ZilObj StDocScriptAdded::DictUnder(ZilObj parent, SXAtom key, bool& made) {
  ZilObj dict = gHost.zil->DictGet(parent, key);
  made = gHost.zil->ObjectType(dict) != kZilDict;
  // `made` is one of the object's own flags and is set before the dictionary is attached, so Undo
  // also removes the key when a later step fails.
  if (made) {
    dict = gHost.zil->NewDict(low_, false, 1);
    gHost.zil->DictPut(parent, key, dict);
  }
  return dict;
}

void StDocScriptAdded::Add(const std::string& name, const std::string& script) {
  const ZilTable& zil = *gHost.zil.table;
  root_ = zil.DocRoot(low_);
  names_ = DictUnder(root_, pdf_names::gNames.Get(), madeNames_);
  tree_ = DictUnder(names_, pdf_names::gJavaScript.Get(), madeTree_);
  const ZilObj old = zil.DictGet(tree_, pdf_names::gNames.Get());
  const bool hadLeaf = zil.ObjectType(old) == kZilArray;
  if (hadLeaf) {
    // The flag follows the copy: were copying to fail, Undo must not put back an `oldLeaf_` that
    // was never filled.
    oldLeaf_ = zil.CopyObject(old, low_, false);
    hadLeaf_ = true;
  }
  const std::int32_t count = hadLeaf ? zil.ElementCount(old) : 0;
  // Room for the old elements and one more pair: with 4 old elements the name goes to index 4 and
  // its action to index 5.
  const ZilObj leaf = zil.NewArray(low_, false, count + 2);
  for (std::int32_t i = 0; i < count; ++i) zil.ArrayPut(leaf, i, zil.ArrayGet(old, i));
  const ZilObj action = zil.NewDict(low_, false, 2);
  zil.DictPut(action, pdf_names::gS.Get(), zil.NewName(low_, false, pdf_names::gJavaScript.Get()));
  zil.DictPut(action, pdf_names::gJS.Get(),
              zil.NewString(low_, false, script.data(), script.size()));
  zil.ArrayPut(leaf, count, zil.NewString(low_, false, name.data(), name.size()));
  zil.ArrayPut(leaf, count + 1, action);
  // The finished array goes in last; a failure before this leaves the old array in place and only
  // the made dictionaries to remove.
  zil.DictPut(tree_, pdf_names::gNames.Get(), leaf);
  added_ = true;
}

void StDocScriptAdded::Undo() {
  if (!added_ && !madeNames_ && !madeTree_) return;
  WarnOfHostError("take out a script added to a document", "", [&] {
    const ZilTable& zil = *gHost.zil.table;
    // The outermost made dictionary decides, as removing it takes everything below with it: in a
    // document that had no "Names", both flags are set and only the root's key goes. The old array
    // is restored only when both dictionaries were there before.
    if (madeNames_) {
      zil.DictRemove(root_, pdf_names::gNames.Get());
    } else if (madeTree_) {
      zil.DictRemove(names_, pdf_names::gJavaScript.Get());
    } else if (hadLeaf_) {
      zil.DictPut(tree_, pdf_names::gNames.Get(), oldLeaf_);
    } else {
      zil.DictRemove(tree_, pdf_names::gNames.Get());
    }
  });
  // Cleared so that a second call returns at once.
  added_ = madeNames_ = madeTree_ = hadLeaf_ = false;
}

// Host errors are not caught here and reach the caller.
std::optional<std::string> DocScriptNamed(PDDoc doc, const std::string& name) {
  const ZilDoc low = gHost.pdModel->ZilDocOfDoc(doc);
  const ZilObj names = gHost.zil->DictGet(gHost.zil->DocRoot(low), pdf_names::gNames.Get());
  if (gHost.zil->ObjectType(names) != kZilDict) return std::nullopt;
  return TreeScript(gHost.zil->DictGet(names, pdf_names::gJavaScript.Get()), name, 0);
}

}  // namespace vidadi
