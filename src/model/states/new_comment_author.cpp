/*
 * Fills in the author by trying sources in turn: the collaboration user name under the preference,
 * then the collaboration default, then the factory's annotation defaults. The last is asked only
 * if the dictionary still has no author.
 */
#include "model/states/new_comment_author.h"

#include "core/agg/agg.h"
#include "core/prefs/pref_mgr.h"
#include "core/review/comment_access.h"
#include "model/pd_annot_factory.h"
#include "model/props/model_keys.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

constexpr const char* kAlwaysUseIdentPref = "alwaysUseIdent";

}  // namespace

void ApplyAuthorOfNewAnnot(PDDoc doc, CAgg& props) {
  const SXAtom author = property_names::gAuthor.Get();
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  // HasInstance is tested first, so Instance() is not called before the preferences exist.
  if (collab != nullptr && CVXPrefMgr::HasInstance() &&
      CVXPrefMgr::Instance().GetValue(kAlwaysUseIdentPref).AsBool())
    props.EntryByAtom(author) = CAgg(collab->GetUserName(doc));
  if (collab != nullptr) collab->ApplyAuthorDefault(doc, props);
  if (props.HasEntryByAtom(author)) return;
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return;
  CAgg defaults;
  factory->GetDefaultProperties(model_keys::kAnnotSection.Get(), kNullAtom, defaults);
  // Tested before it is read, because EntryByAtom adds a missing key as an empty entry.
  if (defaults.HasEntryByAtom(author)) props.EntryByAtom(author) = defaults.EntryByAtom(author);
}

}  // namespace vidadi
