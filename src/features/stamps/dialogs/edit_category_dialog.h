#pragma once
// CZDMEditCategoryDialog: asks for the new name of a user category. The
// name may not hold the catalogue's separator nor be one of the
// application's categories.

#include <string>

#include "ui/toolkit/verd_zdm_dialog.h"

namespace vidadi {

class CZDMEditCategoryDialog : public CVerdZDMDialog {
 public:
  explicit CZDMEditCategoryDialog(std::string category) : oldName_(std::move(category)) {}

  /// Answers kZDMOKItem when the user gave an acceptable name.
  std::int32_t Run();
  const std::string& newName() const { return newName_; }

  void SetupItems() override;
  bool Validate() override;
  void OnClose() override {}

 private:
  std::string oldName_;
  std::string newName_;
};

}  // namespace vidadi
