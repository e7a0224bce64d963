// CAgg arrays: element access, element conversion, rows.

#include <algorithm>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

CAgg& CAgg::ElementAt(std::int32_t index) {
  if (index < 0 || index >= kMaxAggArraySize)
    RaiseHostError(kErrBadIndex, "a list index outside what a list may hold");
  CAggArray& array = AsArray();
  const auto at = static_cast<std::size_t>(index);
  if (at >= array.size()) array.Resize(at + 1);
  return array[at];
}

CAggArray& CAgg::ConvertElementsTo(AggKind kind) { return ConvertElementsToOneOfKinds({kind}); }

CAggArray& CAgg::ConvertElementsToOneOfKinds(const std::vector<AggKind>& kinds) {
  CAggArray& array = AsArray();
  for (CAgg& element : array) element.ConvertToOneOfKinds(kinds);
  return array;
}

CAggArray& CAgg::SplitIntoRows(std::int32_t n) {
  if (n < 1) RaiseHostError(kErrBadParameter, "rows of fewer than one element");
  const auto rowSize = static_cast<std::size_t>(n);
  CAggArray rows;
  if (GetKind() == kAggZilObj && gHost.zil->ObjectType(Get<kAggZilObj>()) == kZilArray) {
    const ZilObj object = Get<kAggZilObj>();
    const auto count = static_cast<std::size_t>(std::max(0, gHost.zil->ElementCount(object)));
    for (std::size_t start = 0; start < count; start += rowSize) {
      CAggArray row;
      row.Reserve(rowSize);
      for (std::size_t i = start; i < std::min(count, start + rowSize); ++i)
        row.PushBack(CAgg(gHost.zil->ArrayGet(object, static_cast<std::int32_t>(i))));
      CAgg rowValue;
      rowValue.AsArray() = std::move(row);
      rows.PushBack(std::move(rowValue));
    }
  } else {
    CAggArray& elements = AsArray();
    for (std::size_t start = 0; start < elements.size(); start += rowSize) {
      CAgg rowValue;
      CAggArray& row = rowValue.AsArray();
      row.Reserve(rowSize);
      for (std::size_t i = start; i < std::min(elements.size(), start + rowSize); ++i)
        row.PushBack(std::move(elements[i]));
      rows.PushBack(std::move(rowValue));
    }
  }
  CAggArray& result = AsArray();
  result = std::move(rows);
  return result;
}

CAggArray& CAgg::FlattenRows() {
  CAggArray& rows = AsArray();
  CAggArray flat;
  const std::size_t rowCount = rows.size();
  for (std::size_t r = 0; r < rowCount; ++r) {
    CAgg& row = rows[r];
    if (row.GetKind() == kAggZilObj && gHost.zil->ObjectType(row.Get<kAggZilObj>()) == kZilArray) {
      const ZilObj object = row.Get<kAggZilObj>();
      const std::int32_t count = gHost.zil->ElementCount(object);
      for (std::int32_t i = 0; i < count; ++i) flat.PushBack(CAgg(gHost.zil->ArrayGet(object, i)));
    } else {
      for (const CAgg& element : row.AsArray()) flat.PushBack(element);
    }
    // Reserve ahead from the average row so far, so long lists do not
    // reallocate once per row.
    const std::size_t done = r + 1;
    const std::size_t total = flat.size();
    if (flat.capacity() < (rowCount * total * 3 / done) / 4)
      flat.Reserve(rowCount * total * 4 / done / 3);
  }
  CAggArray& result = AsArray();
  result = std::move(flat);
  return result;
}

}  // namespace vidadi
