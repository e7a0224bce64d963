#pragma once
// Reading a page's contents and inherited attributes, with guards against
// page trees and content arrays that loop back on themselves.

#include <vector>

#include "verd_types.h"

namespace vidadi {

/// The key's value in the dictionary or in the nearest page-tree ancestor
/// ("Parent") that has it; the null object when none has. A parent chain
/// that returns to a node it passed stops there.
ZilObj GetInheritedEntry(ZilObj dict, SXAtom key);

/// Appends the streams (and other non-null objects) of `object` in order,
/// walking arrays within arrays; an array met again is skipped.
void CollectContentStreams(std::vector<ZilObj>& list, ZilObj object);

}  // namespace vidadi
