#pragma once
// One grab handle of a selected annotation, and the host handle group of
// the page it shows on.

#include <cstdint>
#include <vector>

#include "core/geometry/double_point.h"
#include "verd_annot_handler_record.h"
#include "verd_view_ui_table.h"

namespace vidadi {

struct AnnotHandle {
  VerdCursor cursor = nullptr;  // shown over the handle; null: the host's
  std::int32_t part = 0;        // HitPart, already turned with the annotation
  std::int32_t hostHandle = 0;  // the group's identifier; 0 until registered
  DoublePoint point;            // page space
  bool snaps = false;           // a drag of it may snap (GetHandleSnapMode)
};

/// The host handle group of an annotation's page. Destroying it takes the
/// handles, outline and quadrilaterals off the page views.
class HandlePage {
 public:
  /// A new group on the page. Host errors propagate.
  explicit HandlePage(PDPage page);
  ~HandlePage();
  HandlePage(const HandlePage&) = delete;
  HandlePage& operator=(const HandlePage&) = delete;

  ZilObj pageObject() const { return pageObject_; }
  VerdHandleGroup group() const { return group_; }

 private:
  ZilObj pageObject_;
  VerdHandleGroup group_;
};

/// Creates the host handles that are not yet (in order), enables them all,
/// sets the outline (a closed polygon in page space) when it has points,
/// and updates the group.
void RegisterHandlesWithHost(HandlePage& page, std::vector<AnnotHandle>& handles,
                             const std::vector<DoublePoint>& outline);

}  // namespace vidadi
