/*
 * Shows the Summarize Comments dialog and turns its items into summary parameters and back.
 * RunSummarizeDialog lets the dialog work on a copy of the parameters and writes the copy back
 * only after OK. SetupItems fills the items first and then binds ChangeItems, which send later
 * user changes to ItemChanged. Colour, opacity and the corrected page range go into the working
 * copy at once, while the other choices stay in the items, or in folder_, until Apply reads them.
 * Items are found by four-character codes, and many steps accept that a layout lacks one.
 */
#include "features/summary/summarize_dialog.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/text/host_text.h"
#include "features/summary/summary_layout_picture.h"
#include "ui/alerts/alert_builder.h"
#include "ui/toolkit/base_zdm_item.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

constexpr std::int32_t kLayoutResource = 10001;
constexpr std::int32_t kPrintLayoutResource = 10034;
constexpr const char* kPlacementSection = "CollSumm";

/// The four-character code of an item, first character highest.
constexpr std::int32_t C(const char* code) {
  // The text must have at least four characters. "sall" gives 0x73616C6C; the cast to unsigned
  // char keeps a character above 127 from spreading its sign into the higher bytes.
  std::uint32_t packed = 0;
  for (int i = 0; i < 4; ++i) packed = (packed << 8) | static_cast<unsigned char>(code[i]);
  return static_cast<std::int32_t>(packed);
}

// Widths and heights are in points. The position in the papers list is used as an index into this
// table, so FillPapers must add the rows in this order, and kLetterPaper must keep naming the
// Letter row when rows are moved.
const SummaryPaper kPapers[] = {
    {IDS_PAPERSIZE_11BY17, 792, 1224},   {IDS_PAPERSIZE_A3, 842, 1190},
    {IDS_PAPERSIZE_A4, 595, 842},        {IDS_PAPERSIZE_A5, 420, 595},
    {IDS_PAPERSIZE_B5JIS, 515, 728},     {IDS_PAPERSIZE_B4JIS, 728, 1031},
    {IDS_PAPERSIZE_EXECUTIVE, 522, 756}, {IDS_PAPERSIZE_LEGAL, 612, 1008},
    {IDS_PAPERSIZE_LETTER, 612, 792},    {IDS_PAPERSIZE_TABLOID, 1224, 792},
    {IDS_PAPERSIZE_ANSI_C, 1224, 1584},  {IDS_PAPERSIZE_ANSI_D, 1584, 2448},
    {IDS_PAPERSIZE_ANSI_E, 2448, 3168},  {IDS_PAPERSIZE_ANSI_F, 2016, 2880},
    {IDS_PAPERSIZE_ARCH_A, 648, 864},    {IDS_PAPERSIZE_ARCH_B, 864, 1296},
    {IDS_PAPERSIZE_ARCH_C, 1296, 1728},  {IDS_PAPERSIZE_ARCH_D, 1728, 2592},
    {IDS_PAPERSIZE_ARCH_E, 2592, 3456},  {IDS_PAPERSIZE_ARCH_E1, 2160, 3024},
    {IDS_PAPERSIZE_ARCH_E2, 1872, 2736}, {IDS_PAPERSIZE_ARCH_E3, 1944, 2808},
    {IDS_PAPERSIZE_B5ISO, 499, 709},     {IDS_PAPERSIZE_B4ISO, 709, 1001},
    {IDS_PAPERSIZE_B2ISO, 1417, 2004},   {IDS_PAPERSIZE_B1ISO, 2004, 2835},
    {IDS_PAPERSIZE_B3JIS, 1032, 1460},   {IDS_PAPERSIZE_B2JIS, 1460, 2064},
    {IDS_PAPERSIZE_B1JIS, 2064, 2920},   {IDS_PAPERSIZE_B0JIS, 2920, 4127},
};

struct SortChoice {
  StringId name;
  std::int32_t code;
};
// The codes are stored as sortBy and are the ones the Summarize command names in its explanation.
const SortChoice kSortChoices[] = {
    {IDS_SORT_PAGE, 1}, {IDS_SORT_AUTHOR, 3}, {IDS_SORT_DATE, 4}, {IDS_SORT_TYPE, 5}};

