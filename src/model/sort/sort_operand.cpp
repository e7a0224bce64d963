#include "model/sort/sort_operand.h"

#include "core/agg/agg_containers.h"
#include "core/geometry/fixed_matrix_ops.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

/// The rotation of an annotation's page; a page that cannot be had or read
/// counts as unrotated, since ordering must not fail on it.
std::int32_t PageRotationOf(CPDAnnot& annot) {
  // Documented above: ordering must not fail on it.
  return Guarded(0, WarnOnError("read the rotation of the comment's page", ""), [&] {
    const ScopedPDPage page(gHost.pdModel->AcquirePage(annot.GetDocument(), annot.GetPageIndex()));
    return gHost.pdModel->PageRotation(page.get());
  });
}

}  // namespace

CAgg SortOperand::Read(SXAtom key) {
  if (props_ != nullptr) return props_->EntryByAtom(key);
  CAgg value;
  annot_->GetProperty(key, value);
  return value;
}

std::int32_t SortOperand::Int(SXAtom key) {
  CAgg value = Read(key);
  return value.GetKind() == kAggEmpty ? 0 : value.AsInt();
}

CTextStringPtr SortOperand::Text(SXAtom key) {
  CAgg value = Read(key);
  if (value.GetKind() == kAggEmpty) return CTextStringPtr(TextString::Create(nullptr, kTextPDF));
  return CTextStringPtr(TextString::Clone(value.AsTextString()));
}

DateTimeRec SortOperand::Date(SXAtom key) {
  CAgg value = Read(key);
  return value.GetKind() == kAggEmpty ? DateTimeRec{} : value.AsDateTime();
}

FixedRect SortOperand::Position() {
  CAgg value = Read(property_names::gRect.Get());
  const FixedRect rect = value.GetKind() == kAggEmpty ? FixedRect{} : value.AsFixedRect();
  if (annot_ == nullptr) return rect;
  FixedRect turned{};
  FixedRectRotate(turned, rect, -PageRotationOf(*annot_));
  return turned;
}

}  // namespace vidadi
