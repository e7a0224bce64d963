/*
 * Passes item operations to the host's suites, looking the suite up on each call. A missing suite
 * or a null handle gives an empty wrapper or no action, so results can be chained without a test
 * in between.
 */
#include "ui/toolkit/qit_item.h"

namespace vidadi {

IZDMItem CQITItem::GetZDMItem() const {
  const QITConversionSuite* suite = GetQITConversionSuite();
  return suite == nullptr || item_ == nullptr ? IZDMItem{} : IZDMItem(suite->ZDMItemOf(item_));
}

void CQITItem::SetVisible(bool visible) const {
  const QITItemSuite* items = GetQITItemSuite();
  const QITVisualObjectSuite* objects = GetQITVisualObjectSuite();
  if (items != nullptr && objects != nullptr && item_ != nullptr)
    objects->SetVisible(items->GetVisualObject(item_), visible);
}

void CQITItem::SetParent(const CQITItem& parent) const {
  if (const QITItemSuite* suite = GetQITItemSuite(); suite != nullptr && item_ != nullptr)
    suite->SetParent(item_, parent.handle());
}

CQITItem CQITItem::GetParent() const {
  const QITItemSuite* suite = GetQITItemSuite();
  return suite == nullptr || item_ == nullptr ? CQITItem{} : CQITItem(suite->GetParent(item_));
}

CQITItem CQITItem::FindByCode(std::int32_t code) const {
  const QITItemSuite* suite = GetQITItemSuite();
  return suite == nullptr || item_ == nullptr ? CQITItem{}
                                              : CQITItem(suite->FindByCode(item_, code));
}

CQITItem FindRootQITItem(const CQITItem& item) {
  CQITItem root = item;
  // Stops when GetParent answers an empty wrapper, so `root` keeps the last item that existed. For
  // C inside B inside A it goes C, B, A and returns A; an empty item comes back empty.
  for (CQITItem up = root.GetParent(); up; up = up.GetParent()) root = up;
  return root;
}

void CQITIconItem::Setup(const IZDMItem& item, VerdIcon icon, bool drawItMyself) {
  item_ = item;
  icon_ = icon;
  drawItMyself_ = drawItMyself;
  // The fields above are set even without the suite, so icon() still answers.
  if (const ZDMIconSuite* suite = GetZDMIconSuite(); suite != nullptr && item_)
    suite->SetItemIcon(item_.handle(), icon_);
}

}  // namespace vidadi
