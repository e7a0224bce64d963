/*
 * Shows categories and their stamps in a two-level list and runs the edit, delete and compress
 * actions on the selection. SetupItems binds the items and fills the list; from then on user
 * changes reach OnItem, and catalogue changes reach the entry methods through the observer
 * overrides in the header. Selection tells the actions what they apply to. Stamp entries keep bare
 * CStamp pointers as user data, so an entry has to leave the list before its stamp is deleted.
 */
#include "features/stamps/dialogs/stamps_manager_dialog.h"

#include "core/host/host_error.h"
#include "core/host/resource_context.h"
#include "core/host/user_report.h"
#include "features/stamps/dialogs/edit_category_dialog.h"
#include "features/stamps/dialogs/stamp_create_dialog.h"
#include "features/stamps/dialogs/stamp_dialog_item.h"
#include "features/stamps/dialogs/stamp_dialog_texts.h"
#include "features/stamps/stamp.h"
#include "features/stamps/stamp_texts.h"
#include "platform/desktop/busy_cursor.h"
#include "ui/toolkit/zdm_item_text.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr std::int32_t kLayout = 10006;
constexpr std::int32_t kListCode = VerdFourCC("cats");
constexpr std::int32_t kCreateCode = VerdFourCC("crea");
constexpr std::int32_t kEditCode = VerdFourCC("edit");
constexpr std::int32_t kDeleteCode = VerdFourCC("dele");
constexpr std::int32_t kCompressCode = VerdFourCC("optc");
constexpr std::int32_t kPreviewCode = VerdFourCC("prvw");
constexpr std::int32_t kNoneYetCode = VerdFourCC("none");

/// Categories stand at the top level, their stamps below them.
bool IsCategoryEntry(const IZDMEntry& entry) { return !entry.GetParent(); }

}  // namespace

std::int32_t CZDMStampsMgr::Run() {
  CZDMStampsMgr dialog;
  const StVerdResourceContext resources;
  return CreateZDMDialog(&dialog, false, kLayout, "CZDMStampsMgr");
}

CZDMStampsMgr::~CZDMStampsMgr() { preview_.reset(); }

IZDMItem CZDMStampsMgr::List() const { return ItemByCode(kListCode); }

void CZDMStampsMgr::SetupItems() {
  preview_ = std::make_unique<CStampPreview>(ItemByCode(kPreviewCode));
  for (const std::int32_t code : {kListCode, kCreateCode, kEditCode, kDeleteCode, kCompressCode})
    CStampDialogItem::Bind(ItemByCode(code), this, [this](std::int32_t changed) {
      // What a button could not do is told over the dialog.
      Guarded(false, ReportToUser, [&] {
        OnItem(changed);
        return true;
      });
    });
  // This is set after the binding, just before the first fill: while it is false AddCategoryEntry
  // and the other entry methods return at once, so Rebuild would list nothing.
  active_ = true;
  Rebuild();
}

void CZDMStampsMgr::Rebuild() {
  // The list comes first because the two other steps read its selection, which FillList puts on
  // the first entry.
  FillList();
  RefreshPreview();
  UpdateButtons();
}

void CZDMStampsMgr::FillList() {
  ClearZDMListItem(List());
  for (const std::string& category : CStamps::GetUserCategories()) AddCategoryEntry(category);
  for (const std::string& category : CStamps::GetApplicationCategories())
    if (CStamps::HasSeveralFiles(category)) AddCategoryEntry(category);
  SelectZDMListEntry(List(), 0);
}

IZDMEntry CZDMStampsMgr::AppendStampEntry(const IZDMEntry& category, CStamp* stamp) {
  const IZDMEntry entry = category.InsertChild(-1);
  entry.SetText(Utf16Of(stamp->GetLabel()));
  entry.SetUserData(stamp);
  category.SetExpanded(true);
  return entry;
}

void CZDMStampsMgr::AddCategoryEntry(const std::string& category) {
  if (!active_) return;
  const IZDMEntry entry = List().GetList().InsertEntry(-1);
  entry.SetText(Utf16Of(category));
  ShowHintWhileEmpty();
  // A category the catalogue does not know keeps its bare entry, and its stamps are not asked for.
  if (!CStamps::IsKnownCategory(category)) return;
  for (CStamp* stamp : CStamps::GetCategoryStamps(category))
    if (stamp->IsUserStamp()) AppendStampEntry(entry, stamp);
}