/// The items that only the connector-line layouts use.
const std::int32_t kConnectorItems[] = {C("asgl"), C("asco"), C("ascl"),
                                        C("asop"), C("asol"), C("asot")};

std::u16string Localized(StringId id) {
  CHostText text(id);
  std::size_t count = 0;
  const char* bytes =
      text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16Native);
  // The count is in bytes, two for each UTF-16 unit. Below 2 there is nothing to copy and the
  // empty string is returned without touching the bytes.
  std::u16string out(count / 2, u'\0');
  if (count >= 2) std::copy_n(reinterpret_cast<const char16_t*>(bytes), out.size(), out.data());
  return out;
}

std::string Utf8(StringId id) {
  CHostText text(id);
  std::size_t count = 0;
  const char* bytes = text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF8);
  return bytes == nullptr ? std::string() : std::string(bytes, count);
}

bool SamePaper(const SummaryPaper& paper, double width, double height) {
  // Rounding to whole points lets a stored A4 of 595.28 by 841.89 match the row 595 by 842.
  // Orientation counts: 792 by 612 is not Letter.
  return std::lround(paper.width) == std::lround(width) &&
         std::lround(paper.height) == std::lround(height);
}

// An item that the layout lacks counts as not checked.
bool Checked(const IZDMItem& item) { return item && item.GetIntValue() != 0; }

void SetShown(const IZDMItem& item, bool shown) {
  if (item) item.SetVisible(shown);
}

}  // namespace

/// An item whose changes the dialog follows.
class CZDMCollSumm::ChangeItem : public BaseZDMItem {
 public:
  ChangeItem(ZDMItem item, CZDMCollSumm* dialog) : BaseZDMItem(item, dialog) {}
  void Notify(IZDMNotifier notifier) override {
    // The base class sees every notification first; only changes made by the user go on to the
    // dialog.
    BaseZDMItem::Notify(notifier);
    if (!notifier.IsNotifierType(kZDMUserChangedNotifier)) return;
    auto* dialog = static_cast<CZDMCollSumm*>(owner());
    const std::int32_t code = notifier.GetItem().GetCode();
    // An error in the handling is reported here and does not travel back into the toolkit's
    // notification.
    Guarded(
        0, [](std::int32_t error) { gHost.verdViewUI->ReportErrorCode(error); },
        [&] {
          dialog->ItemChanged(code);
          return 0;
        });
  }
};

/// The connector colour: the host's colour chooser on `asco`, which writes
/// the chosen colour into the parameters at once.
struct CZDMCollSumm::ColorButton {
  explicit ColorButton(CZDMCollSumm* owner, const IZDMItem& item) : dialog(owner) {
    VerdColorButtonRecord record{};
    record.size = sizeof(record);
    record.item = item.handle();
    record.offersNoColor = false;
    record.Changed = &Changed;
    record.client = this;
    button = gHost.verdViewUI->MakeColorButton(&record);
    const double* rgb = dialog->choices_.params->assocColor;
    VerdButtonColor shown;
    shown.space = 1;
    for (int i = 0; i < 3; ++i) shown.components[i] = Fixed::FromDouble(rgb[i]);
    gHost.verdViewUI->SetColorButtonColor(button, &shown);
  }
  static void Changed(const VerdButtonColor* color, void* client) {
    auto* self = static_cast<ColorButton*>(client);
    // Without a colour the parameters keep the one they have; the same holds for a colour space
    // not handled below.
    if (self == nullptr || color == nullptr) return;
    double* rgb = self->dialog->choices_.params->assocColor;
    const auto part = [&](int i) { return color->components[i].ToDouble(); };
    switch (color->space) {
      case 0:  // gray
        rgb[0] = rgb[1] = rgb[2] = part(0);
        break;
      case 1:
        for (int i = 0; i < 3; ++i) rgb[i] = part(i);
        break;
      case 2:  // CMYK, as a screen shows it
        // Each part is thinned by its own ink and by black. Cyan 1, magenta 0, yellow 0 and black
        // 0.5 give red 0, green 0.5 and blue 0.5.
        for (int i = 0; i < 3; ++i) rgb[i] = (1 - part(i)) * (1 - part(3));
        break;
      default:
        break;
    }
  }
  CZDMCollSumm* dialog;
  VerdColorButton button = nullptr;
};

