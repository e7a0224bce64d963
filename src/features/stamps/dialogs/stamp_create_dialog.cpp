/*
 * Makes a stamp from a file's first page or edits an existing stamp, with one dialog for both
 * cases; a non-null stamp_ marks an edit. RunCreate calls PickAppearance before the dialog is
 * shown, so form_ and source_ are set when SetupItems fills the items. User changes arrive in
 * OnItem, which refreshes the OK button or picks another file, and Validate passes the fields to
 * the catalogue. The form lives in the document source_, so that document has to stay open as long
 * as the form is in use.
 */
#include "features/stamps/dialogs/stamp_create_dialog.h"

#include "appearance/pageform/page_form_builder.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/text/scoped_pd_page.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/dialogs/stamp_dialog_item.h"
#include "features/stamps/dialogs/stamp_dialog_texts.h"
#include "features/stamps/stamp.h"
#include "features/stamps/stamp_catalog.h"
#include "features/stamps/stamp_texts.h"
#include "platform/desktop/busy_cursor.h"
#include "ui/pageview/fit_geometry.h"
#include "ui/toolkit/zdm_item_text.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr std::int32_t kLayout = 10007;
constexpr std::int32_t kCategoryCode = VerdFourCC("cate");
constexpr std::int32_t kNameCode = VerdFourCC("name");
constexpr std::int32_t kPreviewCode = VerdFourCC("prvw");
constexpr std::int32_t kBrowseCode = VerdFourCC("brws");
constexpr std::int32_t kCompressCode = VerdFourCC("optc");
constexpr std::size_t kPathSize = 4096;

/// The first page of the file as a form held by the file's document.
ZilObj FormOfFirstPage(PDDoc source) {
  // Errors raised in this function are caught by CatchHostError in PickAppearance, which then
  // closes the file.
  if (gHost.pdModel->PageCount(source) < 1)
    RaiseHostError(kErrBadParameter, "the file has no pages");
  const ScopedPDPage page(gHost.pdModel->AcquirePage(source, 0));
  const ZilObj form = BuildAppearanceForPage(gHost.pdModel->ZilDocOfDoc(source), page.get(),
                                             PageFormRequest{}, nullptr);
  if (gHost.zil->ObjectType(form) != kZilStream)
    RaiseHostError(kErrGeneral, "the file's first page could not be made into a form");
  ReorientAppearanceForm(form, 0, nullptr);
  return form;
}

}  // namespace

std::int32_t CZDMStampCreate::RunCreate(CStamps* catalog, const std::string* presetCategory) {
  CZDMStampCreate dialog(catalog, nullptr, presetCategory);
  if (!dialog.PickAppearance(nullptr)) return kZDMCancelItem;
  const StVerdResourceContext resources;
  return CreateZDMDialog(&dialog, false, kLayout, "CZDMStampCreate");
}

std::int32_t CZDMStampCreate::RunEdit(CStamps* catalog, CStamp* stamp) {
  CZDMStampCreate dialog(catalog, stamp, nullptr);
  const StVerdResourceContext resources;
  return CreateZDMDialog(&dialog, false, kLayout, "CZDMStampCreate");
}

CZDMStampCreate::CZDMStampCreate(CStamps* catalog, CStamp* stamp, const std::string* presetCategory)
    : catalog_(catalog),
      stamp_(stamp),
      hasPreset_(presetCategory != nullptr),
      presetCategory_(presetCategory != nullptr ? *presetCategory : std::string{}) {}

CZDMStampCreate::~CZDMStampCreate() {
  // The preview holds the form too, so it goes before CloseSource closes the document the form
  // lives in.
  preview_.reset();
  CloseSource();
}

void CZDMStampCreate::CloseSource() {
  // The form is dropped first, so that form_ does not refer to an object of a closed document.
  form_ = ZilObj{};
  if (source_ != nullptr)
    WarnOfHostError("close the stamp's source file", "", [&] { gHost.pdModel->CloseDoc(source_); });
  source_ = nullptr;
}

// The new file is opened and its form built before the old one is touched, so a cancel or a
// failure leaves the present look in place. The members change only after both checks have passed.
bool CZDMStampCreate::PickAppearance(VXDoc /*parent*/) {
  char path[kPathSize] = {};
  const std::string title = Utf8Of(TextOf(IDS_STAMPCREATE_SELECT));
  bool chosen = false;
  std::int32_t error = CatchHostError(
      [&] { chosen = gHost.forms->ChooseAppearanceFile(title.c_str(), path, sizeof path); });
  PDDoc source = nullptr;
  ZilObj form{};
  if (error == 0 && chosen)
    error = CatchHostError([&] {
      // The document is stored before FormOfFirstPage can raise, so the failure branch below knows
      // that there is a file to close.
      source = gHost.forms->OpenDocFile(path);
      form = FormOfFirstPage(source);
    });
  if (error != 0) {
    // The error itself is told just below; closing the file is the clean-up after it.
    if (source != nullptr) CatchHostError([&] { gHost.pdModel->CloseDoc(source); });
    gHost.verdViewUI->ReportErrorCode(error);
    return false;
  }
  if (!chosen) return false;
  if (preview_) preview_->Clear();  // the old form goes with its file
  CloseSource();
  source_ = source;
  form_ = form;
  // No preview exists during RunCreate's first pick, because SetupItems makes it; SetupItems then
  // shows the form itself.
  if (preview_) {
    preview_->ShowForm(form_);
    UpdateOK();
  }
  return true;
}

