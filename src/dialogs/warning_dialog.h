#pragma once
// CZDMWarningDlg: a warning with OK, Cancel and a "don't show again" box.
// A ticked box, stored under the message's string number, makes later runs
// answer the default at once without showing anything.

#include <string>

#include "string_ids.h"
#include "ui/toolkit/verd_zdm_dialog.h"

namespace vidadi {

class CZDMWarningDlg : public CVerdZDMDialog {
 public:
  CZDMWarningDlg(StringId message, StringId title, std::int32_t defaultResult);

  /// The item that ended the dialog (kZDMOKItem for OK), or the default
  /// result when the user asked not to see this warning again.
  std::int32_t Run();
  /// The key the box is stored under: the message's number in decimal.
  const std::string& dontShowKey() const { return key_; }

  void SetupItems() override;
  bool Validate() override { return true; }
  void Apply() override;
  void OnClose() override {}

 private:
  StringId message_;
  StringId title_;
  std::int32_t defaultResult_;
  std::string key_;
};

}  // namespace vidadi
