/*
 * Shows a one-field dialog for renaming a category: SetupItems puts the old name in the field, and
 * Validate turns the typed text into newName_.
 */
#include "features/stamps/dialogs/edit_category_dialog.h"

#include "core/host/resource_context.h"
#include "features/stamps/dialogs/stamp_dialog_texts.h"
#include "features/stamps/stamp_catalog.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr std::int32_t kLayout = 10024;
constexpr std::int32_t kCategoryCode = VerdFourCC("cate");

}  // namespace

std::int32_t CZDMEditCategoryDialog::Run() {
  const StVerdResourceContext resources;
  return CreateZDMDialog(this, false, kLayout, "zdmEditCategoryLInternalName");
}

void CZDMEditCategoryDialog::SetupItems() { ItemByCode(kCategoryCode).SetText(Utf16Of(oldName_)); }

// An empty field is refused without an alert; the two other refusals show one. newName_ is written
// only on success, so a caller reads it after Run has answered kZDMOKItem.
bool CZDMEditCategoryDialog::Validate() {
  const std::u16string typed = ItemByCode(kCategoryCode).GetText();
  if (typed.empty()) return false;
  if (typed.find(kStampNameSeparator) != std::u16string::npos) {
    AlertStampString(parent(), IDS_STAMPCREATE_NO_SEPARATOR_CHAR, kVerdAlertCaution);
    return false;
  }
  const std::string name = Utf8Of(typed);
  if (CStamps::IsApplicationCategory(name)) {
    AlertExistingCategory(parent(), typed);
    return false;
  }
  newName_ = name;
  return true;
}

}  // namespace vidadi
