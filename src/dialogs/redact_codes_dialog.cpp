/*
 * Edits a private copy of the redaction-code sets behind a modal layout with a set list, a code
 * list and a name field for each. Each wrapped item reports to OnItem, which runs one action and
 * then Refresh; the actions change sets_ and the lists, and Refresh derives enabled states and
 * name fields from the selection. Rows of the set list are not indexes into sets_, because deleted
 * sets stay in the vector but are not shown, so SelectedSet translates between them. shownSet_ and
 * shownCode_ remember what the fields display. Disk is touched by Export, by Import and by Apply,
 * which saves the whole copy.
 */
#include "dialogs/redact_codes_dialog.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "core/text/utf16_text.h"
#include "core/warnings/warning_channel.h"
#include "dialogs/prop_panel.h"
#include "ui/alerts/alert_builder.h"
#include "ui/toolkit/base_zdm_item.h"
#include "ui/toolkit/zdm_item_text.h"
#include "verd_alert.h"
#include "verd_toolkit_suites.h"

namespace vidadi {

namespace {

constexpr std::int32_t kLayout = 10033;

// ItemByCode finds the items of the layout by these codes, so both must agree.
constexpr std::int32_t kSetList = VerdFourCC("slst");
constexpr std::int32_t kCodeList = VerdFourCC("clst");
constexpr std::int32_t kAddSet = VerdFourCC("adsb");
constexpr std::int32_t kRemoveSets = VerdFourCC("rmsb");
constexpr std::int32_t kRenameSet = VerdFourCC("rnsb");
constexpr std::int32_t kSetName = VerdFourCC("rnst");
constexpr std::int32_t kAddCode = VerdFourCC("adcb");
constexpr std::int32_t kRemoveCodes = VerdFourCC("rmcb");
constexpr std::int32_t kRenameCode = VerdFourCC("rncb");
constexpr std::int32_t kCodeName = VerdFourCC("rnct");
constexpr std::int32_t kExport = VerdFourCC("expb");
constexpr std::int32_t kImport = VerdFourCC("impb");

/// Tells the dialog of a press or a change of selection.
class CCodesItem : public BaseZDMItem {
 public:
  CCodesItem(ZDMItem item, CZDMRedactCodesDialog* dialog) : BaseZDMItem(item, dialog) {}
  void Notify(IZDMNotifier notifier) override {
    // The dialog reacts before the base class sees the notification. The cast holds because the
    // constructor accepts no other type of owner.
    if (notifier.IsNotifierType(kZDMUserChangedNotifier))
      static_cast<CZDMRedactCodesDialog*>(owner())->OnItem(notifier.GetItem().GetCode());
    BaseZDMItem::Notify(notifier);
  }
};

std::string Utf8Of(StringId id) { return Utf8FromUtf16(LocalizedText(id)); }

// Gives the selected rows in the order the toolkit reports them, or nothing when the item has no
// list. SelectedSet and SelectedCode accept exactly one row, while the remove actions take
// several.
std::vector<std::int32_t> SelectedRows(const IZDMItem& list) {
  std::vector<std::int32_t> rows;
  const IZDMList entries = list.GetList();
  if (!entries) return rows;
  for (std::int32_t n = 0; n < entries.NumberOfSelectedEntries(); ++n)
    rows.push_back(entries.IndexSelectedEntry(n).GetIndex());
  return rows;
}

// Puts the number in place of the first "%n%" of the localized text; a text without that mark is
// returned unchanged.
std::string Numbered(StringId id, std::size_t number) {
  std::string text = Utf8Of(id);
  const std::size_t at = text.find("%n%");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(number));
  return text;
}

/// The file name of a path, for the export's proposal.
std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void CZDMRedactCodesDialog::SetCodeSets(const RedactionCodeSetList* sets, std::int32_t set,
                                        std::int32_t code) {
  // A null list becomes an empty one, so the rest of the dialog needs no null check.
  sets_ = sets != nullptr ? *sets : RedactionCodeSetList{};
  startSet_ = set;
  startCode_ = code;
}

std::int32_t CZDMRedactCodesDialog::RunRedactionCodeDialog() {
  const StVerdResourceContext resources;
  return CreateZDMDialog(this, false, kLayout, "CZDMRedactCodesDlg");
}

void CZDMRedactCodesDialog::SetupItems() {
  // The two name fields are not wrapped: typing in them triggers no action, and their text is read
  // when a rename button is pressed.
  for (std::int32_t code : {kSetList, kCodeList, kAddSet, kRemoveSets, kRenameSet, kAddCode,
                            kRemoveCodes, kRenameCode, kExport, kImport})
    new CCodesItem(ItemByCode(code).handle(), this);  // the toolkit deletes it
  // The sets must be listed before one can be selected, and Refresh reads that selection to fill
  // the code list.
  FillSets();
  if (startSet_ >= 0) SelectZDMListEntry(ItemByCode(kSetList), startSet_);
  Refresh();
  if (startCode_ >= 0) SelectZDMListEntry(ItemByCode(kCodeList), startCode_);
  Refresh();
  initialised_ = true;
}

void CZDMRedactCodesDialog::Apply() {
  // The save works on sets_ in place: it assigns paths to new sets, drops stored deletions and
  // clears flags. What workingSets() gives afterwards is therefore the list as saved.
  if (!SaveRedactionCodeSets(sets_))
    AlertNote(parent(), LocalizedHostText(IDS_REDACT_SAVE_FAILED), nullptr, kVerdAlertCaution,
              AlertOption::kSet, AlertText::kTaken);
}

void CZDMRedactCodesDialog::FillSets() {
  const IZDMItem list = ItemByCode(kSetList);
  ClearZDMListItem(list);
  bool any = false;
  for (const RedactionCodeSet& set : sets_)
    if (!set.deleted) {
      AddZDMListEntry(list, Utf16FromUtf8(set.name), false);
      any = true;
    }
  // An empty list shows a placeholder row. Selecting it is harmless, since SelectedSet finds no
  // set for it and answers -1.
  if (!any) AddZDMListEntry(list, LocalizedText(IDS_REDACT_NO_SETS), false);
  // SelectedSet answers -1 or an index, never -2, so the next Refresh is certain to reload the
  // set's name and codes.
  shownSet_ = -2;
}

void CZDMRedactCodesDialog::FillCodes() {
  const IZDMItem list = ItemByCode(kCodeList);
  ClearZDMListItem(list);
  const std::int32_t set = SelectedSet();
  // The placeholder covers both no single selected set and a set without codes; SelectedCode
  // rejects its row because it lies beyond the codes.
  if (set < 0 || sets_[set].codes.empty()) {
    AddZDMListEntry(list, LocalizedText(IDS_REDACT_NO_CODES), false);
    return;
  }
  for (const RedactionCode& code : sets_[set].codes)
    AddZDMListEntry(list, Utf16FromUtf8(code.name), false);
}

// Turns the one selected row into an index of sets_, or -1 when no row or several are selected.
// The row is counted down over the sets that are not deleted: with sets A, B (deleted) and C, row
// 1 drops to 0 at A, skips B and matches at C, giving index 2.
std::int32_t CZDMRedactCodesDialog::SelectedSet() const {
  const std::vector<std::int32_t> rows = SelectedRows(ItemByCode(kSetList));
  if (rows.size() != 1) return -1;
  std::int32_t position = rows.front();
  for (std::size_t index = 0; index < sets_.size(); ++index)
    if (!sets_[index].deleted && position-- == 0) return static_cast<std::int32_t>(index);
  return -1;
}

// Codes are erased at once instead of being flagged, so here a row is also the index. For an empty
// set the placeholder's row 0 fails the test 0 < 0 and gives -1.
std::int32_t CZDMRedactCodesDialog::SelectedCode() const {
  const std::int32_t set = SelectedSet();
  const std::vector<std::int32_t> rows = SelectedRows(ItemByCode(kCodeList));
  if (set < 0 || rows.size() != 1) return -1;
  return rows.front() < static_cast<std::int32_t>(sets_[set].codes.size()) ? rows.front() : -1;
}

// Brings the items in line with the current selection. OnItem calls it after each action, so an
// action needs to change only the data and the lists.
void CZDMRedactCodesDialog::Refresh() {
  const std::int32_t set = SelectedSet();
  ItemByCode(kRemoveSets).SetEnabled(!sets_.empty());
  for (std::int32_t code : {kRenameSet, kSetName, kExport, kAddCode})
    ItemByCode(code).SetEnabled(set >= 0);
  // Once the dialog is set up, the code list is refilled here only when another set is selected.
  // Clearing it on every press would lose the code selection read just below, and would overwrite
  // a set name still being typed.
  if (set != shownSet_ || !initialised_) {
    ItemByCode(kSetName).SetText(set >= 0 ? Utf16FromUtf8(sets_[set].name) : std::u16string());
    FillCodes();
    shownSet_ = set;
  }
  const std::int32_t code = SelectedCode();
  ItemByCode(kRemoveCodes).SetEnabled(set >= 0 && !sets_[set].codes.empty());
  ItemByCode(kRenameCode).SetEnabled(code >= 0);
  ItemByCode(kCodeName).SetEnabled(code >= 0);
  // Rewritten only when another code is selected, so that other presses keep a half-typed name.
  if (code != shownCode_)
    ItemByCode(kCodeName).SetText(code >= 0 ? Utf16FromUtf8(sets_[set].codes[code].name)
                                            : std::u16string());
  shownCode_ = code;
}

void CZDMRedactCodesDialog::AddSet() {
  RedactionCodeSet set;
  // The number counts deleted sets too: with three sets, one of them deleted, the new one gets
  // number 4.
  set.name = Numbered(IDS_REDACT_NEW_SET, sets_.size() + 1);
  set.modified = set.isNew = true;
  sets_.push_back(std::move(set));
  FillSets();
  // The new set is last in the vector and thus in the last visible row. With three visible sets
  // after the addition, row 2 is selected.
  std::int32_t shown = 0;
  for (const RedactionCodeSet& each : sets_) shown += each.deleted ? 0 : 1;
  SelectZDMListEntry(ItemByCode(kSetList), shown - 1);
}

void CZDMRedactCodesDialog::RemoveSets() {
  std::vector<std::int32_t> rows = SelectedRows(ItemByCode(kSetList));
  // Maps each visible row to its index in sets_, taken before anything is erased.
  std::vector<std::size_t> shown;
  for (std::size_t index = 0; index < sets_.size(); ++index)
    if (!sets_[index].deleted) shown.push_back(index);
  // Working from the last row to the first keeps the remaining indexes valid, since erasing shifts
  // only later elements. With shown = {0, 2, 3} and rows 1 and 2 selected, index 3 goes before
  // index 2. This needs SelectedRows in ascending order.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (*row < 0 || *row >= static_cast<std::int32_t>(shown.size())) continue;
    const std::size_t index = shown[*row];
    // A new set has no file yet and can vanish at once. A stored one must stay, flagged, so that
    // SaveRedactionCodeSets knows to remove or rewrite its file.
    if (sets_[index].isNew) {
      sets_.erase(sets_.begin() + static_cast<std::ptrdiff_t>(index));
    } else {
      sets_[index].deleted = sets_[index].modified = true;
    }
  }
  FillSets();
  shownCode_ = -2;
}

