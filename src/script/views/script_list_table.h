#pragma once
// ScriptListTable: a column list of a script-built view in table mode, loaded
// from {vHeadings, vItems, bHideFirst, nSortColumn, cSortColumnKey,
// nSelectedRow}, or in simple mode from an array of rows of texts. Each
// row's first cell is its data, which row events and "store" hand back.
// Headings are made by the first load only; the user's sort column and the
// selected row survive later loads, and a table with a sort key keeps the
// column in the preferences ("FormsTrackerSortColumns").
//
// Owned by its view; main thread only.

#include <cstdint>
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
  explicit ScriptListTable(ZDMItem item) : item_(item) {}

  /// Whether a load value is one of a table list's (headings or rows).
  static bool IsTableValue(CAgg& value);
  void Load(CAgg& value);
  /// {nSortColumn, vItems} in table mode; the first selected row's text in
  /// simple mode (nothing without a selection).
  void Store(CAgg& into);
  /// The event of the user's change: {cRowData, cClickType: "select" or
  /// "deselect"}; remembers the selected row.
  CAgg RowEvent();

  std::size_t rowCount() const { return rows_.size(); }
  const std::vector<std::int32_t>& columns() const { return columns_; }

 private:
  void AddColumns(CAgg& headings, std::size_t from);
  void AddRows(CAgg& rows, std::size_t hide);
  void ApplySortColumn(std::int32_t wanted);
  std::string CellText(CAgg& cell, std::size_t column);

  ZDMItem item_;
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
