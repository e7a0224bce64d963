#pragma once
// CZDMRedactCodesDialog: the modal dialog in which the user adds, removes
// and renames redaction-code sets and their codes, imports sets from XML
// files and exports one set to a file. It works on a copy of the shared
// list; only OK stores the changed files, and the owner then takes the
// copy back.

#include <cstdint>

#include "dialogs/redaction_codes/redaction_code_sets.h"
#include "ui/toolkit/verd_zdm_dialog.h"

namespace vidadi {

class CZDMRedactCodesDialog : public CVerdZDMDialog {
 public:
  /// Copies `sets` (null: none) and the set and code to select at start.
  void SetCodeSets(const RedactionCodeSetList* sets, std::int32_t set, std::int32_t code);
  /// Runs the dialog modally; answers the number of the item that ended it
  /// (kZDMOKItem for OK).
  std::int32_t RunRedactionCodeDialog();
  RedactionCodeSetList& workingSets() { return sets_; }

  void SetupItems() override;
  bool Validate() override { return true; }
  void Apply() override;
  void OnClose() override { initialised_ = false; }

  /// An item was pressed or its selection changed.
  void OnItem(std::int32_t code);

 private:
  void FillSets();
  void FillCodes();
  void Refresh();
  std::int32_t SelectedSet() const;
  std::int32_t SelectedCode() const;
  void AddSet();
  void RemoveSets();
  void RenameSet();
  void AddCode();
  void RemoveCodes();
  void RenameCode();
  void Export();
  void Import();

  RedactionCodeSetList sets_;
  bool initialised_ = false;
  std::int32_t shownSet_ = -2;
  std::int32_t shownCode_ = -2;
  std::int32_t startSet_ = -1;
  std::int32_t startCode_ = -1;
};

}  // namespace vidadi