void CZDMRedactCodesDialog::RenameSet() {
  const std::int32_t set = SelectedSet();
  const std::u16string name = ItemByCode(kSetName).GetText();
  if (set < 0 || name.empty()) return;
  sets_[set].name = Utf8FromUtf16(name);
  sets_[set].modified = true;
  const IZDMList entries = ItemByCode(kSetList).GetList();
  // SelectedSet has ensured a single selected row, so entry 0 of the selection is this set.
  // Changing the text in place keeps the row selected.
  entries.IndexSelectedEntry(0).SetText(name);
}

void CZDMRedactCodesDialog::AddCode() {
  const std::int32_t set = SelectedSet();
  if (set < 0) return;
  RedactionCodeSet& target = sets_[set];
  target.codes.push_back(RedactionCode{Numbered(IDS_REDACT_NEW_CODE, target.codes.size() + 1), {}});
  target.modified = true;
  FillCodes();
  SelectZDMListEntry(ItemByCode(kCodeList), static_cast<std::int32_t>(target.codes.size()) - 1);
}

void CZDMRedactCodesDialog::RemoveCodes() {
  const std::int32_t set = SelectedSet();
  if (set < 0) return;
  RedactionCodeSet& target = sets_[set];
  std::vector<std::int32_t> rows = SelectedRows(ItemByCode(kCodeList));
  // Erased from the back for the same reason as in RemoveSets: earlier positions stay valid.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    if (*row >= 0 && *row < static_cast<std::int32_t>(target.codes.size()))
      target.codes.erase(target.codes.begin() + *row);
  target.modified = true;
  FillCodes();
}

