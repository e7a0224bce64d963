/*
 * Turns a script icon into a picture that a report can place at any size. ImageOfIcon checks the
 * object's class, reads the form or image it holds, copies that into the target document and
 * writes onto the copy the matrix from UnitSquareMatrix. The size in points travels beside the
 * picture, since the matrix scales it away.
 */
#include "script/report/report_icons.h"

#include <cmath>
#include <cstring>

#include "appearance/pageform/object_copy.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"

namespace vidadi {

namespace {

constexpr const char* kIconClass = "Icon";
constexpr const char* kObjectKey = "ZilObj";

}  // namespace

// The corners may come in either order. A box from (10, 20) to (110, 70) has width 100 and height
// 50 and gives 0.01, 0, 0, 0.02, -0.1, -0.4, which takes (10, 20) to (0, 0) and (110, 70) to (1,
// 1).
std::optional<FixedMatrix> UnitSquareMatrix(const FixedRect& box) {
  const double left = std::fmin(box.left.ToDouble(), box.right.ToDouble());
  const double bottom = std::fmin(box.bottom.ToDouble(), box.top.ToDouble());
  const double width = std::round(std::fabs(box.right.ToDouble() - box.left.ToDouble()));
  const double height = std::round(std::fabs(box.top.ToDouble() - box.bottom.ToDouble()));
  // Also keeps the divisions below from dividing by zero.
  if (width < 1 || height < 1) return std::nullopt;
  return FixedMatrix{Fixed::FromDouble(1 / width),
                     Fixed{},
                     Fixed{},
                     Fixed::FromDouble(1 / height),
                     Fixed::FromDouble(-left / width),
                     Fixed::FromDouble(-bottom / height)};
}

std::optional<ReportImage> ImageOfIcon(ZilDoc target, QSHFTObject icon) {
  const QSHFTTable& qs = *gHost.qshft.table;
  // The class can only be asked of a value, so the object is wrapped in one for the question and
  // the value released right after.
  const QSHFTValue value = qs.NewValue(qs.GetEngine(icon));
  qs.SetValueObject(value, icon);
  const QSHFTClass cls = qs.ValueClass(value);
  qs.ReleaseValue(value);
  const char* name = cls == nullptr ? nullptr : qs.ClassName(cls);
  if (name == nullptr || std::strcmp(name, kIconClass) != 0) return std::nullopt;
  const auto* held = static_cast<const ZilObj*>(qs.GetPrivateData(icon, kObjectKey));
  if (held == nullptr) return std::nullopt;
  const std::int32_t type = gHost.zil->ObjectType(*held);
  if (type != kZilDict && type != kZilStream) return std::nullopt;
  FixedRect box{};
  ReadRectEntry(*held, pdf_names::gBBox.Get(), box);
  const std::optional<FixedMatrix> unit = UnitSquareMatrix(box);
  // Tested before the copy, so an icon without a usable box adds nothing to the target document.
  if (!unit) return std::nullopt;
  const ZilObj copy = CopyObjectToDoc(target, *held, TargetObjects::kKept, CopyForm::kIndirect);
  if (gHost.zil->ObjectType(copy) == kZilNull) return std::nullopt;
  // The matrix goes on the copy; the icon's own object stays as it was.
  WriteMatrixEntry(target, copy, pdf_names::gMatrix.Get(), *unit);
  return ReportImage{
      copy,
      static_cast<std::int32_t>(std::round(std::fabs(box.right.ToDouble() - box.left.ToDouble()))),
      static_cast<std::int32_t>(std::round(std::fabs(box.top.ToDouble() - box.bottom.ToDouble())))};
}

}  // namespace vidadi
