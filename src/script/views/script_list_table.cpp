/*
 * Fills a host list from a script's value and turns the user's selection and double-clicks back
 * into values for the script. Load adds columns and rows and notes, under the row id the host
 * returns, each row's data text and its position in the load; Store and the event methods look
 * rows up by that id. Columns are known to the host by id and to scripts by index, and columns_
 * translates between the two. Host calls go through a suite that is checked on each use, and code
 * the host calls back, like the destructor, lets no error out.
 */
#include "script/views/script_list_table.h"

#include <algorithm>

#include "core/agg/agg_containers.h"
#include "core/agg/agg_default_on_wrong_kind.h"
#include "core/dates/date_formatting.h"
#include "core/dates/pdf_date_parser.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/text_string_utf8.h"
#include "core/warnings/warning_channel.h"
#include "script/dialogs/agg_texts.h"
#include "ui/toolkit/toolkit_suites.h"
#include "ui/toolkit/zdm_handles.h"

namespace vidadi {

namespace {

const ZDMScriptDialogSuite& Extras() {
  // The size test makes sure that the host's suite reaches as far as the structure used here, so
  // no entry beyond its end is called.
  const ZDMScriptDialogSuite* suite = GetZDMScriptDialogSuite();
  if (suite == nullptr || suite->size < sizeof(ZDMScriptDialogSuite))
    RaiseHostError(kErrGeneral,
                   "the viewer offers no lists in dialogs");  // a host without lists in views
  return *suite;
}

constexpr std::int32_t kColumnWidth = 120;  // without a width of the list to share
constexpr std::int32_t kListMargin = 24;    // the list's frame and scroll bar

CAgg* Entry(CAgg& dict, const char* key) {
  // Converts the caller's dictionary in place. The pointer returned leads into that dictionary, so
  // it must not be kept beyond it.
  if (dict.GetKind() == kAggAtomDict) dict.ConvertTo(kAggStringDict);
  if (dict.GetKind() != kAggStringDict || !dict.HasEntryByName(key)) return nullptr;
  return &dict.EntryByName(key);
}

std::int32_t IntEntry(CAgg& dict, const char* key, std::int32_t fallback) {
  CAgg* entry = Entry(dict, key);
  if (entry == nullptr) return fallback;
  CAgg n = *entry;
  return IntOr(n, fallback);
}

std::string TextOf(CAgg& value) {
  // Works on a copy, so that reading the text cannot change the kind of the caller's value.
  CAgg copy = value;
  return AggUtf8(copy);
}

CAgg TextValue(const std::string& utf8) {
  const CTextStringPtr text = CommentTextFromUtf8(utf8);
  return CAgg(text.get());
}

std::u16string Units(const std::string& utf8) {
  CAgg text = TextValue(utf8);
  return AggUnits(text);
}

/// A row as an array of cells (a single value is a row of one).
CAgg RowCells(CAgg& row) {
  CAgg cells = row;
  if (cells.GetKind() == kAggAtomDict || cells.GetKind() == kAggStringDict)
    cells.ConvertTo(kAggArray);
  // Tested after the conversion, so a dictionary that became an array passes and a plain "abc" is
  // wrapped as ["abc"].
  if (cells.GetKind() != kAggArray) {
    CAgg one;
    one.AsArray().PushBack(cells);
    return one;
  }
  return cells;
}

}  // namespace

bool ScriptListTable::IsTableValue(CAgg& value) {
  return value.GetKind() == kAggArray || Entry(value, "vHeadings") != nullptr;
}

void ScriptListTable::Load(CAgg& value) {
  // A script's cells and options of the wrong kind read as empty.
  const StDefaultOnWrongKind lenient;
  const ZDMScriptDialogSuite& extras = Extras();
  // The user's sort column is kept over a reload; rows go in unsorted,
  // which is quick, and are sorted once at the end.
  const std::int32_t userSort = loaded_ ? extras.GetSortColumn(item_) : -1;
  extras.SetSortColumn(item_, -1);
  extras.ClearRows(item_);
  // The old row ids mean nothing once the host's rows are cleared, so everything keyed by them
  // goes too.
  rows_.clear();
  rowData_.clear();
  rowIndex_.clear();
  CAgg* headings = value.GetKind() == kAggArray ? nullptr : Entry(value, "vHeadings");
  table_ = headings != nullptr;
  if (!table_) {  // simple mode: untitled columns, as many as the widest row has
    CAgg rows = value;
    std::size_t widest = 0;
    for (CAgg& row : rows.AsArray()) widest = std::max(widest, RowCells(row).AsArray().size());
    // Adds just the columns still lacking: with 3 present and a widest row of 5, two are added. A
    // narrower reload leaves the surplus columns in place. dateColumns_ grows in step, as CellText
    // looks it up by the same index.
    while (columns_.size() < widest) {
      columns_.push_back(extras.InsertColumn(item_, u"", kColumnWidth));
      dateColumns_.push_back(false);
    }
    AddRows(rows, 0);
    loaded_ = true;
    ApplySortColumn(userSort);
    return;
  }
  CAgg* hideEntry = Entry(value, "bHideFirst");
  CAgg hideFlag = hideEntry != nullptr ? *hideEntry : CAgg();
  // The number of leading cells to skip on screen. A hidden first cell still becomes the row's
  // data in AddRows.
  const std::size_t hide = BoolOr(hideFlag, false) ? 1 : 0;
  CAgg heads = *headings;
  heads.ConvertTo(kAggArray);
  if (columns_.empty()) AddColumns(heads, hide);
  if (CAgg* items = Entry(value, "vItems")) {
    CAgg rows = *items;
    rows.ConvertTo(kAggArray);
    if (rows.GetKind() == kAggArray) AddRows(rows, hide);
  }
  if (sortKey_.empty())
    if (CAgg* key = Entry(value, "cSortColumnKey")) sortKey_ = TextOf(*key);
  // The value's own column comes first and is handed to the preference lookup, whose answer
  // replaces it when there is a sort key. Indexes count the shown columns, so a hidden first one
  // is left out.
  std::int32_t sort = IntEntry(value, "nSortColumn", 0);
  if (!sortKey_.empty())
    sort = gHost.verdView->GetPrefInt(kSortColumnSection, sortKey_.c_str(), sort);
  if (loaded_ && userSort >= 0) sort = userSort;
  loaded_ = true;
  ApplySortColumn(sort);
  // The host keeps a bare pointer to this object, which is why the destructor withdraws the
  // procedure. Simple mode has returned above and sets none.
  extras.SetRowActivateProc(item_, &Activated, this);
  // The selection is kept as a position because a reload gives the rows new ids. A negative
  // nSelectedRow selects nothing and leaves the entry to be read again by the next load.
  if (selectedIndex_ < 0) selectedIndex_ = IntEntry(value, "nSelectedRow", 0);
  if (selectedIndex_ >= 0 && static_cast<std::size_t>(selectedIndex_) < rows_.size())
    extras.SelectRow(item_, rows_[static_cast<std::size_t>(selectedIndex_)]);
}

void ScriptListTable::AddColumns(CAgg& headings, std::size_t from) {
  // Also keeps the count below at 1 or more, so the division cannot be by zero.
  if (headings.GetKind() != kAggArray || headings.AsArray().size() <= from) return;
  // The columns share the list's width, so that no scroll bar is needed.
  const ZDMRect bounds = IZDMItem(item_).GetBoundsRect();
  const std::int32_t width = bounds.right - bounds.left - kListMargin;
  const auto count = static_cast<std::int32_t>(headings.AsArray().size() - from);
  // A list 324 wide leaves 300: three columns get 100 each, but eight would need more than 320, so
  // each takes 120 instead.
  const std::int32_t share = width > count * 40 ? width / count : kColumnWidth;
  for (std::size_t i = from; i < headings.AsArray().size(); ++i) {
    CAgg heading = headings.AsArray()[i];
    std::string title;
    bool date = false;
    if (heading.GetKind() == kAggArray || heading.GetKind() == kAggAtomDict) {
      heading.ConvertTo(kAggArray);
      CAggArray& parts = heading.AsArray();
      if (!parts.empty()) title = TextOf(parts[0]);
      // A heading of exactly two parts, such as ["Due", "Date"], marks a date column; a plain text
      // is a title alone.
      date = parts.size() == 2 && TextOf(parts[1]) == "Date";
    } else {
      title = TextOf(heading);
    }
    const std::u16string units = Units(title);
    columns_.push_back(Extras().InsertColumn(item_, units.c_str(), share));
    dateColumns_.push_back(date);
  }
}

std::string ScriptListTable::CellText(const std::string& text, std::size_t column) {
  if (column >= dateColumns_.size() || !dateColumns_[column] || text.empty()) return text;
  DateTimeRec date{};
  // Text that is no date is shown as the script gave it.
  if (!ParseDateString(text.c_str(), date)) return text;
  std::string shown;
  // Asked for each cell as the list is filled and redrawn: a date the viewer cannot show stays as
  // it was given.
  Guarded(0, [&] {
    shown = FormatDateTimeText(date, DateStyle::kViewerLocal);
    return 0;
  });
  return shown.empty() ? text : shown;
}

void ScriptListTable::AddRows(CAgg& rows, std::size_t hide) {
  const ZDMScriptDialogSuite& extras = Extras();
  const std::size_t count = std::min(rows.AsArray().size(), kMaxListRows);
  rows_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t row = extras.AddRow(item_);
    // A row the host did not add is passed over, and the load goes on with the next one.
    if (row == -1) continue;
    rowIndex_[row] = static_cast<std::int32_t>(i);
    rows_.push_back(row);
    CAgg cells = RowCells(rows.AsArray()[i]);
    CAggArray& array = cells.AsArray();
    if (!array.empty()) rowData_[row] = TextOf(array[0]);
    // The test comes before the subtraction because the sizes are unsigned: an empty row with one
    // hidden cell would wrap round to a huge number. Four cells with one hidden and two columns
    // show two.
    const std::size_t shown =
        array.size() > hide ? std::min(columns_.size(), array.size() - hide) : 0;
    for (std::size_t j = 0; j < shown; ++j) {
      const std::string text = TextOf(array[j + hide]);
      const std::string display = CellText(text, j);
      extras.SetCell(item_, columns_[j], row, Units(display).c_str());
      // The list would otherwise sort by the displayed date; the stored text is given only where
      // the two differ.
      if (display != text) extras.SetCellSortText(item_, columns_[j], row, Units(text).c_str());
    }
  }
}

