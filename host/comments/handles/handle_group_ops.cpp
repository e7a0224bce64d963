/*
 * Entry points through which callers build, change, hit-test and destroy handle groups by opaque
 * handle. A table owns the groups, and GroupOf turns a handle into a live group or raises an
 * error. Changing a group does not repaint anything: callers make their changes and then call
 * UpdateHandleGroup, which tells the listener which document to redraw. Destroying a group
 * notifies by itself.
 */
#include "host/comments/handles/handle_group_ops.h"

#include <string>

#include "host/comments/handles/handle_group.h"
#include "host/document/objects/handle_table.h"
#include "host/records/page_view_port.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::handle_groups {

namespace {

HandleTable<HandleGroup, VerdHandleGroup>& Groups() {
  static HandleTable<HandleGroup, VerdHandleGroup> groups;
  return groups;
}

// The reference is good only while the group stays in the table; DestroyHandleGroup ends it, so it
// should not be kept between calls.
HandleGroup& GroupOf(VerdHandleGroup group, const char* what) {
  HandleGroup* found = Groups().Find(group);
  if (found == nullptr)
    RaiseError(kErrBadParameter,
               std::string(what) + ": the handle group was destroyed or is unknown");
  return *found;
}

// Zero points with null arrays pass, which is how an outline or the quads are cleared. A count of
// 3 with either array null raises, as does any negative count.
void NeedPoints(std::int32_t count, const void* first, const void* second, const char* what) {
  if (count < 0 || (count > 0 && (first == nullptr || second == nullptr)))
    RaiseError(kErrBadParameter, std::string(what) + ": " + std::to_string(count) +
                                     " points without their coordinates");
}

// One listener serves the whole program. Setting another replaces it, and while it is null changes
// go unannounced.
GroupsChangedListener gListener = nullptr;

void RepaintViewsOf(PDDoc doc) {
  if (gListener != nullptr) gListener(doc);
}

}  // namespace

void SetGroupsChangedListener(GroupsChangedListener listener) { gListener = listener; }

VerdHandleGroup NewHandleGroup(PDPage page) {
  return GuardHostOp("VerdViewUserInterface.NewHandleGroup",
                     [&] { return Groups().Add(std::make_unique<HandleGroup>(page)); });
}

std::int32_t AddGroupHandle(VerdHandleGroup group, std::int32_t part, double x, double y) {
  return GuardHostOp("VerdViewUserInterface.AddGroupHandle",
                     [&] { return GroupOf(group, "adding a handle").AddHandle(part, x, y); });
}

void EnableGroupHandle(VerdHandleGroup group, std::int32_t handle, bool enable) {
  GuardHostOp("VerdViewUserInterface.EnableGroupHandle", [&] {
    // Enable reports an unknown id by returning false; it becomes an error here so that the caller
    // learns of it.
    if (!GroupOf(group, "enabling a handle").Enable(handle, enable))
      RaiseError(kErrBadParameter,
                 "enabling a handle: the group has no handle " + std::to_string(handle));
  });
}

void SetHandleGroupOutline(VerdHandleGroup group, std::int32_t count, const double* xs,
                           const double* ys) {
  GuardHostOp("VerdViewUserInterface.SetHandleGroupOutline", [&] {
    constexpr const char* kWhat = "setting a handle group's outline";
    HandleGroup& found = GroupOf(group, kWhat);
    NeedPoints(count, xs, ys, kWhat);
    std::vector<std::array<double, 2>> points;
    // The separate x and y arrays are copied into pairs, so the caller may free them after the
    // call. The new outline replaces the old one whole.
    for (std::int32_t i = 0; i < count; ++i) points.push_back({xs[i], ys[i]});
    found.SetOutline(std::move(points));
  });
}

void SetHandleGroupQuads(VerdHandleGroup group, std::int32_t count, const FixedQuad* quads) {
  GuardHostOp("VerdViewUserInterface.SetHandleGroupQuads", [&] {
    constexpr const char* kWhat = "setting a handle group's text quadrilaterals";
    HandleGroup& found = GroupOf(group, kWhat);
    // Quads come in a single array, so the same pointer stands for both coordinate arrays in the
    // check.
    NeedPoints(count, quads, quads, kWhat);
    found.SetQuads(count == 0 ? std::vector<FixedQuad>{}
                              : std::vector<FixedQuad>(quads, quads + count));
  });
}

// The flags are ignored; every update asks for the same repaint.
void UpdateHandleGroup(VerdHandleGroup group, std::int32_t /*flags*/) {
  GuardHostOp("VerdViewUserInterface.UpdateHandleGroup",
              [&] { RepaintViewsOf(GroupOf(group, "updating a handle group").doc()); });
}

void DestroyHandleGroup(VerdHandleGroup group) {
  GuardHostOp("VerdViewUserInterface.DestroyHandleGroup", [&] {
    // Take moves ownership out of the table, so the handle is already unknown when views repaint,
    // and destroying it a second time raises.
    std::unique_ptr<HandleGroup> gone = Groups().Take(group);
    if (gone == nullptr)
      RaiseError(kErrBadParameter, "destroying a handle group: it was destroyed or is unknown");
    // The document is read while the group still exists, because the repaint after the reset needs
    // it.
    const PDDoc doc = gone->doc();
    gone.reset();
    RepaintViewsOf(doc);
  });
}

// Returns 0 when no enabled handle is under the point; a destroyed or unknown group raises instead
// of counting as a miss.
std::int32_t HitGroupHandle(VerdHandleGroup group, VXPageView pageView, double x, double y) {
  return GuardHostOp("VerdViewUserInterface.HitGroupHandle", [&] {
    constexpr const char* kWhat = "hit-testing a handle group";
    return GroupOf(group, kWhat).HitHandle(PageViewPort::FromHandle(pageView, kWhat), x, y);
  });
}

bool HitGroupOutline(VerdHandleGroup group, VXPageView pageView, double x, double y,
                     double tolerance) {
  return GuardHostOp("VerdViewUserInterface.HitGroupOutline", [&] {
    constexpr const char* kWhat = "hit-testing a handle group's outline";
    return GroupOf(group, kWhat)
        .HitOutline(PageViewPort::FromHandle(pageView, kWhat), x, y, tolerance);
  });
}

// The pointers are borrowed from the table and dangle once their group is destroyed, so use them
// at once and do not store them.
std::vector<const HandleGroup*> GroupsOf(PDDoc doc) {
  std::vector<const HandleGroup*> out;
  Groups().ForEach([&](const HandleGroup& group) {
    if (group.doc() == doc) out.push_back(&group);
  });
  return out;
}

}  // namespace verdant::handle_groups
