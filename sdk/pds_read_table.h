#pragma once
// "PDSRead": reading the logical structure tree. Version 0x60000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"
#include "verd_types.h"

/// One kid of a structure element (PDSRead.GetStructKid). The objects are
/// the element's document's.
struct PDSKid {
  /// "StructElem": the element; "OBJR": the object it refers to (an
  /// annotation, say); "MC": the null object.
  ZilObj object;
  /// The page dictionary the kid lies on; the null object when the tree
  /// names none.
  ZilObj page;
  /// "MC": the marked-content id on that page (or in `stream`); -1
  /// otherwise.
  std::int32_t mcid;
  /// "MC" inside a form XObject the page paints: the form's stream;
  /// otherwise the null object.
  ZilObj stream;
};

struct PDSReadTable {
  VerdTableHeader header;

  // Operations are added as features call on them.

  // Elements are dictionaries of a tagged document's structure tree, as
  // low-level objects. Each of these raises kErrBadParameter for an object
  // that is no dictionary.
  /// How many kids the element's /K names (0 for none).
  std::int32_t (*StructKidCount)(ZilObj element);
  /// The kid at a 0-based index, written to *outKid; answers its kind:
  /// "StructElem", "MC" (marked content of a page) or "OBJR" (an object
  /// reference); the null atom for a kid of another kind or an index past
  /// the end (*outKid then holds null objects and -1).
  SXAtom (*GetStructKid)(ZilObj element, std::int32_t index, PDSKid* outKid);
  /// The standard structure type the element stands for ("P", "H1",
  /// "Figure" ...): its /S when that is a standard type, else where the
  /// structure tree's /RoleMap leads it; its own /S when the map leads to
  /// no standard type (or loops). The null atom when it has no /S.
  SXAtom (*StructElemType)(ZilObj element);
};

inline constexpr std::uint32_t kPDSReadVersion = 0x60000;