// Takes an index and passes the host its column id; an index outside the columns, such as 5 of 3,
// turns sorting off with -1.
void ScriptListTable::ApplySortColumn(std::int32_t wanted) {
  const bool valid = wanted >= 0 && static_cast<std::size_t>(wanted) < columns_.size();
  Extras().SetSortColumn(item_, valid ? columns_[static_cast<std::size_t>(wanted)] : -1);
}

void ScriptListTable::Store(CAgg& into) {
  const ZDMScriptDialogSuite& extras = Extras();
  // The first call, without a buffer, gives the number of selected rows and the second fills in
  // their ids; a negative answer counts as none.
  std::vector<std::int32_t> selected(
      static_cast<std::size_t>(std::max(0, extras.GetSelectedRows(item_, nullptr, 0))));
  extras.GetSelectedRows(item_, selected.data(), static_cast<std::int32_t>(selected.size()));
  if (!table_) {
    // Without a selection the caller's value is left as it was.
    if (!selected.empty()) into = TextValue(rowData_[selected.front()]);
    return;
  }
  into = CAgg();
  into.ConvertTo(kAggStringDict);
  const std::int32_t sort = extras.GetSortColumn(item_);
  if (sort != -1) {
    const auto at = std::find(columns_.begin(), columns_.end(), sort);
    const std::int32_t index =
        at == columns_.end() ? -1 : static_cast<std::int32_t>(at - columns_.begin());
    into.EntryByName("nSortColumn").AsInt() = index;
    if (!sortKey_.empty()) {
      gHost.verdViewUI->SetPrefInt(kSortColumnSection, sortKey_.c_str(), index);
      gHost.verdViewUI->CommitPrefSection(kSortColumnSection);
    }
  }
  CAgg& items = into.EntryByName("vItems");
  // Makes the entry an array even when no row is selected, so vItems is present in either case.
  items.AsArray();
  for (const std::int32_t row : selected) items.AsArray().PushBack(TextValue(rowData_[row]));
}