void CZDMRedactCodesDialog::RenameCode() {
  const std::int32_t set = SelectedSet();
  const std::int32_t code = SelectedCode();
  const std::u16string name = ItemByCode(kCodeName).GetText();
  if (set < 0 || code < 0 || name.empty()) return;
  sets_[set].codes[code].name = Utf8FromUtf16(name);
  sets_[set].modified = true;
  ItemByCode(kCodeList).GetList().IndexEntry(code).SetText(name);
}

void CZDMRedactCodesDialog::Export() {
  const std::int32_t set = SelectedSet();
  if (set < 0) return;
  const RedactionCodeSet& chosen = sets_[set];
  // The proposal is the set's name, then the name of its file, then a fixed one. An unnamed set
  // stored at "/codes/a.xml" is proposed as "a.xml".
  std::string proposal = chosen.name;
  if (proposal.empty()) proposal = FileNameOf(chosen.path);
  if (proposal.empty()) proposal = "xml.xml";
  const std::string filter = Utf8Of(IDS_XML_FILTER);
  const SXPath path = gHost.verdViewUI->ChooseSaveFile(filter.c_str(), "xml", proposal.c_str());
  if (path == nullptr) return;
  const SXFileSys fileSys = gHost.support->DefaultFileSystem();
  char* text = gHost.support->PathToCString(fileSys, path);
  // The text is copied before the host's buffer and path are released.
  const std::string target = text != nullptr ? text : "";
  gHost.support->Free(text);
  gHost.support->ReleasePath(fileSys, path);
  // Written beside the chosen file and put in its place: a failure leaves
  // what was there and says so.
  const std::int32_t error = WarnOfHostError("export the redaction codes", target, [&] {
    ReplaceFileWithText(target, RedactionCodeFileText({&chosen}, false));
  });
  if (error != 0)
    AlertNote(parent(), LocalizedHostText(IDS_REDACT_EXPORT_FAILED), nullptr, kVerdAlertCaution,
              AlertOption::kSet, AlertText::kTaken);
}

