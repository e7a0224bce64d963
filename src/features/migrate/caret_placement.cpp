/*
 * Moves a caret comment into the destination document by way of the text it stands in. PlaceCaret
 * finds the source word under the caret and the gap between characters nearest to it, maps the
 * word, and builds a new box on the same gap there. The two documents' words are read one after
 * the other, with only two indices carried across. Null comes back, with nothing created, as soon
 * as a step finds no word.
 */
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "core/agg/agg_containers.h"
#include "core/geometry/quads.h"
#include "core/host/host_tables.h"
#include "features/migrate/migration_context.h"
#include "features/migrate/migration_states.h"
#include "features/migrate/word_position_mapper.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

/// A caret's box against the height h of the text it stands in: 0.7 h wide,
/// 0.55 h high, on the foot of the insertion line.
constexpr double kHalfWidth = 0.35;
constexpr double kHeight = 0.55;

// An estimate of the straight-line distance: the longer side plus half the shorter, so 30 by 40
// gives 55 where the true length is 50. Differences of raw values can pass 32 bits, hence the wide
// sums and the cap at the end.
std::int32_t Distance(const FixedPoint& a, const FixedPoint& b) {
  const std::int64_t dx = std::llabs(std::int64_t{a.x.raw} - b.x.raw);
  const std::int64_t dy = std::llabs(std::int64_t{a.y.raw} - b.y.raw);
  const std::int64_t d = dx + dy - (std::min(dx, dy) >> 1);
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(d, std::numeric_limits<std::int32_t>::max()));
}

const PDModelTable& Words() { return *gHost.pdModel.table; }

/// The first word of the page with a quad under the caret's box, or -1.
std::int32_t WordUnderCaret(const StPageWords& words, const FixedRect& r) {
  // There is no count to stop at: the first null word ends the page.
  for (std::int32_t i = 0;; ++i) {
    const PDWord word = words.at(i);
    if (word == nullptr) return -1;
    for (const FixedQuad& q : NormalizedWordQuads(word))
      if (q.p0.y > r.bottom && q.p2.y < r.top && q.p0.x < r.right && q.p1.x > r.left) return i;
  }
}

/// Where in the word the caret stands: before character i, or after it.
std::int32_t InsertionIndex(PDWord word, const FixedPoint& at) {
  std::int32_t best = std::numeric_limits<std::int32_t>::max();
  std::int32_t index = 0;
  const std::int32_t count = Words().WordCharCount(word);
  for (std::int32_t i = 0; i < count; ++i) {
    FixedQuad q{};
    if (!Words().GetCharQuad(word, i, &q)) continue;
    NormalizeQuadCorners(q);
    const std::int32_t left = std::min(Distance(at, q.p0), Distance(at, q.p2));
    if (left < best) {
      best = left;
      index = i;
    }
    // This beats best just when a right corner is strictly nearer than anything so far; on a tie
    // the earlier choice stands.
    const std::int32_t any = std::min(left, std::min(Distance(at, q.p1), Distance(at, q.p3)));
    if (any < best) {
      best = any;
      index = i + 1;
    }
  }
  return index;
}

struct CaretBox {
  FixedRect rect;
  std::int32_t rotation;
};

/// The caret's box standing on the insertion edge from top T to bottom B.
CaretBox CaretOnEdge(const FixedPoint& t, const FixedPoint& b) {
  const double tx = t.x.ToDouble(), ty = t.y.ToDouble();
  const double bx = b.x.ToDouble(), by = b.y.ToDouble();
  const double h = std::hypot(tx - bx, ty - by);
  // Upright text gives 90 degrees here; adding 315 makes 405, which wraps to 45 and falls in
  // quarter 0, so the rotation is 0. An edge whose top points left gives 0, then 315, quarter 3
  // and a rotation of 90.
  const double a = std::atan2(ty - by, bx - tx) * 180.0 / std::numbers::pi;
  const auto turned = static_cast<std::int32_t>(a + 315);
  const std::int32_t rotation = (360 - 90 * ((((turned % 360) + 360) % 360) / 90)) % 360;
  const double radians = rotation * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  double left = std::numeric_limits<double>::max(), right = -left, bottom = left, top = -left;
  // The corners are turned about the bottom point. For h = 20 and no rotation they lie 7 to either
  // side of it and up to 11 above.
  for (const auto& [x, y] :
       {std::pair{-kHalfWidth * h, 0.0}, std::pair{kHalfWidth * h, 0.0},
        std::pair{-kHalfWidth * h, kHeight * h}, std::pair{kHalfWidth * h, kHeight * h}}) {
    const double px = c * x - s * y + bx;
    const double py = s * x + c * y + by;
    left = std::min(left, px);
    right = std::max(right, px);
    bottom = std::min(bottom, py);
    top = std::max(top, py);
  }
  return {{Fixed::FromDouble(left), Fixed::FromDouble(top), Fixed::FromDouble(right),
           Fixed::FromDouble(bottom)},
          rotation};
}

}  // namespace

CPDAnnot* PlaceCaret(const MigrationContext& run, CPDAnnot& annot) {
  CAgg rectValue;
  annot.GetProperty(property_names::gRect.Get(), rectValue);
  const FixedRect r = rectValue.AsFixedRect();
  const FixedPoint top{r.left + Fixed::FromRaw((r.right - r.left).raw / 2), r.top};
  std::int32_t wordIndex = -1;
  std::int32_t insertion = 0;
  {
    const StPageWords words(run.sourceWords, annot.GetPageIndex());
    wordIndex = WordUnderCaret(words, r);
    if (wordIndex < 0) return nullptr;
    insertion = InsertionIndex(words.at(wordIndex), top);
  }
  const std::optional<WordPosition> to = run.MapWord(annot.GetPageIndex(), wordIndex);
  if (!to) return nullptr;
  CaretBox box{};
  {
    const StPageWords words(run.destinationWords, to->page);
    const PDWord word = words.at(to->word);
    if (word == nullptr) return nullptr;
    const std::int32_t n = Words().WordCharCount(word);
    if (n <= 0) return nullptr;
    // An insertion of 3 in a mapped word of five characters uses the left edge of character 3; in
    // a word of three or fewer it uses the right edge of the last one.
    const bool before = insertion < n;
    FixedQuad q{};
    if (!Words().GetCharQuad(word, before ? insertion : n - 1, &q)) return nullptr;
    NormalizeQuadCorners(q);
    box = before ? CaretOnEdge(q.p0, q.p2) : CaretOnEdge(q.p1, q.p3);
  }
  CAgg props;
  annot.GetProperties(props, false);
  props.EntryByAtom(property_names::gPage.Get()) = CAgg(to->page);
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(box.rect);
  props.EntryByAtom(property_names::gRotate.Get()) = CAgg(box.rotation);
  CPDAnnot* made = CreateInDestination(run, props, false);
  if (made != nullptr) MarkMigrationPending(*made);
  return made;
}

}  // namespace vidadi