// folder_ starts as a copy of the output path; a newly chosen folder reaches the parameters only
// in Apply.
CZDMCollSumm::CZDMCollSumm(SummaryDialogChoices choices)
    : choices_(choices), folder_(choices.params->outputPath) {}

// OnClose may already have run; it leaves an empty list and null pointers, so a second run does
// nothing.
CZDMCollSumm::~CZDMCollSumm() { OnClose(); }

void CZDMCollSumm::SetupItems() {
  SummaryParams& p = *choices_.params;
  FillPapers();
  FillSortOrders();
  ItemByCode(p.includeAll ? C("sall") : C("sshw")).SetIntValue(1);
  // A size below 1 becomes medium. A size above 3 checks none of the three buttons, and Apply then
  // keeps the number unless the user picks one.
  if (p.fontSize < 1) p.fontSize = 2;
  if (p.fontSize <= 3)
    ItemByCode(p.fontSize == 1   ? C("ssml")
               : p.fontSize == 2 ? C("smed")
                                 : C("slrg"))
        .SetIntValue(1);
  ItemByCode(C("emty")).SetIntValue(p.includeEmptyPages ? 1 : 0);
  SetupPageRange();

  // Several flags may be set at once, so the order decides: no document pages, then sequence
  // numbers, then side by side, and connector lines when none is set. Without a document only the
  // comments can be shown.
  if (choices_.doc == nullptr || p.noDoc)
    layout_ = SummaryLayout::kCommentsOnly;
  else if (p.useSeqNum)
    layout_ = SummaryLayout::kSequenceNumbers;
  else if (p.twoUp)
    layout_ = SummaryLayout::kSideBySide;
  else
    layout_ = SummaryLayout::kConnectorLines;
  // The layout's value is the index here, so this order must match that of the SummaryLayout
  // enumerators.
  const std::int32_t layoutItems[] = {C("nodc"), C("nums"), C("llns"), C("l2up")};
  ItemByCode(layoutItems[static_cast<int>(layout_)]).SetIntValue(1);
  if (const IZDMItem icon = ItemByCode(C("icon"))) picture_ = new CSummIconItem(icon, layout_);

  const IZDMItem destination = ItemByCode(C("dtyp"));
  if (choices_.destination && destination) {
    // The same-folder entry must come first, because SameFolderSelected recognizes it by index 0.
    AddZDMListEntry(destination, Localized(IDS_SUMMARY_DEST_SAME), p.saveInOriginalDir);
    AddZDMListEntry(destination, Localized(IDS_SUMMARY_DEST_FOLDER), !p.saveInOriginalDir);
    RefreshDestination();
  } else {
    for (const char* code : {"svin", "dtyp", "brow", "dest"}) SetShown(ItemByCode(C(code)), false);
  }
  SetupConnector();
  // The items are bound after they have their starting values, so filling the dialog does not run
  // ItemChanged. Items missing from the layout are skipped.
  for (const char* code : {"asop", "asot", "brow", "dtyp", "l2up", "llns", "nodc", "nums"}) {
    const IZDMItem item = ItemByCode(C(code));
    if (item) bound_.push_back(new ChangeItem(item.handle(), this));
  }
}

void CZDMCollSumm::FillPapers() {
  const SummaryParams& p = *choices_.params;
  const IZDMItem papers = ItemByCode(C("prsz"));
  if (!papers) return;
  for (const SummaryPaper& paper : kPapers)
    AddZDMListEntry(papers, Localized(paper.name), SamePaper(paper, p.paperWidth, p.paperHeight));
}

