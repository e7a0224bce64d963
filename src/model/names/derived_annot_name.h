#pragma once
// The name a comment without "NM" goes by until it is saved with one: made
// from what stays of it between runs (its page, type, place, texts and
// dates), so that a script finds it again by page and name, and an FDF
// written from it names it, run after run.

#include <cstdint>
#include <string>
#include <string_view>

#include "verd_types.h"

namespace vidadi {

/// The name's bytes (plain ASCII) for the annotation dictionary on that
/// page. Two comments alike in all of it get the same one; the caller
/// numbers the later ones.
std::string DerivedAnnotName(ZilObj dict, std::int32_t page);

/// Whether a name has the form DerivedAnnotName gives (numbered or not).
bool IsDerivedAnnotName(std::string_view bytes);

}  // namespace vidadi