ScriptListTable::~ScriptListTable() {
  // The list may be gone with its view already; a destructor must not raise.
  Guarded(0, WarnOnError("let go of a script list's row procedure", ""), [&] {
    // Asks for the suite directly, because Extras raises an error when it is lacking.
    if (const ZDMScriptDialogSuite* suite = GetZDMScriptDialogSuite();
        suite != nullptr && suite->size >= sizeof(ZDMScriptDialogSuite))
      suite->SetRowActivateProc(item_, nullptr, nullptr);
    return 0;
  });
}

CAgg ScriptListTable::ActivateEvent(std::int32_t row) {
  CAgg event;
  event.ConvertTo(kAggStringDict);
  if (const auto data = rowData_.find(row); data != rowData_.end())
    event.EntryByName("cRowData") = TextValue(data->second);
  const auto index = rowIndex_.find(row);
  // Load selects this position again after a reload; an id that is not known counts as position 0.
  selectedIndex_ = index == rowIndex_.end() ? 0 : index->second;
  event.EntryByName("cClickType") = TextValue("doubleClick");
  return event;
}

void ScriptListTable::Activated(ZDMItem, std::int32_t row, void* data) {
  // The host's double-click has no caller; the script's own failures are on its console.
  Guarded(0, WarnOnError("open a row of a script list", ""), [&] {
    auto* table = static_cast<ScriptListTable*>(data);
    // Built before the handler is tested, so the row is remembered even when nobody listens.
    CAgg event = table->ActivateEvent(row);
    if (table->onActivate_) table->onActivate_(event);
    return 0;
  });
}

CAgg ScriptListTable::RowEvent() {
  const ZDMScriptDialogSuite& extras = Extras();
  std::int32_t row = -1;
  // There is room for one id, so with several rows selected the event tells of one. A deselection
  // leaves selectedIndex_ alone, and the next load selects the earlier row again.
  const bool any = extras.GetSelectedRows(item_, &row, 1) > 0;
  CAgg event;
  event.ConvertTo(kAggStringDict);
  if (any) {
    if (const auto data = rowData_.find(row); data != rowData_.end())
      event.EntryByName("cRowData") = TextValue(data->second);
    const auto index = rowIndex_.find(row);
    selectedIndex_ = index == rowIndex_.end() ? 0 : index->second;
  }
  event.EntryByName("cClickType") = TextValue(any ? "select" : "deselect");
  return event;
}

}  // namespace vidadi
