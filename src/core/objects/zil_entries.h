#pragma once
// Fetching, creating, reading and writing entries of low-level dictionaries:
// sub-dictionaries, arrays, 16.16 matrices and rectangles.

#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// Gives back the host's handle of a direct object read or made by the caller: the host keeps
/// such an object, and what it holds, until then, for as long as the document is open. A numbered
/// object's or a plain value's handle holds nothing and is left as it is.
void LetGoOfDirect(ZilObj object);

/// The array under the key, or a new empty one (in the dictionary's
/// document) that replaces whatever was there.
ZilObj GetZilArrayEntry(ZilObj dict, SXAtom key, bool indirect);
/// The dictionary under the key, or a new one that replaces whatever was there.
ZilObj GetZilDictEntry(ZilObj dict, SXAtom key, bool indirect);
ZilObj GetZilDictEntry(ZilObj dict, SXAtom key);

/// dict[key] := [a b c d h v].
void WriteMatrixEntry(ZilDoc doc, ZilObj dict, SXAtom key, const FixedMatrix& matrix);
/// The six numbers of dict[key]; the identity when it is missing, no array
/// or shorter than six.
void ReadMatrixEntry(ZilObj dict, SXAtom key, FixedMatrix& out);
/// dict[key] := [left bottom right top].
void WriteRectEntry(ZilDoc doc, ZilObj dict, SXAtom key, const FixedRect& rect);
/// dict[key] read as [left bottom right top], not normalised; the zero
/// rectangle when it cannot be read.
void ReadRectEntry(ZilObj dict, SXAtom key, FixedRect& out);
void ReadRectFromZilArray(ZilObj array, FixedRect& out);

/// An integer or real as 16.16 (integers saturate); anything else raises
/// kErrNotANumber.
Fixed ZilNumberToFixed(ZilObj number);

}  // namespace vidadi
