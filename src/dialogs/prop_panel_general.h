#pragma once
// The General tab every set of tabs ends with: author, subject, the
// modification date and, for attachments and sounds, the description.

#include "dialogs/prop_panel.h"

namespace vidadi {

class CZDMGenericPropsPanel : public CZDMVidadiPropsPanel {
 public:
  CZDMGenericPropsPanel();
  void CollectProperties(std::vector<SXAtom>& keys) override;
  void CollectSubtypes(std::vector<SXAtom>& subtypes) override;
  void CreateItems() override;
  void Refresh() override;
  void ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) override;

 private:
  void WriteText(IZDMItem item, SXAtom key);
};

}  // namespace vidadi
