#pragma once
// CZDMIdentityDlg: the dialog in which the user enters the identity the
// host keeps (login name, name, title, organisation, department, e-mail;
// with a Chinese, Japanese or Korean interface also first and last name and
// the reading of the organisation). Comments, stamps and reviews take their
// author and address from it. It can carry a message and a check box that
// keeps it from showing again where a flow asks for the identity.

#include <string>

#include "ui/toolkit/verd_zdm_dialog.h"

namespace vidadi {

class CZDMIdentityDlg : public CVerdZDMDialog {
 public:
  /// `message` empty: none.
  explicit CZDMIdentityDlg(bool showCheckBox = true, std::u16string message = {});

  /// Shows the dialog modally; true when the user confirmed it. With the
  /// check box, a dialog the user asked not to see again answers false at
  /// once.
  bool Run();

  void SetupItems() override;
  bool Validate() override;
  void Apply() override;
  void OnClose() override {}

  /// Empty, or a name, an at sign, and a domain with a dot inside.
  static bool IsValidEmail(const std::u16string& address);

 private:
  bool showCheckBox_;
  std::u16string message_;
  bool accepted_ = false;
  bool validating_ = false;
};

/// Asks for the identity when its name is empty (with the check box).
void EnsureUserIdentity();

}  // namespace vidadi
