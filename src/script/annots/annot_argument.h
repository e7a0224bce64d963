#pragma once
// The properties a script hands to addAnnot.

#include "core/agg/agg.h"
#include "qshft_table.h"

namespace vidadi {

/// Turns addAnnot's argument into an atom-keyed dictionary in `props`. Its
/// entries of plain data (booleans, numbers, texts and arrays of them, as
/// points, rectangles, colours and quads are given) are read as they stand,
/// arrays in one walk; an entry holding any other object, and an argument
/// that is no plain object, take the general conversion (QSValueToCAgg), which
/// gives the same values. Owner: the caller; main thread, inside the call.
void ReadAnnotArgument(CAgg& props, QSHFTValue argument);

}  // namespace vidadi