void CZDMStampCreate::SetupItems() {
  const IZDMItem categories = ItemByCode(kCategoryCode);
  const IZDMItem name = ItemByCode(kNameCode);
  const IZDMItem compress = ItemByCode(kCompressCode);
  // The prompt has to be the first entry added, as it is later removed by index 0. With a preset
  // category it is not needed.
  if (!hasPreset_) {
    AddZDMListEntry(categories, TextOf(IDS_CATEGORY_TYPE_HERE), false);
    SelectZDMListEntry(categories, 0);
    placeholderShown_ = true;
  }
  for (const std::string& category : CStamps::GetApplicationCategories())
    if (!CStamps::IsStandardCategory(category))
      AddZDMListEntry(categories, Utf16Of(category), false);
  for (const std::string& category : CStamps::GetUserCategories())
    AddZDMListEntry(categories, Utf16Of(category), false);
  preview_ = std::make_unique<CStampPreview>(ItemByCode(kPreviewCode));
  for (const std::int32_t code : {kCategoryCode, kNameCode, kBrowseCode})
    CStampDialogItem::Bind(ItemByCode(code), this,
                           [this](std::int32_t changed) { OnItem(changed); });
  if (stamp_ != nullptr) {
    // RunEdit passes no preset, so the prompt was added above and has to go before the stamp's own
    // category is set.
    if (placeholderShown_) categories.GetList().RemoveEntry(0);
    placeholderShown_ = false;
    compress.Hide();
    compress.SetIntValue(0);
    name.SetText(Utf16Of(stamp_->GetLabel()));
    categories.SetText(Utf16Of(stamp_->GetCategory()));
    preview_->ShowStamp(nullptr, stamp_);
  } else {
    if (hasPreset_) categories.SetText(Utf16Of(presetCategory_));
    if (gHost.zil->ObjectType(form_) == kZilStream) {
      compress.SetIntValue(1);
      preview_->ShowForm(form_);
    }
    name.SetText(TextOf(IDS_NAME_TYPE_HERE));
  }
  UpdateOK();
}

void CZDMStampCreate::UpdateOK() {
  // An edit already has a look, so a file is required just for a new stamp. The fields count after
  // trimming: a name of two blanks is empty and keeps OK disabled.
  const bool look = stamp_ != nullptr || gHost.zil->ObjectType(form_) == kZilStream;
  const bool filled = !Trimmed(ItemByCode(kCategoryCode).GetText()).empty() &&
                      !Trimmed(ItemByCode(kNameCode).GetText()).empty();
  GetItem(kZDMOKItem).SetEnabled(look && filled);
}

void CZDMStampCreate::RemovePlaceholder() {
  // Later category changes return here at once; otherwise they would remove entry 0 again, which
  // is by then a real category.
  if (!placeholderShown_) return;
  placeholderShown_ = false;
  const IZDMItem categories = ItemByCode(kCategoryCode);
  const std::u16string typed = categories.GetText();
  categories.GetList().RemoveEntry(0);
  categories.SetText(typed);  // what the user typed stays in the field
}

void CZDMStampCreate::OnItem(std::int32_t code) {
  if (code == kBrowseCode) {
    // PickAppearance updates the OK button itself after a successful pick; a cancel changes
    // neither the form nor the fields.
    PickAppearance(nullptr);
    return;
  }
  if (code == kCategoryCode) RemovePlaceholder();
  UpdateOK();
}

// The outputs are meaningful only when the answer is true: a category equal to the prompt text is
// refused after both have been written.
bool CZDMStampCreate::ReadFields(std::string& category, std::string& name) {
  const std::u16string categoryText = Trimmed(ItemByCode(kCategoryCode).GetText());
  const std::u16string nameText = Trimmed(ItemByCode(kNameCode).GetText());
  if (categoryText.empty() || nameText.empty()) return false;
  if (categoryText.find(kStampNameSeparator) != std::u16string::npos ||
      nameText.find(kStampNameSeparator) != std::u16string::npos) {
    AlertStampString(parent(), IDS_STAMPCREATE_NO_SEPARATOR_CHAR, kVerdAlertCaution);
    return false;
  }
  category = Utf8Of(categoryText);
  name = Utf8Of(nameText);
  if (stamps::CompareTexts(category, Utf8Of(TextOf(IDS_CATEGORY_TYPE_HERE))) == 0) {
    AlertExistingCategory(parent(), categoryText);
    return false;
  }
  return true;
}

bool CZDMStampCreate::Validate() {
  const StBusyCursor busy;
  std::string category;
  std::string name;
  if (!ReadFields(category, name)) return false;
  const bool compress = ItemByCode(kCompressCode).GetIntValue() != 0;
  if (stamp_ == nullptr) return CStamps::NewStamp(form_, name, category, compress, true);
  // When no file was picked during the edit, form_ is still the empty object here.
  return CStamps::ModifyStamp(stamp_, name, category, form_, compress);
}

}  // namespace vidadi
