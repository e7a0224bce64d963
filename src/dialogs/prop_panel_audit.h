#pragma once
// The review history tab of one comment: for each review state model, who
// set which state and when. It only reads the hidden state replies; the
// list cannot be edited.

#include <vector>

#include "dialogs/prop_panel.h"

namespace vidadi {

class CZDMAuditPropsPanel : public CZDMVidadiPropsPanel {
 public:
  /// `showAll`: hidden models are listed too.
  explicit CZDMAuditPropsPanel(bool showAll = false);
  /// Models never listed (the window leaves out the review's own status).
  void Exclude(SXAtom model) { excluded_.push_back(model); }

  void CollectProperties(std::vector<SXAtom>& keys) override;
  void CollectSubtypes(std::vector<SXAtom>& subtypes) override;
  void CreateItems() override;
  void Refresh() override;
  void ItemChanged(IZDMItem, ZDMNotifier, std::int32_t) override {}

 private:
  bool showAll_;
  std::vector<SXAtom> excluded_;
  IZDMItem list_;
};

}  // namespace vidadi
