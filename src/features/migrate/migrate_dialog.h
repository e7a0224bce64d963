#pragma once
// CZDMMigrate: the Migrate Comments dialog. The user picks, among the other
// open documents (sorted by window title), the earlier version whose
// comments come into the active document, and whether to review the
// migrated comments afterwards. OK is enabled only while an open document
// is picked.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/verd_zdm_dialog.h"

namespace vidadi {

class CPDAnnot;

class CZDMMigrate : public CVerdZDMDialog {
 public:
  /// For the viewer document that receives the comments.
  explicit CZDMMigrate(VXDoc target);
  ~CZDMMigrate() override;

  void SetupItems() override;
  bool Validate() override { return true; }
  void Apply() override {}
  void OnClose() override;
  bool OKPressed() override;

  /// A bound item changed at the user's hand.
  void ItemChanged(std::int32_t code);

  PDDoc source() const { return source_; }
  bool review() const { return review_; }

 private:
  struct Candidate {
    std::u16string title;
    PDDoc doc;
  };
  class BoundItem;
  void FillSourceList();
  void UpdateOKButton();
  PDDoc SelectedDoc() const;

  VXDoc target_;
  bool review_ = true;
  PDDoc source_ = nullptr;
  std::vector<Candidate> candidates_;
  std::vector<std::unique_ptr<BoundItem>> bound_;
};

/// Four-character item codes of the dialog.
inline constexpr std::int32_t kMigrateSourceList = 0x646F6361;   // 'doca'
inline constexpr std::int32_t kMigrateReviewCheck = 0x72657677;  // 'revw'
inline constexpr std::int32_t kMigrateDialogLayout = 10008;

}  // namespace vidadi