void CZDMCollSumm::FillSortOrders() {
  const IZDMItem sort = ItemByCode(C("sort"));
  // A layout without this list leaves sortBy as it was, because Apply then finds no entry to read.
  if (!sort) return;
  // In the order of their localized names.
  std::vector<std::pair<std::u16string, std::int32_t>> entries;
  for (const SortChoice& choice : kSortChoices)
    entries.emplace_back(Localized(choice.name), choice.code);
  std::sort(entries.begin(), entries.end());
  for (const auto& [name, code] : entries) {
    const IZDMEntry entry = AddZDMListEntry(sort, name, code == choices_.params->sortBy);
    // After sorting by localized name the position says nothing about the sort order, so each
    // entry carries its code inside the user data pointer, where Apply reads it back.
    entry.SetUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(code)));
  }
}

std::int32_t CZDMCollSumm::PageCount() const {
  return choices_.doc == nullptr ? 0 : gHost.pdModel->PageCount(choices_.doc);
}

void CZDMCollSumm::SetupPageRange() {
  SummaryParams& p = *choices_.params;
  const std::int32_t pages = PageCount();
  // With no document or no pages there is no range to choose: the items are hidden and the
  // parameters stand for the whole document.
  if (pages <= 0) {
    for (const char* code : {"pstt", "pend", "pstl", "penl"}) SetShown(ItemByCode(C(code)), false);
    p.startPage = 0;
    p.endPage = -1;
    return;
  }
  // Parameters count pages from 0 and the items from 1. In a document of 10 pages, start 7 and end
  // 2 are exchanged and shown as 3 and 8, while an end of -1 becomes 9 and is shown as 10.
  std::int32_t first = std::min(std::max(p.startPage, 0), pages - 1);
  std::int32_t last = p.endPage < 0 ? pages - 1 : std::min(p.endPage, pages - 1);
  if (last < first) std::swap(first, last);
  p.startPage = first;
  p.endPage = last;
  const IZDMItem start = ItemByCode(C("pstt"));
  const IZDMItem end = ItemByCode(C("pend"));
  for (const IZDMItem& item : {start, end})
    if (item) item.SetNumericRange(1, pages);
  if (start) start.SetIntValue(first + 1);
  if (end) end.SetIntValue(last + 1);
}

void CZDMCollSumm::SetupConnector() {
  const std::int32_t percent =
      static_cast<std::int32_t>(std::clamp(choices_.params->assocOpacity, 0.0, 1.0) * 100);
  // Both items show the same percentage, and ItemChanged keeps them equal afterwards.
  for (const char* code : {"asop", "asot"}) {
    const IZDMItem item = ItemByCode(C(code));
    if (!item) continue;
    item.SetNumericRange(0, 100);
    item.SetIntValue(percent);
  }
  if (const IZDMItem colour = ItemByCode(C("asco"))) color_ = new ColorButton(this, colour);
  // Only the two layouts that draw connectors need the colour and opacity items.
  ShowConnectorItems(layout_ == SummaryLayout::kConnectorLines ||
                     layout_ == SummaryLayout::kSideBySide);
}

void CZDMCollSumm::ShowConnectorItems(bool shown) {
  for (std::int32_t code : kConnectorItems) SetShown(ItemByCode(code), shown);
}

bool CZDMCollSumm::SameFolderSelected() const {
  const IZDMItem destination = ItemByCode(C("dtyp"));
  // Without the list, or with nothing selected in it, the document's own folder is assumed.
  if (!destination) return true;
  const IZDMEntry current = GetCurrentZDMEntry(destination);
  return !current || current.GetIndex() == 0;
}

void CZDMCollSumm::RefreshDestination() {
  const IZDMItem browse = ItemByCode(C("brow"));
  const IZDMItem shown = ItemByCode(C("dest"));
  const bool same = SameFolderSelected();
  // Browsing and the folder's path make sense only for a chosen folder, so the first is disabled
  // and the second hidden for the same-folder entry.
  if (browse) browse.SetEnabled(!same);
  SetShown(shown, !same);
  if (!same && shown) {
    CHostText text(folder_.c_str(), HostTextForm::kUnicode, kUnicodeUTF8);
    SetItemTextFromHostText(shown, folder_.empty() ? nullptr : text.get());
  }
}

