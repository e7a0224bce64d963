#pragma once
// The shared Encoding dictionaries and ToUnicode CMaps of code pages, kept
// once per resource dictionary under the code page's name.

#include "verd_types.h"

namespace vidadi {

/// The "Encoding" entry under the name, or the null object; creates nothing.
ZilObj FindCodePageEncoding(ZilObj resources, SXAtom name);
/// A new Encoding dictionary stored under the name; the null object for a
/// name not in the table or on a host error.
ZilObj CreateCodePageEncoding(ZilObj resources, SXAtom name);
ZilObj GetCodePageEncoding(ZilObj resources, SXAtom name);

/// The "ToUnicode" entry under the name, or the null object; creates nothing.
ZilObj FindToUnicodeCMap(ZilObj resources, SXAtom name);
/// A new CMap stream stored under the name; the null object for a name not
/// in the table or without Unicode ranges (PDFDocEncoding).
ZilObj CreateToUnicodeCMap(ZilObj resources, SXAtom name);
ZilObj GetToUnicodeCMap(ZilObj resources, SXAtom name);

}  // namespace vidadi
