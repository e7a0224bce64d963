/*
 * Wraps the host's container suite: static makers return a new handle, and setters forward to the
 * suite with the handle the object holds. Each method goes through one of two helpers, which fetch
 * the suite anew and check it together with the view. If either is missing, setters do nothing and
 * makers return null.
 */
#include "ui/views/vx_container_views.h"

namespace vidadi {

namespace {

template <typename Call>
void WithContainer(VXView view, Call&& call) {
  if (const VXContainerViewSuite* suite = GetContainerViewSuite();
      suite != nullptr && view != nullptr)
    call(*suite);
}

// The parent is checked before make runs, so the suite's makers get a non-null parent.
template <typename Make>
VXView NewInside(VXView parent, Make&& make) {
  const VXContainerViewSuite* suite = GetContainerViewSuite();
  return suite == nullptr || parent == nullptr ? nullptr : make(*suite);
}

}  // namespace

VXView CVXContainerView::FindChildHandle(VXView parent) {
  return NewInside(parent, [&](const VXContainerViewSuite& s) { return s.NewContainer(parent); });
}

void CVXContainerView::AddChild(VXView child) const {
  WithContainer(handle_, [&](const VXContainerViewSuite& s) { s.AddChild(handle_, child); });
}

void CVXContainerView::SetMargins(std::int32_t left, std::int32_t top, std::int32_t right,
                                  std::int32_t bottom) const {
  WithContainer(handle_, [&](const VXContainerViewSuite& s) {
    s.SetMargins(handle_, left, top, right, bottom);
  });
}

void CVXContainerView::SetSpacing(std::int32_t spacing) const {
  WithContainer(handle_, [&](const VXContainerViewSuite& s) { s.SetSpacing(handle_, spacing); });
}

// Hides the base class's static maker, so the class named in the call picks the kind of container.
VXView CVXTableContainerView::FindChildHandle(VXView parent) {
  return NewInside(parent,
                   [&](const VXContainerViewSuite& s) { return s.NewTableContainer(parent); });
}

void CVXTableContainerView::SetColumnCount(std::int32_t columns) const {
  WithContainer(handle_,
                [&](const VXContainerViewSuite& s) { s.SetColumnCount(handle_, columns); });
}

VXView CVXFlipContainerView::FindChildHandle(VXView parent) {
  return NewInside(parent,
                   [&](const VXContainerViewSuite& s) { return s.NewFlipContainer(parent); });
}

}  // namespace vidadi