void CZDMCollSumm::ChooseFolder() {
  char chosen[4096] = {};
  const std::string prompt = Utf8(IDS_SUMMARY_DEST_FOLDER_CHOOSE_PROMPT);
  // folder_ changes only when the chooser reports success, so cancelling it keeps the earlier
  // folder.
  if (gHost.verdViewUI->ChooseFolder(prompt.c_str(), folder_.c_str(), chosen, sizeof chosen))
    folder_ = chosen;
}

void CZDMCollSumm::ItemChanged(std::int32_t code) {
  // The old state is noted before layout_ can change, so the connector items are shown or hidden
  // only when the need for them really changes. Going from connector lines to side by side leaves
  // them alone.
  const bool connectorsBefore =
      layout_ == SummaryLayout::kConnectorLines || layout_ == SummaryLayout::kSideBySide;
  if (code == C("asop") || code == C("asot")) {
    const std::int32_t value = ItemByCode(code).GetIntValue();
    const std::int32_t other = code == C("asop") ? C("asot") : C("asop");
    // The changed value is copied to its partner, and 40 is stored as an opacity of 0.4.
    if (const IZDMItem item = ItemByCode(other)) item.SetIntValue(value);
    choices_.params->assocOpacity = std::clamp(value, 0, 100) / 100.0;
  } else if (code == C("brow")) {
    ChooseFolder();
    RefreshDestination();
  } else if (code == C("dtyp")) {
    RefreshDestination();
  } else {
    const struct {
      const char* code;
      SummaryLayout layout;
    } kChoices[] = {{"l2up", SummaryLayout::kSideBySide},
                    {"llns", SummaryLayout::kConnectorLines},
                    {"nodc", SummaryLayout::kCommentsOnly},
                    {"nums", SummaryLayout::kSequenceNumbers}};
    for (const auto& choice : kChoices)
      if (code == C(choice.code) && Checked(ItemByCode(code))) layout_ = choice.layout;
  }
  const bool connectorsAfter =
      layout_ == SummaryLayout::kConnectorLines || layout_ == SummaryLayout::kSideBySide;
  if (connectorsAfter != connectorsBefore) ShowConnectorItems(connectorsAfter);
  if (picture_ != nullptr && picture_->layout() != layout_) picture_->SetLayout(layout_);
}

// Answers false after telling the user what is wrong: a folder was asked for but none chosen, or
// the page range runs backwards. Nothing is written to the parameters here.
bool CZDMCollSumm::Validate() {
  if (choices_.destination && !SameFolderSelected() && folder_.empty()) {
    AlertNote(parent(), LocalizedHostText(IDS_SUMMARY_DEST_FOLDER_CHOOSE_PROMPT), nullptr,
              kVerdAlertNote, AlertOption::kNone, AlertText::kTaken);
    return false;
  }
  const std::int32_t pages = PageCount();
  if (pages > 0) {
    const std::int32_t first = ItemByCode(C("pstt")).GetIntValue() - 1;
    std::int32_t last = ItemByCode(C("pend")).GetIntValue() - 1;
    // An end on the last page becomes -1 and skips the order test, since no start can lie beyond
    // it. Of 10 pages, 5 to 3 gives 4 and 2 and is refused; 5 to 10 gives 4 and -1 and passes.
    if (last == pages - 1) last = -1;
    if (last != -1 && last < first) {
      AlertNote(parent(), LocalizedHostText(IDS_SUMMARY_PAGE_RANGE_ORDER_WRONG), nullptr,
                kVerdAlertNote, AlertOption::kNone, AlertText::kTaken);
      return false;
    }
  }
  return true;
}

