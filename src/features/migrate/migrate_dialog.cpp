/*
 * Lets the user pick the source document for a migration. SetupItems fills the list and binds the
 * two controls; a BoundItem passes each user change to ItemChanged, which updates the OK button or
 * the review choice. The chosen document travels as the user data of its list entry, is read back
 * by SelectedDoc and is stored in source_ when OK is pressed, so source() is null until then.
 */
#include "features/migrate/migrate_dialog.h"

#include <algorithm>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "ui/toolkit/base_zdm_item.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

std::u16string Utf16(CHostText text) {
  std::size_t count = 0;
  const char* bytes =
      text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16Native);
  // The count is in bytes: a three-letter title gives 6 bytes and 3 units. Below 2 bytes nothing
  // is copied and the pointer is not read.
  std::u16string out(count / 2, u'\0');
  if (count >= 2) std::copy_n(reinterpret_cast<const char16_t*>(bytes), out.size(), out.data());
  return out;
}

/// The viewer documents open in windows.
std::vector<VXDoc> OpenViewerDocs() {
  std::vector<VXDoc> docs;
  gHost.verdView->EnumDocs(
      [](VXDoc doc, void* list) {
        static_cast<std::vector<VXDoc>*>(list)->push_back(doc);
        // True asks the enumeration to go on to the next document.
        return true;
      },
      &docs);
  return docs;
}

}  // namespace

class CZDMMigrate::BoundItem : public BaseZDMItem {
 public:
  BoundItem(ZDMItem item, CZDMMigrate* dialog) : BaseZDMItem(item, dialog) {}
  void Notify(IZDMNotifier notifier) override {
    BaseZDMItem::Notify(notifier);
    if (!notifier.IsNotifierType(kZDMUserChangedNotifier)) return;
    // The cast holds because the constructor accepts no owner but a CZDMMigrate.
    auto* dialog = static_cast<CZDMMigrate*>(owner());
    const std::int32_t code = notifier.GetItem().GetCode();
    Guarded(
        0, [](std::int32_t error) { gHost.verdViewUI->ReportErrorCode(error); },
        [&] {
          dialog->ItemChanged(code);
          return 0;
        });
  }
};

CZDMMigrate::CZDMMigrate(VXDoc target) : CVerdZDMDialog(target), target_(target) {}

// Drops the bound items while the dialog they point to still exists; clearing them again after an
// earlier OnClose does nothing.
CZDMMigrate::~CZDMMigrate() { OnClose(); }

void CZDMMigrate::SetupItems() {
  FillSourceList();
  if (const IZDMItem review = ItemByCode(kMigrateReviewCheck)) review.SetIntValue(review_ ? 1 : 0);
  if (const IZDMItem ok = GetItem(kZDMOKItem)) ok.SetEnabled(false);
  UpdateOKButton();
  // Bound last, so no BoundItem is listening while the list and the check box get their starting
  // values.
  for (const std::int32_t code : {kMigrateSourceList, kMigrateReviewCheck})
    if (const IZDMItem item = ItemByCode(code))
      bound_.push_back(std::make_unique<BoundItem>(item.handle(), this));
}

void CZDMMigrate::OnClose() { bound_.clear(); }

void CZDMMigrate::FillSourceList() {
  const IZDMItem list = ItemByCode(kMigrateSourceList);
  if (!list) return;
  ClearZDMListItem(list);
  candidates_.clear();
  const PDDoc targetDoc = gHost.verdView->PDDocOfDoc(target_);
  for (const VXDoc doc : OpenViewerDocs()) {
    const PDDoc model = gHost.verdView->PDDocOfDoc(doc);
    // Compares the documents behind the windows, so any window showing the target document is left
    // out.
    if (model == nullptr || model == targetDoc) continue;
    const CHostText title = CHostText::Adopt(gHost.verdView->DocWindowTitle(doc));
    candidates_.push_back({Utf16(title), model});
  }
  // Titles compare by code unit, so "Zeta" comes before "alpha"; equal titles keep the order in
  // which they were enumerated.
  std::stable_sort(candidates_.begin(), candidates_.end(),
                   [](const Candidate& a, const Candidate& b) { return a.title < b.title; });
  for (const Candidate& candidate : candidates_) {
    const IZDMEntry entry = AddZDMListEntry(list, candidate.title, candidate.doc == source_);
    entry.SetUserData(candidate.doc);
  }
  // The hint starts out selected only when there is no candidate to choose.
  const IZDMEntry hint =
      AddZDMListEntry(list, Utf16(CHostText(IDS_MIGRATE_BROWSE_HINT)), candidates_.empty());
  // Choosing the hint chooses no document: OK stays disabled.
  hint.SetUserData(nullptr);
}

// Null in three cases: the list is missing, nothing is selected, or the selected entry is the
// hint.
PDDoc CZDMMigrate::SelectedDoc() const {
  const IZDMItem list = ItemByCode(kMigrateSourceList);
  if (!list) return nullptr;
  const IZDMList entries = list.GetList();
  if (!entries || entries.NumberOfSelectedEntries() == 0) return nullptr;
  return static_cast<PDDoc>(entries.IndexSelectedEntry(0).GetUserData());
}

void CZDMMigrate::UpdateOKButton() {
  if (const IZDMItem ok = GetItem(kZDMOKItem)) ok.SetEnabled(SelectedDoc() != nullptr);
}

void CZDMMigrate::ItemChanged(std::int32_t code) {
  if (code == kMigrateSourceList) UpdateOKButton();
  if (code == kMigrateReviewCheck) review_ = ItemByCode(kMigrateReviewCheck).GetIntValue() != 0;
}

bool CZDMMigrate::OKPressed() {
  // The selection is read again here, so the result does not depend on the button's state; without
  // a document the base class's OK handling is not reached.
  source_ = SelectedDoc();
  if (source_ == nullptr) return false;
  // A comment selected in the source would be copied while it is edited.
  const VXDoc shown = gHost.verdView->DocOfPDDoc(source_);
  if (shown != nullptr && gHost.verdView->GetSelectionType(shown) == host_names::gAnnotation.Get())
    gHost.verdView->ClearSelection(shown);
  return CVerdZDMDialog::OKPressed();
}

}  // namespace vidadi
