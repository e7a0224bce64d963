#pragma once
// NewAnnot: what a tool knows of the comment it is about to make (its type,
// page, anchor point, pop-up and intent, and the type's own properties),
// carried as one record from the click to the factory, which takes it as it
// is (CPDAnnotFactory::CreateAnnot). Main thread.

#include <cstdint>
#include <optional>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// A pop-up the user placed while making the comment.
struct NewAnnotPopup {
  FixedRect rect;  // user space of the page
  bool open = true;
};

struct NewAnnot {
  /// A record of the subtype (an atom such as "Text" or "Square") on the
  /// page of that index, with no properties of its own yet.
  NewAnnot(SXAtom subtype, std::int32_t pageIndex);

  SXAtom type;                         // the subtype
  std::int32_t page;                   // the page's index
  std::optional<FixedPoint> point;     // the anchor of a comment placed on a point
  std::optional<NewAnnotPopup> popup;  // none: the type's own pop-up, closed
  SXAtom intent = kNullAtom;           // none: the making tool's type decides
  /// The type's own properties ("rect", "quads", "vertices", "contents",
  /// ...), an atom dictionary that holds none of the entries above.
  CAgg props;
};

}  // namespace vidadi
