// "ZDM Script Dialog Suite" on the dialogs of layout text.
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <limits>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/html/html_page_view.h"
#include "host/widgets/scriptlayout/embedded_dialogs.h"
#include "host/widgets/scriptlayout/layout_registry.h"
#include "host/widgets/scriptlayout/script_dialog_suite_served.h"
#include "host/widgets/toolkit_dialog.h"
#include "host/widgets/toolkit_item.h"
#include "host/widgets/toolkit_suites_served.h"

namespace verdant::widgets {

// Declared outside the unnamed namespace on purpose: inside it, this would name a different
// function, local to this file and without a body.
void CopyOutText(const std::u16string& text, char16_t* buffer, std::int32_t size, const char* what);

namespace {

// A property of the table that holds the id for its next row. Until it is set it reads as 0, so
// the first row gets id 0.
constexpr const char* kRowIdProperty = "verdantRowId";
constexpr int kGradientSteps = 140;  // how far darker() and lighter() go
// With both sides held to this, a picture needs at most 4096 * 4096 * 4 = 67108864 bytes, and the
// row length width * 4 fits an int.
constexpr std::int32_t kMaxPictureSide = 4096;

ToolkitItem& I(ZDMItem item, const char* what) { return ToolkitItem::From(item, what); }

// Null gives an empty text, so titles and cells may be passed as null; any other text must end in
// a zero unit.
QString ToQ(const char16_t* text) { return text == nullptr ? QString() : QString::fromUtf16(text); }

// Reports a HostError by its return value, kErrGeneral, even for the bad parameter raised below; 0
// means the layout is kept. `text` is read by `length` and needs no terminator. `why` is written
// only on failure.
std::int32_t RegisterLayoutText(const char* name, const char* text, std::size_t length, char* why,
                                std::size_t whySize) {
  try {
    const StHostFrame frame;  // the reader's errors come here, not to the plug-in's frame
    if (name == nullptr || *name == '\0' || text == nullptr)
      RaiseError(kErrBadParameter, "RegisterLayoutText: no name or no text");
    layout::RegisterLayout(name, std::string(text, length));
    return 0;
  } catch (const HostError& error) {
    if (why != nullptr && whySize > 0) {
      const std::string said = error.detail().empty() ? error.what() : error.detail();
      // One byte is held back for the terminator: with whySize 16, a message of 40 bytes is cut to
      // 15. The test for whySize > 0 keeps the subtraction from wrapping round.
      const std::size_t count = std::min(said.size(), whySize - 1);
      std::memcpy(why, said.data(), count);
      why[count] = '\0';
    }
    return kErrGeneral;
  }
}

void EndModal(ZDMDialog handle, std::int32_t id) {
  ToolkitDialog& dialog = ToolkitDialog::From(handle, "EndModal");
  // Asked while it is being set up (a script's "initialize"), the run that
  // follows ends at once, as a button's end would have ended it.
  if (dialog.running())
    dialog.EndWith(id);
  else
    dialog.EndBeforeRun(id);
}

void SetItemLook(ZDMItem handle, std::int32_t look) {
  ToolkitItem& item = I(handle, "SetItemLook");
  QWidget* widget = item.widget();
  auto* label = qobject_cast<QLabel*>(widget);
  switch (look) {
    case kZDMLookWarning: {
      // The palette's own warning colours do not exist; a frame in the
      // tool-tip colours, which every theme keeps readable, sets it apart.
      widget->setAutoFillBackground(true);
      QPalette palette = widget->palette();
      palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
      palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
      widget->setPalette(palette);
      // Only labels get the wrapping, the frame and the sign; other widgets get the colours and
      // bold type. The sign becomes part of the label's text, so a text set later replaces it too.
      if (label != nullptr) {
        label->setWordWrap(true);
        label->setFrameShape(QFrame::StyledPanel);
        label->setMargin(6);
        label->setText(QString::fromUtf8("\u26A0 ") + label->text());
      }
      QFont font = widget->font();
      font.setBold(true);
      widget->setFont(font);
      break;
    }
    case kZDMLookLink: {
      widget->setCursor(Qt::PointingHandCursor);
      QPalette palette = widget->palette();
      palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
      widget->setPalette(palette);
      QFont font = widget->font();
      font.setUnderline(true);
      widget->setFont(font);
      break;
    }
    default:
      widget->unsetCursor();
      widget->setPalette(QPalette());
      break;
  }
}

// The theme's colours come from the palette handed in. An unknown code gives an invalid colour,
// which SetPaneBackground takes as a sign to leave the pane as it is.
QColor PaneColor(const QPalette& palette, std::int32_t code) {
  switch (code) {
    case kZDMPaneBlack:
      return Qt::black;
    case kZDMPaneWhite:
      return Qt::white;
    case kZDMPaneButton:
      return palette.color(QPalette::Button);
    case kZDMPaneToolTip:
      return palette.color(QPalette::ToolTipBase);
    case kZDMPaneDialog:
      return palette.color(QPalette::Window);
    case kZDMPaneWindow:
      return palette.color(QPalette::Base);
    default:
      return {};
  }
}

void SetPaneBackground(ZDMItem handle, std::int32_t color, std::int32_t direction,
                       std::int32_t gradient) {
  QWidget* widget = I(handle, "SetPaneBackground").widget();
  QPalette palette = widget->palette();
  const QColor base = PaneColor(palette, color);
  if (!base.isValid()) return;
  QBrush brush(base);
  // Direction 1 runs left to right and 2 top to bottom; `gradient` picks a pair of end colours
  // from the table, counted from 1. Direction 2 with gradient 3 goes from the base colour at the
  // top to the light one at the bottom. Other values of either keep the plain fill.
  if ((direction == 1 || direction == 2) && gradient >= 1 && gradient <= 5) {
    const QColor dark = base.darker(kGradientSteps);
    const QColor light = base.lighter(kGradientSteps);
    const QColor ends[][2] = {
        {dark, base}, {dark, light}, {base, light}, {base, dark}, {light, base}};
    QLinearGradient fill(0, 0, direction == 1 ? 1 : 0, direction == 2 ? 1 : 0);
    // In object mode the points are fractions of the painted area, so 0 to 1 spans the pane at any
    // size.
    fill.setCoordinateMode(QGradient::ObjectMode);
    fill.setColorAt(0, ends[gradient - 1][0]);
    fill.setColorAt(1, ends[gradient - 1][1]);
    brush = QBrush(fill);
  }
  palette.setBrush(QPalette::Window, brush);
  // Texts on it stay readable: light on a dark fill, dark on a light one.
  const QColor ink = base.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
  palette.setColor(QPalette::WindowText, ink);
  palette.setColor(QPalette::Text, ink);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
  // Its items keep off the edges of the fill.
  constexpr int kPanePadding = 6;
  // Margins that are already set are kept, so a second call adds no further padding.
  if (QLayout* box = widget->layout(); box != nullptr && box->contentsMargins().isNull())
    box->setContentsMargins(kPanePadding, kPanePadding, kPanePadding, kPanePadding);
}

void FitItemToText(ZDMItem handle) {
  QWidget* widget = I(handle, "FitItemToText").widget();
  // The least width only grows: at 120, a hint of 90 leaves it alone and one of 150 raises it to
  // 150.
  widget->setMinimumWidth(std::max(widget->minimumWidth(), widget->sizeHint().width()));
  widget->updateGeometry();
  if (QWidget* window = widget->window()) window->adjustSize();
}

void SetMaxTextLength(ZDMItem handle, std::int32_t count) {
  QWidget* widget = I(handle, "SetMaxTextLength").widget();
  // Zero or less lifts the limit. A limit shorter than the text already in the field cuts that
  // text at once.
  if (auto* edit = qobject_cast<QLineEdit*>(widget))
    edit->setMaxLength(count <= 0 ? std::numeric_limits<int>::max() : count);
  // A text of several lines keeps what it is given; the plug-in cuts its
  // values itself.
}

void SetItemPixels(ZDMItem handle, const void* pixels, std::size_t byteCount, std::int32_t width,
                   std::int32_t height) {
  auto* label = qobject_cast<QLabel*>(I(handle, "SetItemPixels").widget());
  if (label == nullptr) RaiseError(kErrBadParameter, "SetItemPixels: the item is no picture");
  // An empty size takes the picture away; this comes before `pixels` is looked at, which may then
  // be null.
  if (width <= 0 || height <= 0) {
    label->setPixmap({});
    return;
  }
  if (width > kMaxPictureSide || height > kMaxPictureSide)
    RaiseError(kErrBadParameter, "SetItemPixels: a picture of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " is too large");
  // Four bytes a pixel and no padding between rows: 32 x 16 needs 2048 bytes.
  const std::size_t needed = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  if (pixels == nullptr || byteCount < needed)
    RaiseError(kErrBadParameter, "SetItemPixels: " + std::to_string(byteCount) +
                                     " bytes for a picture that needs " + std::to_string(needed));
  // QImage only wraps the caller's memory here. The copy() below gives the picture its own bytes,
  // so the buffer may be freed once the call returns.
  const QImage image(static_cast<const uchar*>(pixels), width, height, width * 4,
                     QImage::Format_RGBA8888);
  label->setPixmap(QPixmap::fromImage(image.copy()));
}

QTreeWidget& Table(ZDMItem handle, const char* what) {
  ToolkitItem& item = I(handle, what);
  auto* table = qobject_cast<QTreeWidget*>(item.widget());
  // Both tests are needed: the cast gives the type to return, and the kind rules out a tree widget
  // that is not a column list.
  if (table == nullptr || item.kind() != ItemKind::kColumnList)
    RaiseError(kErrBadParameter, std::string(what) + ": the item is no column list");
  return *table;
}

// Rows are found by the id in their first column's user data and not by position, since sorting
// moves them. An unknown id raises an error, so callers use the result without a null test.
QTreeWidgetItem* RowWithId(QTreeWidget& table, std::int32_t id, const char* what) {
  // Rows are filled as they are added: the newest is looked at first.
  if (const int count = table.topLevelItemCount(); count > 0)
    if (QTreeWidgetItem* last = table.topLevelItem(count - 1);
        last->data(0, Qt::UserRole).toInt() == id)
      return last;
  for (int i = 0; i < table.topLevelItemCount(); ++i)
    if (table.topLevelItem(i)->data(0, Qt::UserRole).toInt() == id) return table.topLevelItem(i);
  RaiseError(kErrBadIndex, std::string(what) + ": no row " + std::to_string(id));
}

void CheckColumn(QTreeWidget& table, std::int32_t column, const char* what) {
  if (column < 0 || column >= table.columnCount())
    RaiseError(kErrBadIndex, std::string(what) + ": no column " + std::to_string(column));
}

std::int32_t InsertColumn(ZDMItem handle, const char16_t* title, std::int32_t width) {
  QTreeWidget& table = Table(handle, "InsertColumn");
  const int column = table.columnCount();
  table.setColumnCount(column + 1);
  QTreeWidgetItem* header = table.headerItem();
  header->setText(column, ToQ(title));
  const int least = table.fontMetrics().horizontalAdvance(ToQ(title)) + 16;
  // The column is at least as wide as its title: if that measures 60, `least` is 76 and a width of
  // 50 becomes 76. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp does not allow.
  table.setColumnWidth(column, std::clamp(width, least, std::max(least, table.maximumWidth())));
  return column;
}

/// Rows whose texts a column's width takes into account.
constexpr int kRowsMeasured = 50;
/// What a cell needs beside its text: its margins and the grid.
constexpr int kCellPadding = 16;
/// A list's frame and vertical scroll bar, before it is shown.
constexpr int kListFrame = 24;

/// The role of a cell's own sort text (SetCellSortText); cells without
/// one sort by the text they show.
constexpr int kSortTextRole = Qt::UserRole + 1;

/// A row of a column list that sorts by its cells' sort texts.
class SortedRow : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // The tree calls this when it sorts. By shown text "10 KB" comes before "9 KB"; with the sort
  // texts "0010" and "0009" the rows come in the order of their sizes.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
    return SortText(*this, column).compare(SortText(other, column), Qt::CaseInsensitive) < 0;
  }

