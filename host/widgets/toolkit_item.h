#pragma once
// One item of the dialog toolkits: a widget with its number, code and the
// plug-in's procedures. The same object answers as the item of both
// toolkits; it lives as a child of its widget and dies with it.

#include <QAbstractItemView>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "verd_script_dialog_suite.h"
#include "verd_toolkit_suites.h"

namespace verdant::widgets {

class ToolkitDialog;

/// The kinds of items a layout names.
enum class ItemKind {
  kText,
  kButton,
  kCheck,
  kEdit,
  kPopup,
  kEditPopup,
  kList,
  kGroup,
  kPicture,
  kField,   // a line of text that notifies once the user is done with it
  kSlider,  // a horizontal slider over whole numbers
  kRadio,   // one of the choices that share its parent group
  kTree,    // a list whose top-level entries hold child entries
  // Kinds of dialogs built from layout text (scriptlayout/).
  kLongText,    // an edit of several lines
  kProgress,    // a bar from 0 to 100
  kColumnList,  // rows of cells under titled columns
  kHTML,        // an HTML page that runs no script and reads nothing remote
};

/// One entry of a list item; in a two-level list a top-level entry owns
/// its children.
struct ListEntry {
  ListEntry();
  ~ListEntry();
  ListEntry(const ListEntry&) = delete;
  ListEntry& operator=(const ListEntry&) = delete;
  /// True while the entry lives in a list.
  static bool IsLive(const ListEntry* entry);

  class ToolkitItem* owner = nullptr;
  std::u16string text;
  void* userData = nullptr;
  bool separator = false;
  bool markable = false;        // given a check state; shown once the list shows marks
  ListEntry* parent = nullptr;  // null for a top-level entry
  /// Where the entry last was among its siblings: finding it there first
  /// keeps work on long lists from growing with the square of their length.
  mutable std::int32_t placeHint = -1;
  std::vector<std::unique_ptr<ListEntry>> children;
};

class ToolkitItem : public QObject {
 public:
  ToolkitItem(QWidget* widget, ItemKind kind, std::int32_t number, std::int32_t code,
              ToolkitDialog* dialog);
  ~ToolkitItem() override;

  /// The live item of a handle; raises kErrBadParameter naming `what`.
  static ToolkitItem& From(ZDMItem item, const char* what);
  static ToolkitItem& From(QITItem item, const char* what);
  /// The item a widget carries, or null.
  static ToolkitItem* Of(const QWidget* widget);

  ZDMItem zdm() { return reinterpret_cast<ZDMItem>(this); }
  QITItem qit() { return reinterpret_cast<QITItem>(this); }

  QWidget* widget() const { return widget_; }
  ItemKind kind() const { return kind_; }
  std::int32_t number() const { return number_; }
  std::int32_t code() const { return code_; }
  ToolkitDialog* dialog() const { return dialog_; }
  void LeaveDialog() { dialog_ = nullptr; }
  void JoinDialog(ToolkitDialog* dialog) { dialog_ = dialog; }
  const char* typeName() const;
  /// A more precise type name than the kind's (a static string), or null.
  void SetTypeName(const char* name) { typeName_ = name; }
  void SetDeepTree() { deepTree_ = true; }
  bool isList() const;
  std::int32_t style() const { return style_; }
  void SetStyle(std::int32_t style);

  ZDMItemNotifyProc notifyProc = nullptr;
  ZDMItemDestroyProc destroyProc = nullptr;
  void* userData = nullptr;
  /// Column lists: a row the user double-clicked (or pressed Enter on).
  ZDMRowActivateProc rowActivateProc = nullptr;
  void* rowActivateData = nullptr;

  std::u16string Text() const;
  void SetText(const std::u16string& text);
  double Value() const;
  void SetValue(double value);
  void SetNumericRange(double minimum, double maximum);

  // Lists. Entries keep their addresses while they live. Indexes are of
  // top-level entries; the entry forms reach children of a two-level list.
  std::vector<std::unique_ptr<ListEntry>>& entries() { return entries_; }
  ListEntry* InsertEntry(std::int32_t index);
  void RemoveEntry(std::int32_t index);
  /// The place of an entry among its siblings, or -1.
  std::int32_t IndexOf(const ListEntry* entry) const;
  /// The current entry of a pop-up, the first selected one of a list box.
  std::int32_t CurrentIndex() const;
  std::vector<std::int32_t> SelectedIndexes() const;
  void SelectIndex(std::int32_t index, bool selected);
  void SetEntryText(std::int32_t index);
  void SetEntrySeparator(std::int32_t index);
  /// Entries of either level, in the order shown.
  std::vector<ListEntry*> SelectedEntries() const;
  ListEntry* CurrentEntry() const;
  /// Whether one entry is selected (a pop-up's: current), at any depth.
  bool IsEntrySelected(const ListEntry& entry) const;
  void SelectEntry(ListEntry& entry, bool selected);
  void ShowEntryText(ListEntry& entry);
  void MarkSeparator(ListEntry& entry);
  /// A picture before the entry's text (a null icon: none).
  void SetEntryIcon(ListEntry& entry, const QIcon& icon);
  /// Check marks of list boxes and two-level lists (a pop-up raises).
  void SetEntryChecked(ListEntry& entry, bool checked);
  bool IsEntryChecked(const ListEntry& entry) const;

  // Two-level lists (kErrBadParameter for other items or a child parent).
  ListEntry* InsertChild(ListEntry& parent, std::int32_t index);
  void RemoveChild(ListEntry& parent, std::int32_t index);
  void SetExpanded(ListEntry& entry, bool expanded);
  bool IsExpanded(const ListEntry& entry) const;

  /// The user changed the item: its notify procedure or the default runs.
  void UserChanged();
  /// The arrow keys moved the current row of a list (onRow: onto a row).
  void KeyedMove(const QAbstractItemView& view, bool onRow);
  /// What happens to a notification nobody overrides: in a dialog that
  /// hears its items, the dialog's notify procedure gets it; else EndIfEnding.
  void DefaultNotify(const char* type);
  /// A user change of an OK or Cancel button ends its running dialog.
  void EndIfEnding(const char* type);

  /// Set while the item is being destroyed: its procedures are gone.
  bool dying() const { return dying_; }

 private:
  void Connect();
  void ClampNumeric();

  QWidget* widget_;
  ItemKind kind_;
  std::int32_t number_;
  std::int32_t code_;
  ToolkitDialog* dialog_;
  std::int32_t style_ = 0;
  std::vector<std::unique_ptr<ListEntry>> entries_;
  bool numeric_ = false;
  double minimum_ = 0;
  double maximum_ = 0;
  bool dying_ = false;
  const char* typeName_ = nullptr;
  bool deepTree_ = false;
  bool showsChecks_ = false;  // from the first ticked entry until the list is emptied
};

/// A notification being handed to the plug-in, alive during the call.
struct ToolkitNotifier {
  ToolkitNotifier(ToolkitItem* notifying, const char* notifierType);
  ~ToolkitNotifier();
  ToolkitNotifier(const ToolkitNotifier&) = delete;
  ToolkitNotifier& operator=(const ToolkitNotifier&) = delete;

  /// The notifier behind a handle; raises kErrBadParameter naming `what`
  /// for a null one or one whose notification is over.
  static ToolkitNotifier& FromHandle(ZDMNotifier handle, const char* what);
  ZDMNotifier handle() { return reinterpret_cast<ZDMNotifier>(this); }

  ToolkitItem* item;
  const char* type;
};

}  // namespace verdant::widgets
