/*
 * Reads entries of tree nodes step by step: the kind is checked, then the presence of the key, and
 * only then is the entry fetched.
 */
#include "soap/xml/xml_tree_keys.h"

#include "core/agg/agg_containers.h"

namespace vidadi::xml_keys {

CAgg* FindEntry(CAgg& node, CachedAtom& key) {
  const AggKind kind = node.GetKind();
  if (kind != kAggAtomDict && kind != kAggStringDict) return nullptr;
  if (!node.HasEntryByAtom(key.Get())) return nullptr;
  return &node.EntryByAtom(key.Get());
}

SXAtom NodeType(CAgg& node) {
  CAgg* type = FindEntry(node, kType);
  if (type == nullptr) return kNullAtom;
  // A type of another kind counts as none, so AsAtom is asked only of an atom or a text.
  if (type->GetKind() != kAggAtom && type->GetKind() != kAggText && type->GetKind() != kAggHostText)
    return kNullAtom;
  return type->AsAtom();
}

}  // namespace vidadi::xml_keys
