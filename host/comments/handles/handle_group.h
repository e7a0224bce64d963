#pragma once
// The handle groups of the "VerdViewUserInterface" table: for a selected
// annotation, its grab handles, outline and text quadrilaterals on one
// page, in page space. The page views draw them (handle_group_overlay.h)
// and hit-test them in their device pixels.

#include <array>
#include <cstdint>
#include <vector>

#include "verd_geometry.h"
#include "verd_types.h"

namespace verdant {

class PageViewPort;

struct GroupHandle {
  std::int32_t id = 0;
  std::int32_t part = 0;
  double x = 0;
  double y = 0;
  bool enabled = false;
};

class HandleGroup {
 public:
  /// Holds a reference to the page until destroyed.
  explicit HandleGroup(PDPage page);
  ~HandleGroup();
  HandleGroup(const HandleGroup&) = delete;
  HandleGroup& operator=(const HandleGroup&) = delete;

  /// The page's document (also once closed: handles are never reused).
  PDDoc doc() const { return doc_; }
  /// The page's number now; -1 once its document closed.
  int pageNumber() const;

  std::int32_t AddHandle(std::int32_t part, double x, double y);
  /// False when the group has no such handle.
  bool Enable(std::int32_t id, bool enable);
  void SetOutline(std::vector<std::array<double, 2>> points) { outline_ = std::move(points); }
  void SetQuads(std::vector<FixedQuad> quads) { quads_ = std::move(quads); }

  const std::vector<GroupHandle>& handles() const { return handles_; }
  const std::vector<std::array<double, 2>>& outline() const { return outline_; }
  const std::vector<FixedQuad>& quads() const { return quads_; }

  /// The enabled handle whose square holds the device point, or 0; the
  /// last added wins where squares overlap.
  std::int32_t HitHandle(const PageViewPort& view, double x, double y) const;
  /// Whether the device point lies within `tolerance` of an outline edge.
  bool HitOutline(const PageViewPort& view, double x, double y, double tolerance) const;

  /// Half the side of a handle's square, in device pixels.
  static constexpr double kHandleHalfSide = 4;

 private:
  PDPage page_;
  PDDoc doc_;
  std::int32_t nextId_ = 1;
  std::vector<GroupHandle> handles_;
  std::vector<std::array<double, 2>> outline_;
  std::vector<FixedQuad> quads_;
};

}  // namespace verdant
