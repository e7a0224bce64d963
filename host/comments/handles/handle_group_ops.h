#pragma once
// The "handle groups" operations of "VerdViewUserInterface".

#include <cstdint>
#include <vector>

#include "verd_view_ui_table.h"

namespace verdant {

class HandleGroup;

namespace handle_groups {

VerdHandleGroup NewHandleGroup(PDPage page);
std::int32_t AddGroupHandle(VerdHandleGroup group, std::int32_t part, double x, double y);
void EnableGroupHandle(VerdHandleGroup group, std::int32_t handle, bool enable);
void SetHandleGroupOutline(VerdHandleGroup group, std::int32_t count, const double* xs,
                           const double* ys);
void SetHandleGroupQuads(VerdHandleGroup group, std::int32_t count, const FixedQuad* quads);
void UpdateHandleGroup(VerdHandleGroup group, std::int32_t flags);
void DestroyHandleGroup(VerdHandleGroup group);
std::int32_t HitGroupHandle(VerdHandleGroup group, VXPageView pageView, double x, double y);
bool HitGroupOutline(VerdHandleGroup group, VXPageView pageView, double x, double y,
                     double tolerance);

/// Told the document whose groups changed; the page views repaint.
using GroupsChangedListener = void (*)(PDDoc doc);
void SetGroupsChangedListener(GroupsChangedListener listener);

/// The live groups of a document, for drawing.
std::vector<const HandleGroup*> GroupsOf(PDDoc doc);

}  // namespace handle_groups
}  // namespace verdant