void CZDMRedactCodesDialog::Import() {
  std::vector<std::string> files;
  const std::string filter = Utf8Of(IDS_XML_FILTER);
  gHost.verdViewUI->ChooseOpenFiles(
      filter.c_str(), "xml",
      [](const char* path, void* data) {
        static_cast<std::vector<std::string>*>(data)->push_back(path);
        return true;
      },
      &files);
  if (files.empty()) return;
  // Marks where the imported sets begin: with two sets present and three read, indexes 2 to 4 are
  // marked as new.
  const std::size_t before = sets_.size();
  for (const std::string& file : files) ReadRedactionCodeSetFile(file, sets_);
  for (std::size_t index = before; index < sets_.size(); ++index) {
    sets_[index].modified = sets_[index].isNew = true;
    sets_[index].path.clear();  // OK stores each in a new file of the store
  }
  FillSets();
  // Shown only when none of the chosen files added a set.
  if (sets_.size() == before)
    AlertNote(parent(), LocalizedHostText(IDS_REDACT_INVALID_XML), nullptr, kVerdAlertCaution,
              AlertOption::kSet, AlertText::kTaken);
}

void CZDMRedactCodesDialog::OnItem(std::int32_t code) {
  // Refresh runs inside the same guard, so it is skipped when an action raises. A change of
  // selection in either list matches no case and leads straight to Refresh.
  const std::int32_t error = CatchHostError([&] {
    switch (code) {
      case kAddSet:
        AddSet();
        break;
      case kRemoveSets:
        RemoveSets();
        break;
      case kRenameSet:
        RenameSet();
        break;
      case kAddCode:
        AddCode();
        break;
      case kRemoveCodes:
        RemoveCodes();
        break;
      case kRenameCode:
        RenameCode();
        break;
      case kExport:
        Export();
        break;
      case kImport:
        Import();
        break;
      default:
        break;
    }
    Refresh();
  });
  if (error != 0) gHost.verdViewUI->ReportErrorCode(error);
}

}  // namespace vidadi
