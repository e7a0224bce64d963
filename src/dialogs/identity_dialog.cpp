/*
 * Loads the host's identity fields into a dialog and writes them back when the user confirms. The
 * interface language selects both the layout and the table of rows, so loading, saving and the
 * window must agree on it. Run opens the dialog, SetupItems fills it, Validate holds it open on a
 * malformed address, and Apply saves the fields and sets the flag that Run needs to answer true.
 */
#include "dialogs/identity_dialog.h"

#include <cstring>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/text/host_text.h"
#include "ui/alerts/alert_builder.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

constexpr std::int32_t kLayout = 10027;
constexpr std::int32_t kCJKLayout = 10028;
constexpr const char* kDontShowKey = "StampsIdentityDlg";
constexpr std::int32_t kCheckBoxCode = VerdFourCC("cbox");
constexpr std::int32_t kMessageCode = VerdFourCC("itxt");
constexpr std::int32_t kEmailCode = VerdFourCC("Mail");

/// An identity field and the item that shows it.
struct FieldRow {
  // The host's number for the field; it links the two sides, so the order of rows in a table is
  // free.
  std::int32_t field;
  std::int32_t code;
};
const std::vector<FieldRow> kRows = {{0, VerdFourCC("UNam")}, {5, VerdFourCC("TITL")},
                                     {1, VerdFourCC("Name")}, {2, VerdFourCC("Corp")},
                                     {3, VerdFourCC("Mail")}, {4, VerdFourCC("Dept")}};
// Field 1 is absent here; fields 6, 7 and 8 appear in this table alone.
const std::vector<FieldRow> kCJKRows = {{0, VerdFourCC("UNam")}, {5, VerdFourCC("TITL")},
                                        {6, VerdFourCC("FNam")}, {7, VerdFourCC("LNam")},
                                        {2, VerdFourCC("Corp")}, {3, VerdFourCC("Mail")},
                                        {4, VerdFourCC("Dept")}, {8, VerdFourCC("CrpH")}};

bool IsCJKInterface() {
  // Zeroed, so strcmp meets an end even if the call writes nothing; the answer is then false.
  char code[8] = {};
  gHost.verdView->GetLanguageCode(code, sizeof code);
  for (const char* cjk : {"JPN", "KOR", "CHT", "CHS"})
    if (std::strcmp(code, cjk) == 0) return true;
  return false;
}

const std::vector<FieldRow>& Rows() { return IsCJKInterface() ? kCJKRows : kRows; }

}  // namespace

CZDMIdentityDlg::CZDMIdentityDlg(bool showCheckBox, std::u16string message)
    : showCheckBox_(showCheckBox), message_(std::move(message)) {}

bool CZDMIdentityDlg::Run() {
  if (showCheckBox_ && gHost.verdView->GetDontShowAgain(kDontShowKey) != 0) return false;
  const bool cjk = IsCJKInterface();
  const StVerdResourceContext resources;
  // Reset for each run, so an earlier OK on the same object does not count for this one.
  accepted_ = false;
  const std::int32_t ended = CreateZDMDialog(this, false, cjk ? kCJKLayout : kLayout,
                                             cjk ? "CZDMIdentityJDlg" : "CZDMIdentityDlg");
  return ended == kZDMOKItem && accepted_;
}

void CZDMIdentityDlg::SetupItems() {
  for (const FieldRow& row : Rows()) {
    CHostText value;
    gHost.verdView->GetIdentityField(row.field, value.get());
    SetItemTextFromHostText(ItemByCode(row.code), value.get());
  }
  // A message or a check box the dialog goes without leaves no gap: what
  // lies below moves up and the dialog shrinks.
  if (!showCheckBox_) LayoutZDMItemText(ItemByCode(kCheckBoxCode), u"");
  LayoutZDMItemText(ItemByCode(kMessageCode), message_);
}

bool CZDMIdentityDlg::IsValidEmail(const std::u16string& address) {
  if (address.empty()) return true;
  const std::size_t at = address.find(u'@');
  if (at == 0 || at == std::u16string::npos) return false;
  if (at + 1 >= address.size() || address[at + 1] == u'.') return false;
  const std::size_t dot = address.find(u'.', at + 1);
  const std::size_t nextAt = address.find(u'@', at + 1);
  if (dot == std::u16string::npos || (nextAt != std::u16string::npos && nextAt < dot)) return false;
  return dot + 1 < address.size();
}

bool CZDMIdentityDlg::Validate() {
  // A further call while the alert is open answers false instead of stacking a second alert.
  if (validating_) return false;  // its alert is up
  const std::u16string address = ItemByCode(kEmailCode).GetText();
  if (IsValidEmail(address)) return true;
  validating_ = true;
  AlertNote(parent(), LocalizedHostText(IDS_EMAIL_INVALID), nullptr, kVerdAlertCaution,
            AlertOption::kSet, AlertText::kTaken);
  validating_ = false;
  return false;
}

void CZDMIdentityDlg::Apply() {
  for (const FieldRow& row : Rows()) {
    CHostText value = NewHostTextFromItemText(ItemByCode(row.code));
    gHost.verdView->SetIdentityField(row.field, value.get());
  }
  // Remembered on OK alone: ticking the box and then cancelling changes nothing.
  if (showCheckBox_ && ItemByCode(kCheckBoxCode).GetIntValue() != 0)
    gHost.verdView->PutDontShowAgain(kDontShowKey, 1);
  accepted_ = true;
}

void EnsureUserIdentity() {
  // Must be a field the dialog can fill in. The CJK table has no field 1, so testing that one
  // there would keep asking after the name was entered.
  const std::int32_t nameField = IsCJKInterface() ? 7 : 1;
  CHostText name;
  gHost.verdView->GetIdentityField(nameField, name.get());
  if (!name.IsEmpty()) return;
  CZDMIdentityDlg dialog(true);
  // The answer is not used. After Cancel the name stays empty and the next call asks again.
  dialog.Run();
}

}  // namespace vidadi