IZDMEntry CZDMStampsMgr::FindCategory(const std::string& category) const {
  const IZDMList list = List().GetList();
  // Category entries carry no key of their own, so the shown text is compared; it must therefore
  // stay exactly the category's name.
  const std::u16string wanted = Utf16Of(category);
  for (std::int32_t i = 0; i < list.NumberOfEntries(); ++i)
    if (const IZDMEntry entry = list.IndexEntry(i); entry.GetText() == wanted) return entry;
  return {};
}

IZDMEntry CZDMStampsMgr::FindStamp(CStamp* stamp) const {
  // The search starts at the category the stamp names now. On a move the old entry therefore has
  // to be removed while the stamp still answers its old category.
  const IZDMEntry category = FindCategory(stamp->GetCategory());
  if (!category) return {};
  for (std::int32_t i = 0; i < category.NumberOfChildren(); ++i)
    if (const IZDMEntry entry = category.IndexChild(i); entry.GetUserData() == stamp) return entry;
  return {};
}

void CZDMStampsMgr::AddStampEntry(CStamp* stamp) {
  if (!active_) return;
  const IZDMEntry category = FindCategory(stamp->GetCategory());
  if (!category) {
    // AddCategoryEntry inserts the category's user stamps as well, so appending this one here too
    // could list it twice.
    AddCategoryEntry(stamp->GetCategory());
    return;
  }
  SelectZDMEntry(AppendStampEntry(category, stamp), true);
  RefreshPreview();
  UpdateButtons();
}

void CZDMStampsMgr::SetStampEntryText(CStamp* stamp, const std::string& label) {
  if (!active_) return;
  if (const IZDMEntry entry = FindStamp(stamp)) entry.SetText(Utf16Of(label));
}

void CZDMStampsMgr::RemoveStampEntry(CStamp* stamp) {
  if (!active_) return;
  // The category entry stays even when this was its last child; Delete removes an emptied category
  // itself.
  if (const IZDMEntry entry = FindStamp(stamp)) entry.GetParent().RemoveChild(entry.GetIndex());
}

// A selected stamp gives its pointer. A selected category gives null, with any true and the name
// in category. No selection gives null with any false, so callers need any to tell the last two
// apart.
CStamp* CZDMStampsMgr::Selection(std::string* category, bool* any) const {
  const IZDMEntry entry = GetCurrentZDMEntry(List());
  if (any != nullptr) *any = static_cast<bool>(entry);
  if (!entry) return nullptr;
  if (!IsCategoryEntry(entry)) return static_cast<CStamp*>(entry.GetUserData());
  if (category != nullptr) *category = Utf8Of(entry.GetText());
  return nullptr;
}

void CZDMStampsMgr::RefreshPreview() {
  if (!active_ || !preview_) return;
  if (CStamp* stamp = Selection(nullptr, nullptr)) {
    preview_->ShowStamp(nullptr, stamp);
  } else {
    preview_->Clear();
  }
}

void CZDMStampsMgr::ShowHintWhileEmpty() {
  ItemByCode(kNoneYetCode).SetVisible(List().GetList().NumberOfEntries() == 0);
}

// Edit and Delete share one condition: a selected stamp, or a category that is not the
// application's. Compress also needs the selection not to be compressed yet.
void CZDMStampsMgr::UpdateButtons() {
  ShowHintWhileEmpty();
  std::string category;
  bool any = false;
  CStamp* stamp = Selection(&category, &any);
  bool edit = false;
  bool compress = false;
  if (stamp != nullptr) {
    edit = true;
    compress = !stamp->IsCompressed();
  } else if (any && !CStamps::IsApplicationCategory(category)) {
    edit = true;
    compress = !CStamps::IsCategoryCompressed(category);
  }
  // With nothing selected this clears the preview, which could still show the former stamp.
  if (!any) RefreshPreview();
  ItemByCode(kDeleteCode).SetEnabled(edit);
  ItemByCode(kEditCode).SetEnabled(edit);
  ItemByCode(kCompressCode).SetEnabled(compress);
}

