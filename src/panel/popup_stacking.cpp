#include "panel/popup_stacking.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

constexpr double kGap = 4;  // between two pop-ups, in points
// A pop-up is drawn at its size at actual size, 96 pixels an inch, whatever
// the zoom; the view's zoom counts pixels per point.
constexpr double kPopupPixelsPerPoint = 96.0 / 72.0;
constexpr double kTitleHeight = 18;  // a pop-up's title bar, in its own points

/// A pop-up's place in page space: top above bottom.
struct Place {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Meets(const Place& other) const {
    return left < other.right + kGap && other.left < right + kGap && bottom < other.top + kGap &&
           other.bottom < top + kGap;
  }
  /// As large as the pop-up stands on the page at that many page points per point of it.
  Place Shown(double scale) const {
    return {left, top, left + (right - left) * scale, top - (top - bottom) * scale};
  }
};

/// The open pop-up's place; false for a closed one or one without a place.
bool OpenPlace(CPDAnnot& annot, Place& out) {
  CAgg open;
  annot.GetProperty(property_names::gPopupOpen.Get(), open);
  if (open.GetKind() != kAggBool || !open.AsBool()) return false;
  CAgg rect;
  annot.GetProperty(property_names::gPopupRect.Get(), rect);
  if (rect.GetKind() != kAggFixedRect) return false;
  const FixedRect& r = rect.AsFixedRect();
  out = {r.left.ToDouble(), std::max(r.top, r.bottom).ToDouble(), r.right.ToDouble(),
         std::min(r.top, r.bottom).ToDouble()};
  return out.right > out.left && out.top > out.bottom;
}

/// The page's crop box; empty when the page cannot be read.
Place PageBox(CPDAnnot& annot) {
  return Guarded(Place{}, WarnOnError("read the page's box to place the pop-ups", ""), [&] {
    const ScopedPDPage page(gHost.pdModel->AcquirePage(annot.GetDocument(), annot.GetPageIndex()));
    FixedRect box{};
    gHost.pdModel->GetCropBox(page.get(), &box);
    return Place{std::min(box.left, box.right).ToDouble(), std::max(box.top, box.bottom).ToDouble(),
                 std::max(box.left, box.right).ToDouble(),
                 std::min(box.top, box.bottom).ToDouble()};
  });
}

/// The first place from `start` down the page that meets none of `taken`,
/// in its own column, else in those to its right, else to its left; none
/// when the page has no room.
std::optional<Place> FreePlace(const Place& start, const std::vector<Place>& taken,
                               const Place& page) {
  const double width = start.right - start.left;
  const double height = start.top - start.bottom;
  std::vector<double> columns;
  for (double left = start.left; left + width <= page.right; left += width + kGap)
    columns.push_back(left);
  for (double left = start.left - width - kGap; left >= page.left; left -= width + kGap)
    columns.push_back(left);
  for (const double left : columns) {
    Place place{left, start.top, left + width, start.bottom};
    for (auto met = taken.begin(); met != taken.end();) {
      if (!met->Meets(place)) {
        ++met;
        continue;
      }
      place.top = met->bottom - kGap;
      place.bottom = place.top - height;
      met = taken.begin();  // the new place may meet one passed before
    }
    if (place.bottom >= page.bottom) return place;
  }
  return std::nullopt;
}

/// `start`, moved down and right a title at a time until its title bar
/// covers none of those of `taken`.
Place BelowTitles(Place start, const std::vector<Place>& taken, double title) {
  const auto titleOf = [title](const Place& place) {
    return Place{place.left, place.top, place.right, place.top - title};
  };
  for (auto met = taken.begin(); met != taken.end();) {
    if (!titleOf(*met).Meets(titleOf(start))) {
      ++met;
      continue;
    }
    const double height = start.top - start.bottom;
    const double top = met->top - title - kGap;
    start = {start.left + title, top, start.right + title, top - height};
    met = taken.begin();
  }
  return start;
}

}  // namespace

void SpreadOpenedPopups(VXPageView pageView, const std::vector<CPDAnnot*>& opened,
                        const std::vector<CPDAnnot*>& all) {
  const double zoom = pageView != nullptr ? gHost.verdView->GetZoom(pageView) : 0;
  const double scale = zoom > 0 ? kPopupPixelsPerPoint / zoom : 1;
  const std::set<CPDAnnot*> moving(opened.begin(), opened.end());
  struct Opened {
    CPDAnnot* annot;
    Place place;
  };
  std::map<std::int32_t, std::vector<Place>> placed;  // by page: pop-ups as they stand
  std::map<std::int32_t, std::vector<Opened>> waiting;
  for (CPDAnnot* annot : all) {
    Place place;
    if (!OpenPlace(*annot, place)) continue;
    const std::int32_t page = annot->GetPageIndex();
    if (moving.contains(annot))
      waiting[page].push_back({annot, place});
    else
      placed[page].push_back(place.Shown(scale));
  }
  for (auto& [page, pending] : waiting) {
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Opened& a, const Opened& b) { return a.place.top > b.place.top; });
    std::vector<Place>& taken = placed[page];
    const Place box = PageBox(*pending.front().annot);
    for (const Opened& one : pending) {
      std::optional<Place> found = FreePlace(one.place.Shown(scale), taken, box);
      // No room on the page at this zoom: each keeps its title in sight.
      if (!found) found = BelowTitles(one.place.Shown(scale), taken, kTitleHeight * scale);
      taken.push_back(*found);
      if (!found || (found->left == one.place.left && found->top == one.place.top)) continue;
      const double width = one.place.right - one.place.left;
      const double height = one.place.top - one.place.bottom;
      const FixedRect rect{Fixed::FromDouble(found->left), Fixed::FromDouble(found->top),
                           Fixed::FromDouble(found->left + width),
                           Fixed::FromDouble(found->top - height)};
      one.annot->SetProperty(property_names::gPopupRect.Get(), CAgg(rect), AnnotChange::kRecord);
    }
  }
}

}  // namespace vidadi