// Reads the items into the working parameters without checking folder or page order again; those
// rules are kept by Validate.
void CZDMCollSumm::Apply() {
  SummaryParams& p = *choices_.params;
  // When the destination items are hidden, the parameters keep the folder settings they came with.
  if (choices_.destination) {
    p.saveInOriginalDir = SameFolderSelected();
    p.outputPath = folder_;
  }
  const IZDMEntry paper = GetCurrentZDMEntry(ItemByCode(C("prsz")));
  const SummaryPaper& chosen =
      kPapers[paper && paper.GetIndex() >= 0 &&
                      static_cast<std::size_t>(paper.GetIndex()) < std::size(kPapers)
                  ? paper.GetIndex()
                  : kLetterPaper];
  p.paperWidth = chosen.width;
  p.paperHeight = chosen.height;
  // With no entry selected, the sort order stays as it was.
  if (const IZDMEntry sort = GetCurrentZDMEntry(ItemByCode(C("sort"))))
    p.sortBy = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(sort.GetUserData()));
  p.noDoc = Checked(ItemByCode(C("nodc")));
  p.useSeqNum = Checked(ItemByCode(C("nums")));
  p.twoUp = Checked(ItemByCode(C("l2up")));
  p.includeAll = Checked(ItemByCode(C("sall")));
  p.includeEmptyPages = Checked(ItemByCode(C("emty")));
  const std::int32_t pages = PageCount();
  if (pages > 0) {
    p.startPage = ItemByCode(C("pstt")).GetIntValue() - 1;
    p.endPage = ItemByCode(C("pend")).GetIntValue() - 1;
    // The last page is stored as -1, so the range still reaches the end when the parameters are
    // used on a document of another length.
    if (p.endPage == pages - 1) p.endPage = -1;
  } else {
    p.startPage = 0;
    p.endPage = -1;
  }
  if (Checked(ItemByCode(C("ssml"))))
    p.fontSize = 1;
  else if (Checked(ItemByCode(C("smed"))))
    p.fontSize = 2;
  else if (Checked(ItemByCode(C("slrg"))))
    p.fontSize = 3;
}

void CZDMCollSumm::OnClose() {
  // The items are bound to this dialog and call back into it, so they are deleted before the
  // colour button and the picture that those calls could use.
  for (ChangeItem* item : bound_) delete item;  // takes its procedures off the item first
  bound_.clear();
  delete color_;
  color_ = nullptr;
  delete picture_;
  picture_ = nullptr;
}

ZDMRect CZDMCollSumm::GetSavedBounds() {
  const auto top =
      static_cast<std::int16_t>(gHost.verdView->GetPrefInt(kPlacementSection, "PositionTop", 0));
  const auto left =
      static_cast<std::int16_t>(gHost.verdView->GetPrefInt(kPlacementSection, "PositionLeft", 0));
  // The answer has no width or height: bottom repeats top and right repeats left, so it carries
  // only the saved position.
  return ZDMRect{top, left, top, left};
}

void CZDMCollSumm::SaveBounds(const ZDMRect& bounds) {
  const VerdViewUserInterfaceTable& ui = *gHost.verdViewUI.table;
  ui.SetPrefInt(kPlacementSection, "PositionTop", bounds.top);
  ui.SetPrefInt(kPlacementSection, "PositionLeft", bounds.left);
  // Width and height are stored as differences of the edges; GetSavedBounds reads back only the
  // top and left.
  ui.SetPrefInt(kPlacementSection, "PositionWidth", bounds.right - bounds.left);
  ui.SetPrefInt(kPlacementSection, "PositionHeight", bounds.bottom - bounds.top);
}

bool RunSummarizeDialog(bool print, SummaryDialogChoices choices) {
  // The colour button, the opacity items and SetupPageRange write to the parameters while the
  // dialog is open. This copy takes those writes, so Cancel leaves the caller's values unchanged.
  // It is declared before the dialog and so outlives it.
  SummaryParams edited = *choices.params;
  SummaryDialogChoices working = choices;
  working.params = &edited;
  CZDMCollSumm dialog(working);
  // The context stays in force until the function returns, and so covers the whole dialog call, in
  // which the layout resource is used.
  const StVerdResourceContext resources;
  // The layout for printing differs from the one for a file; SetupItems serves both by testing for
  // items that may be missing.
  const std::int32_t ended = CreateZDMDialog(
      &dialog, false, print ? kPrintLayoutResource : kLayoutResource, "zdmCollSumm");
  if (ended != kZDMOKItem) return false;
  *choices.params = edited;
  return true;
}

}  // namespace vidadi