// Edit, Delete and Compress leave an application category alone whatever
// the buttons show: its files are the application's.
void CZDMStampsMgr::OnItem(std::int32_t code) {
  if (code == kListCode) {
    UpdateButtons();
    RefreshPreview();
  } else if (code == kCreateCode) {
    CZDMStampCreate::RunCreate(&stamps_, nullptr);
  } else if (code == kEditCode) {
    Edit();
  } else if (code == kDeleteCode) {
    Delete();
  } else if (code == kCompressCode) {
    Compress();
  }
}

void CZDMStampsMgr::Edit() {
  std::string category;
  bool any = false;
  if (CStamp* stamp = Selection(&category, &any)) {
    CZDMStampCreate::RunEdit(&stamps_, stamp);
    return;
  }
  if (!any || CStamps::IsApplicationCategory(category)) return;
  CZDMEditCategoryDialog dialog(category);
  std::int32_t answer = kZDMCancelItem;
  {
    const StBusyCursor busy;
    answer = dialog.Run();
  }
  if (answer != kZDMOKItem || !CStamps::RenameCategory(category, dialog.newName())) return;
  // The old entry's text has not been changed by this method yet, so renaming it first would make
  // this search find that entry itself.
  if (FindCategory(dialog.newName())) {
    // Renamed onto a category listed already: the two are one now.
    Rebuild();
    // Rebuild has replaced the entries, so the merged category is looked up afresh before it is
    // selected.
    if (const IZDMEntry merged = FindCategory(dialog.newName())) SelectZDMEntry(merged, true);
    UpdateButtons();
    return;
  }
  if (const IZDMEntry entry = FindCategory(category)) entry.SetText(Utf16Of(dialog.newName()));
}

void CZDMStampsMgr::Delete() {
  const StBusyCursor busy;
  std::string category;
  bool any = false;
  const IZDMList list = List().GetList();
  if (CStamp* stamp = Selection(&category, &any)) {
    // The owner is found before the removal so that its remaining children can be counted. With
    // stamps A and B, deleting A leaves one child and the category stays; deleting B then leaves
    // none and its entry goes.
    if (const IZDMEntry owner = FindCategory(stamp->GetCategory())) {
      RemoveStampEntry(stamp);
      // A category entry goes with its last stamp.
      if (owner.NumberOfChildren() == 0) list.RemoveEntry(owner.GetIndex());
    }
    // The stamp goes after its entry, because RemoveStampEntry still reads the stamp's category
    // and compares its pointer.
    CStamps::DeleteStamp(stamp);
  } else if (any && !CStamps::IsApplicationCategory(category)) {
    // An empty category is deleted without a question; for one with stamps a cancel returns before
    // anything has changed.
    if (!CStamps::IsCategoryEmpty(category) &&
        !ConfirmStampWarning(parent(), IDS_DELETE_CATEGORY_WARNING))
      return;
    if (const IZDMEntry entry = FindCategory(category)) list.RemoveEntry(entry.GetIndex());
    if (!CStamps::DeleteCategory(category))
      AlertStampString(parent(), IDS_MANAGESTAMPS_CANNOT_DELETE_STAMP, kVerdAlertStop);
  }
  // The preview may still hold the pointer of the stamp just deleted; this call replaces or clears
  // it.
  RefreshPreview();
  UpdateButtons();
}

void CZDMStampsMgr::Compress() {
  const StBusyCursor busy;
  std::string category;
  bool any = false;
  if (CStamp* stamp = Selection(&category, &any)) {
    CStamps::CompressStamp(stamp);
    Rebuild();
  } else if (any && !CStamps::IsApplicationCategory(category)) {
    // A whole category is compressed after a confirmation, a single stamp without one.
    if (!ConfirmStampWarning(parent(), IDS_COMPRESS_STAMPS_WARNING)) return;
    if (!CStamps::CompressCategory(category))
      AlertStampString(parent(), IDS_COMPRESS_ERROR, kVerdAlertStop);
  }
  RefreshPreview();
  UpdateButtons();
}

}  // namespace vidadi