 private:
  static QString SortText(const QTreeWidgetItem& row, int column) {
    const QVariant own = row.data(column, kSortTextRole);
    return own.isValid() ? own.toString() : row.text(column);
  }
};

/// A column grows to the texts of the list's first rows, so that a date or
/// a name is not cut, as far as the other columns leave room: the last one
/// keeps its heading's width and no scroll bar is needed.
void WidenForFirstRows(QTreeWidget& table, int column, const QString& text) {
  const int last = table.columnCount() - 1;
  // What counts is how many rows the list has now, not which row is being filled: from 51 rows on
  // no column grows, even for a text in the first row. The last column is never widened here.
  if (column >= last || table.topLevelItemCount() > kRowsMeasured) return;
  const QFontMetrics metrics = table.fontMetrics();
  const int needed = metrics.horizontalAdvance(text) + kCellPadding;
  if (needed <= table.columnWidth(column)) return;
  // Before the list is shown its viewport has no settled width, so the least width less the frame
  // stands in for it.
  const int listWidth =
      table.isVisible() ? table.viewport()->width() : table.minimumWidth() - kListFrame;
  const int lastWidth = metrics.horizontalAdvance(table.headerItem()->text(last)) + kCellPadding;
  int others = lastWidth;
  for (int c = 0; c < last; ++c)
    if (c != column) others += table.columnWidth(c);
  const int room = listWidth - others;
  if (room <= table.columnWidth(column)) return;
  // Take a list 240 wide with columns of 80, 60 and 100, whose last heading needs 56. A text in
  // the first column that needs 120 finds room for 240 - 60 - 56 = 124, so the column gets 120.
  // The last one drops to 124 - 120 + 56 = 60, and the sum is 240 again. With less room than
  // needed, the column takes the room and the last one keeps its 56.
  table.setColumnWidth(column, std::min(needed, room));
  // The last column, which stretches, gives up what this one took.
  table.setColumnWidth(
      last, std::min(table.columnWidth(last), std::max(lastWidth, room - needed + lastWidth)));
}

std::int32_t AddRow(ZDMItem handle) {
  QTreeWidget& table = Table(handle, "AddRow");
  // ClearRows leaves this counter alone: after rows 0 to 2 and a clear, the next id is 3, so an id
  // kept from before does not find a new row.
  const int next = table.property(kRowIdProperty).toInt();
  table.setProperty(kRowIdProperty, next + 1);
  // The constructor puts the row into the table, which then owns it and deletes it.
  auto* row = new SortedRow(&table);
  row->setData(0, Qt::UserRole, next);
  return next;
}

// Designated initialisers must follow the order of the struct's fields. The lambdas capture
// nothing, which is what lets them turn into plain function pointers.
const ZDMScriptDialogSuite kSuite = {
    .size = sizeof(ZDMScriptDialogSuite),
    .RegisterLayoutText = &RegisterLayoutText,
    .EndModal = &EndModal,
    .SetDefaultItem =
        [](ZDMDialog d, ZDMItem item) {
          // A null item goes on to the dialog as null and is not looked up as a handle.
          ToolkitDialog::From(d, "SetDefaultItem")
              .SetDefaultItem(item == nullptr ? nullptr : &I(item, "SetDefaultItem"));
        },
    .SetCancelItem =
        [](ZDMDialog d, ZDMItem item) {
          ToolkitDialog::From(d, "SetCancelItem")
              .SetCancelItem(item == nullptr ? nullptr : &I(item, "SetCancelItem"));
        },
    .FocusItem =
        [](ZDMItem item) { I(item, "FocusItem").widget()->setFocus(Qt::OtherFocusReason); },
    .SetItemLook = &SetItemLook,
    .SetPaneBackground = &SetPaneBackground,
    .FitItemToText = &FitItemToText,
    .SetMaxTextLength = &SetMaxTextLength,
    .SetItemPixels = &SetItemPixels,
    .ClearRows =
        [](ZDMItem item) {
          QTreeWidget& table = Table(item, "ClearRows");
          // Keeps the table from sending signals while it is emptied, so slots connected to it do
          // not run for rows that are going away. Columns and headings stay.
          const QSignalBlocker quiet(&table);
          table.clear();
        },
    .InsertColumn = &InsertColumn,
    .AddRow = &AddRow,
    .SetCell =
        [](ZDMItem item, std::int32_t column, std::int32_t row, const char16_t* text) {
          QTreeWidget& table = Table(item, "SetCell");
          CheckColumn(table, column, "SetCell");
          const QString shown = ToQ(text);
          RowWithId(table, row, "SetCell")->setText(column, shown);
          WidenForFirstRows(table, column, shown);
        },
    .GetCell =
        [](ZDMItem item, std::int32_t column, std::int32_t row, char16_t* buffer,
           std::int32_t size) {
          QTreeWidget& table = Table(item, "GetCell");
          CheckColumn(table, column, "GetCell");
          const std::u16string text =
              RowWithId(table, row, "GetCell")->text(column).toStdU16String();
          if (buffer != nullptr && size > 0) CopyOutText(text, buffer, size, "GetCell");
          // The whole length in UTF-16 units, whether or not a buffer was given; a call with a
          // null buffer just asks for it. A character outside the basic plane counts as two.
          return static_cast<std::int32_t>(text.size());
        },
    .IsRowSelected =
        [](ZDMItem item, std::int32_t row) {
          QTreeWidget& table = Table(item, "IsRowSelected");
          return RowWithId(table, row, "IsRowSelected")->isSelected();
        },
    .InsertEntryChild =
        [](ZDMEntry parent, std::int32_t index) {
          const FoundEntry found = FindEntry(parent, "InsertEntryChild");
          // The child is made through the item that holds the parent entry, which is why FindEntry
          // hands back both.
          return EntryHandle(found.item.InsertChild(found.entry, index));
        },
    .CountEntryChildren =
        [](ZDMEntry parent) {
          return static_cast<std::int32_t>(
              FindEntry(parent, "CountEntryChildren").entry.children.size());
        },
    .EntryChild =
        [](ZDMEntry parent, std::int32_t index) {
          auto& children = FindEntry(parent, "EntryChild").entry.children;
          // An index out of range gives an empty handle and no error, unlike an unknown row id.
          // The negative case is tested before the cast to size_t, which would make it huge.
          return index < 0 || index >= static_cast<std::int32_t>(children.size())
                     ? ZDMEntry{}
                     : EntryHandle(children[static_cast<std::size_t>(index)].get());
        },
    .IsEntrySelected =
        [](ZDMEntry entry) {
          const FoundEntry found = FindEntry(entry, "IsEntrySelected");
          return found.item.IsEntrySelected(found.entry);
        },
    .SetEntryChecked =
        [](ZDMEntry entry, bool checked) {
          const FoundEntry found = FindEntry(entry, "SetEntryChecked");
          found.item.SetEntryChecked(found.entry, checked);
        },
    .IsEntryChecked =
        [](ZDMEntry entry) {
          const FoundEntry found = FindEntry(entry, "IsEntryChecked");
          return found.item.IsEntryChecked(found.entry);
        },
    .NewDialogInView = &NewDialogInView,
    .SetSortColumn = &SetColumnListSortColumn,
    .GetSortColumn = &GetColumnListSortColumn,
    .GetSelectedRows = &GetColumnListSelectedRows,
    .SelectRow = &SelectColumnListRow,
    .SetCellSortText =
        [](ZDMItem item, std::int32_t column, std::int32_t row, const char16_t* text) {
          QTreeWidget& table = Table(item, "SetCellSortText");
          CheckColumn(table, column, "SetCellSortText");
          // Null stores an invalid value, so the cell sorts by its shown text again. An empty text
          // is a valid value and sorts as empty.
          RowWithId(table, row, "SetCellSortText")
              ->setData(column, kSortTextRole, text == nullptr ? QVariant() : QVariant(ToQ(text)));
        },
    .SetRowActivateProc =
        [](ZDMItem handle, ZDMRowActivateProc proc, void* data) {
          // Called for its check alone: it raises an error for an item that is no column list,
          // before anything is stored.
          Table(handle, "SetRowActivateProc");
          ToolkitItem& item = I(handle, "SetRowActivateProc");
          item.rowActivateProc = proc;
          // Kept as a bare pointer, so the caller's data must live for as long as the callback may
          // be called with it.
          item.rowActivateData = data;
        },
    .SetHTMLLinkProc =
        [](ZDMItem handle, ZDMLinkProc proc, void* data) {
          auto* page = dynamic_cast<HTMLPageView*>(I(handle, "SetHTMLLinkProc").widget());
          // An item of another kind raises an error here and is not passed over in silence, as
          // SetMaxTextLength does.
          if (page == nullptr) RaiseError(kErrBadParameter, "SetHTMLLinkProc: not an HTML item");
          page->SetNavigation(proc, data);
        },
};

}  // namespace

// The table is a constant of static storage, so the reference stays valid while the program runs.
const ZDMScriptDialogSuite& ScriptDialogSuite() { return kSuite; }

}  // namespace verdant::widgets
