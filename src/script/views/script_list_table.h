#pragma once
// ScriptListTable: a column list of a script-built view in table mode, loaded
// from {vHeadings, vItems, bHideFirst, nSortColumn, cSortColumnKey,
// nSelectedRow}, or in simple mode from an array of rows of texts. Each
// row's first cell is its data, which row events and "store" hand back.
// Headings are made by the first load only; the user's sort column and the
// selected row survive later loads, and a table with a sort key keeps the
// column in the preferences ("FormsTrackerSortColumns").
//
// Date columns show their dates as the viewer shows dates and sort by the
// stored text (year first, so in date order).
//
// Owned by its view; main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "verd_toolkit_suites.h"

namespace vidadi {

/// The most rows one load shows.
inline constexpr std::size_t kMaxListRows = 200000;
/// The preference section of the tables' sort columns.
inline constexpr const char* kSortColumnSection = "FormsTrackerSortColumns";

class ScriptListTable {
 public:
  /// Hears the rows the user double-clicks (or presses Enter on), with
  /// their event.
  using ActivateHandler = std::function<void(CAgg& event)>;

  ScriptListTable(ZDMItem item, ActivateHandler onActivate)
      : item_(item), onActivate_(std::move(onActivate)) {}
  ~ScriptListTable();
  ScriptListTable(const ScriptListTable&) = delete;
  ScriptListTable& operator=(const ScriptListTable&) = delete;

  /// Whether a load value is one of a table list's (headings or rows).
  static bool IsTableValue(CAgg& value);
  void Load(CAgg& value);
  /// {nSortColumn, vItems} in table mode; the first selected row's text in
  /// simple mode (nothing without a selection).
  void Store(CAgg& into);
  /// The event of the user's change: {cRowData, cClickType: "select" or
  /// "deselect"}; remembers the selected row.
  CAgg RowEvent();
  /// The event of a double-click on a row: {cRowData, cClickType:
  /// "doubleClick"}; remembers the row.
  CAgg ActivateEvent(std::int32_t row);

  std::size_t rowCount() const { return rows_.size(); }
  const std::vector<std::int32_t>& columns() const { return columns_; }

 private:
  void AddColumns(CAgg& headings, std::size_t from);
  void AddRows(CAgg& rows, std::size_t hide);
  void ApplySortColumn(std::int32_t wanted);
  std::string CellText(const std::string& text, std::size_t column);
  static void Activated(ZDMItem item, std::int32_t row, void* data);

  ZDMItem item_;
  ActivateHandler onActivate_;
  bool table_ = false;
  std::vector<std::int32_t> columns_;
  std::vector<bool> dateColumns_;
  std::vector<std::int32_t> rows_;  // row ids in load order
  std::map<std::int32_t, std::string> rowData_;
  std::map<std::int32_t, std::int32_t> rowIndex_;
  std::string sortKey_;
  std::int32_t selectedIndex_ = -1;
  bool loaded_ = false;
};

}  // namespace vidadi
