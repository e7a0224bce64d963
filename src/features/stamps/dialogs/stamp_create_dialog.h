#pragma once
// CZDMStampCreate: makes a custom stamp from a file the user picks (a PDF
// file's first page, or a picture) or edits a user stamp's label, category
// and look. The category list offers the application's own categories but
// the standard ones, then the user's; a new name makes a new category.

#include <memory>
#include <string>

#include "features/stamps/dialogs/stamp_preview.h"
#include "ui/toolkit/verd_zdm_dialog.h"
#include "verd_types.h"

namespace vidadi {

class CStamp;
class CStamps;

class CZDMStampCreate : public CVerdZDMDialog {
 public:
  /// Asks for the file first: cancelling that answers kZDMCancelItem at
  /// once. Else answers the item that ended the dialog.
  static std::int32_t RunCreate(CStamps* catalog, const std::string* presetCategory);
  /// The same dialog on an existing stamp, without a file choice.
  static std::int32_t RunEdit(CStamps* catalog, CStamp* stamp);

  CZDMStampCreate(CStamps* catalog, CStamp* stamp, const std::string* presetCategory);
  ~CZDMStampCreate() override;

  /// Lets the user pick a file and shows it; false when cancelled or the
  /// file gives no appearance (told to the user).
  bool PickAppearance(VXDoc parent);

  void SetupItems() override;
  bool Validate() override;
  void OnClose() override {}

 private:
  bool ReadFields(std::string& category, std::string& name);
  void UpdateOK();
  void OnItem(std::int32_t code);
  void RemovePlaceholder();
  void CloseSource();

  ZilObj form_{};
  PDDoc source_ = nullptr;  // the picked file, holding the form
  std::unique_ptr<CStampPreview> preview_;
  CStamps* catalog_;
  CStamp* stamp_;
  bool placeholderShown_ = false;
  bool hasPreset_;
  std::string presetCategory_;
};

}  // namespace vidadi
