/*
 * Decides which of two comments goes first. The Precedes overloads wrap each side in a
 * SortOperand, so live annotations and property dictionaries go through the same Compare. Compare
 * reduces the chosen key to a signed number, applies the reverse flag to it, and hands a tie to
 * TieBreak, which ignores the flag. OrderAnnotList passes the spec itself to the standard sort as
 * the comparator.
 */
#include "model/sort/vidad_iort_spec.h"

#include <algorithm>

#include "core/agg/agg_containers.h"
#include "core/text/text_string.h"
#include "model/props/model_keys.h"
#include "model/props/property_names.h"
#include "model/sort/date_order.h"
#include "model/sort/sort_operand.h"

namespace vidadi {

namespace {

// A missing property reads as empty text, so comments without it tie with each other on this key.
std::int16_t CompareTextOf(SortOperand& a, SortOperand& b, SXAtom key) {
  const CTextStringPtr left = a.Text(key);
  const CTextStringPtr right = b.Text(key);
  return TextString::Compare(left.get(), right.get());
}

/// The sign of a difference, kept wide so large values cannot wrap.
std::int32_t Sign(std::int64_t difference) { return (difference > 0) - (difference < 0); }

}  // namespace

bool VidadIortSpec::Precedes(CPDAnnot& a, CPDAnnot& b) const {
  SortOperand left(a);
  SortOperand right(b);
  return Compare(left, right);
}

bool VidadIortSpec::Precedes(CAgg& a, CPDAnnot& b) const {
  SortOperand left(a);
  SortOperand right(b);
  return Compare(left, right);
}

bool VidadIortSpec::Precedes(CPDAnnot& a, CAgg& b) const {
  SortOperand left(a);
  SortOperand right(b);
  return Compare(left, right);
}

bool VidadIortSpec::Precedes(CAgg& a, CAgg& b) const {
  SortOperand left(a);
  SortOperand right(b);
  return Compare(left, right);
}

bool VidadIortSpec::Compare(SortOperand& a, SortOperand& b) const {
  const SXAtom page = model_keys::kPage.Get();
  std::int32_t m = 0;
  switch (key_) {
    case kSortPage:
      m = Sign(std::int64_t{a.Int(page)} - b.Int(page));
      break;
    case kSortSequence:
      m = Sign(std::int64_t{a.Int(property_names::gSeqNum.Get())} -
               b.Int(property_names::gSeqNum.Get()));
      break;
    case kSortAuthor:
      m = CompareTextOf(a, b, property_names::gAuthor.Get());
      break;
    case kSortType:
      m = CompareTextOf(a, b, model_keys::kType.Get());
      break;
    case kSortDate: {
      const SXAtom date = model_keys::kModDate.Get();
      // With a from 2024 and b from 2023 the swapped call gives 2023 - 2024 = -1, so a goes first.
      m = CompareVidadIortPositions(b.Date(date), a.Date(date));  // newest first
      break;
    }
    case kSortPageName: {
      const std::int32_t pageA = a.Int(page);
      const std::int32_t pageB = b.Int(page);
      // The reverse flag turns round the pages only.
      if (pageA != pageB) return reverse() ? pageA > pageB : pageA < pageB;
      // Within a page names always ascend, and nothing breaks their ties.
      return CompareTextOf(a, b, model_keys::kName.Get()) < 0;
    }
    default:
      break;
  }
  // Strict in both directions: a tie must not answer true, or a and b would each precede the
  // other.
  if (m != 0) return reverse() ? m > 0 : m < 0;
  return TieBreak(a, b);
}

bool VidadIortSpec::TieBreak(SortOperand& a, SortOperand& b) const {
  // Each guard skips a property that the main key has already found equal.
  if (key_ != kSortPage) {
    const SXAtom page = model_keys::kPage.Get();
    const std::int32_t pageA = a.Int(page);
    const std::int32_t pageB = b.Int(page);
    if (pageA != pageB) return pageA < pageB;
  }
  if (key_ != kSortSequence) {
    const FixedRect rectA = a.Position();
    const FixedRect rectB = b.Position();
    // A larger top lies higher on the page, so a top of 700 goes before one of 500.
    if (rectA.top != rectB.top) return rectA.top > rectB.top;
    if (rectA.left != rectB.left) return rectA.left < rectB.left;
  }
  if (key_ != kSortAuthor) {
    const std::int16_t c = CompareTextOf(a, b, property_names::gAuthor.Get());
    if (c != 0) return c < 0;
  }
  if (key_ != kSortDate) {
    const SXAtom date = model_keys::kModDate.Get();
    const std::int32_t c = CompareVidadIortPositions(a.Date(date), b.Date(date));
    // Operands are in plain order here, so a positive result means a is newer.
    if (c != 0) return c > 0;
  }
  if (key_ != kSortType) {
    const std::int16_t c = CompareTextOf(a, b, model_keys::kType.Get());
    if (c != 0) return c < 0;
  }
  // Equal in everything compared: neither precedes, and a stable sort keeps their order.
  return false;
}

// The comparator dereferences its arguments, so the list must hold no null pointers.
void OrderAnnotList(std::vector<CPDAnnot*>& list, std::int32_t key, bool descending) {
  std::stable_sort(list.begin(), list.end(), VidadIortSpec(key, descending));
}

}  // namespace vidadi
