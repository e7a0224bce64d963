#pragma once
// The keys and node types of element trees: an element node is an
// atom-keyed dictionary {"type": element, "name", "nameSpace", "attr",
// "children", "nsDict"}, a text node {"type": text, "text", "encoded"}, and a
// tree for writing may hold {"type": processing, "name", "attr"}.

#include "core/agg/agg.h"
#include "core/host/cached_atom.h"

namespace vidadi::xml_keys {

inline CachedAtom kType{"type"};
inline CachedAtom kName{"name"};
inline CachedAtom kNameSpace{"nameSpace"};
inline CachedAtom kAttr{"attr"};
inline CachedAtom kChildren{"children"};
inline CachedAtom kNsDict{"nsDict"};
inline CachedAtom kText{"text"};
inline CachedAtom kEncoded{"encoded"};

inline CachedAtom kElement{"element"};
inline CachedAtom kTextNode{"text"};
inline CachedAtom kProcessing{"processing"};

/// The node's "type" atom; kNullAtom for a node that is no dictionary or has
/// no type. A text-valued type is read as its atom.
SXAtom NodeType(CAgg& node);

/// The entry of a dictionary node, or null when the node has none (asking
/// never adds the entry).
CAgg* FindEntry(CAgg& node, CachedAtom& key);

}  // namespace vidadi::xml_keys
