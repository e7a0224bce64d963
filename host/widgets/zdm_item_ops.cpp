// "ZDM Item Suite", "ZDM Notifier Suite", "ZDM List Suite" and "ZDM Entry
// Suite" on ToolkitItem. A list handle is its item; an entry handle is the
// entry, which knows its item.
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/toolkit_dialog.h"
#include "host/widgets/toolkit_item.h"
#include "host/widgets/toolkit_suites_served.h"

namespace verdant::widgets {

// Declared by hand, not through a header, so it must keep matching the definition in
// zdm_dialog_ops.cpp; a changed parameter type there would show only when linking.
void CopyOutText(const std::u16string& text, char16_t* buffer, std::int32_t size, const char* what);

namespace {

// Turns a handle into its item; `what` names the suite call in the error for a bad handle.
ToolkitItem& I(ZDMItem item, const char* what) { return ToolkitItem::From(item, what); }

// Checks the handle as an item first, since isList can be asked only of a real item, then refuses
// items that hold no entries.
ToolkitItem& L(ZDMList list, const char* what) {
  ToolkitItem& item = ToolkitItem::From(reinterpret_cast<ZDMItem>(list), what);
  if (!item.isList()) RaiseError(kErrBadParameter, std::string(what) + ": not a list");
  return item;
}

ZDMEntry EntryAt(ToolkitItem& item, std::int32_t index) {
  // An index outside the list gives null, not an error, so a caller can walk from 0 until null.
  // With 3 entries, 0 to 2 are found, and 3 and -1 give null.
  if (index < 0 || index >= static_cast<std::int32_t>(item.entries().size())) return nullptr;
  return EntryHandle(item.entries()[static_cast<std::size_t>(index)].get());
}

}  // namespace

// Resolves an entry handle to its item, the entry and its present index. The result holds
// references, so use it at once: they do not outlast the entry or its item. The icon suite calls
// this too, which is why it stands outside the unnamed namespace.
FoundEntry FindEntry(ZDMEntry handle, const char* what) {
  auto* entry = reinterpret_cast<ListEntry*>(handle);
  // Asked before the entry is touched, because the handle of a removed entry points at freed
  // memory and reading `owner` from it would be undefined.
  if (!ListEntry::IsLive(entry))
    RaiseError(kErrBadParameter, std::string(what) + ": not a live list entry");
  ToolkitItem& item = *entry->owner;
  // Looked up on each call, not kept in the entry, since inserting or removing entries shifts
  // those after them.
  const std::int32_t index = item.IndexOf(entry);
  // An entry that its own item does not list is refused like a dead one, so callers get no
  // negative index.
  if (index < 0) RaiseError(kErrBadParameter, std::string(what) + ": not a live list entry");
  return {item, *entry, index};
}

namespace {

// A short name for FindEntry, used throughout the entry suite.
FoundEntry E(ZDMEntry handle, const char* what) { return FindEntry(handle, what); }

// The right and bottom edges of a ZDMRect are exclusive and those of a QRect built from corners
// inclusive, hence the minus one: top 5 and bottom 25 give a height of 20. The error names
// SetBoundsRect because that is its only caller.
QRect Frame(const ZDMRect* rect) {
  if (rect == nullptr) RaiseError(kErrBadParameter, "SetBoundsRect: no rectangle");
  return QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
}

// Null counts as empty text, so passing null to either SetText clears it. Other text is copied up
// to its closing zero, and the caller's buffer is not kept.
std::u16string TextOf(const char16_t* text) {
  return text == nullptr ? std::u16string{} : std::u16string(text);
}

const ZDMItemSuite kItemSuite = {
    .size = sizeof(ZDMItemSuite),
    .Destroy =
        [](ZDMItem item) {
          ToolkitItem& found = I(item, "Destroy");
          // An item already dying is left alone, so that a Destroy made in the course of its
          // destruction does not delete the widget a second time.
          if (!found.dying()) delete found.widget();
        },
    .SetNotifyProc = [](ZDMItem item,
                        ZDMItemNotifyProc proc) { I(item, "SetNotifyProc").notifyProc = proc; },
    .DefaultNotify =
        [](ZDMItem item, ZDMNotifier notifier) {
          ToolkitItem& found = I(item, "DefaultNotify");
          // Only the type is taken from the notifier. The item acted on is the one passed in,
          // whichever item the notifier names.
          found.DefaultNotify(ToolkitNotifier::FromHandle(notifier, "DefaultNotify").type);
        },
    .SetDestroyProc = [](ZDMItem item,
                         ZDMItemDestroyProc proc) { I(item, "SetDestroyProc").destroyProc = proc; },
    .SetUserData = [](ZDMItem item, void* data) { I(item, "SetUserData").userData = data; },
    .GetUserData = [](ZDMItem item) { return I(item, "GetUserData").userData; },
    .GetID = [](ZDMItem item) { return I(item, "GetID").number(); },
    .GetCode = [](ZDMItem item) { return I(item, "GetCode").code(); },
    .GetDialog =
        [](ZDMItem item) {
          // An item may have no dialog, which gives a null handle.
          ToolkitDialog* dialog = I(item, "GetDialog").dialog();
          return dialog == nullptr ? ZDMDialog{} : dialog->handle();
        },
    .GetList =
        [](ZDMItem item) {
          ToolkitItem& found = I(item, "GetList");
          // The list handle is the same pointer under another type, which L turns back. Other
          // items give null, so this also serves to ask whether an item is a list.
          return found.isList() ? reinterpret_cast<ZDMList>(item) : ZDMList{};
        },
    .GetTypeName = [](ZDMItem item) { return I(item, "GetTypeName").typeName(); },
    .GetStyle = [](ZDMItem item) { return I(item, "GetStyle").style(); },
    .Show = [](ZDMItem item, bool visible) { I(item, "Show").widget()->setVisible(visible); },
    .IsVisible = [](ZDMItem item) { return !I(item, "IsVisible").widget()->isHidden(); },
    .SetEnabled = [](ZDMItem item,
                     bool enabled) { I(item, "SetEnabled").widget()->setEnabled(enabled); },
    .SetBoundsRect =
        [](ZDMItem item, const ZDMRect* rect) {
          // The rectangle is in the coordinates of the widget's parent, not of the screen.
          I(item, "SetBoundsRect").widget()->setGeometry(Frame(rect));
        },
    .GetBoundsRect =
        [](ZDMItem item, ZDMRect* out) {
          // Read before `out` is checked, so a bad item is reported ahead of a missing rectangle.
          // Top plus height gives the exclusive bottom edge that Frame expects back.
          const QRect frame = I(item, "GetBoundsRect").widget()->geometry();
          if (out == nullptr)
            RaiseError(kErrBadParameter, "GetBoundsRect: no place for the rectangle");
          *out = {static_cast<std::int16_t>(frame.top()), static_cast<std::int16_t>(frame.left()),
                  static_cast<std::int16_t>(frame.top() + frame.height()),
                  static_cast<std::int16_t>(frame.left() + frame.width())};
        },
    .SetText = [](ZDMItem item, const char16_t* text) { I(item, "SetText").SetText(TextOf(text)); },
    .GetText =
        [](ZDMItem item, char16_t* buffer, std::int32_t size) {
          CopyOutText(I(item, "GetText").Text(), buffer, size, "GetText");
        },
    .GetTextLength =
        [](ZDMItem item) {
          // Counts UTF-16 units without the closing zero: for a length of 6, GetText needs a
          // buffer of 7 to return the whole text.
          return static_cast<std::int32_t>(I(item, "GetTextLength").Text().size());
        },
    .SetIntValue = [](ZDMItem item, std::int32_t value) { I(item, "SetIntValue").SetValue(value); },
    .GetIntValue =
        [](ZDMItem item) { return static_cast<std::int32_t>(I(item, "GetIntValue").Value()); },
    .SetFloatValue = [](ZDMItem item, double value) { I(item, "SetFloatValue").SetValue(value); },
    .GetFloatValue = [](ZDMItem item) { return I(item, "GetFloatValue").Value(); },
    .SetNumericRange =
        [](ZDMItem item, double minimum, double maximum) {
          I(item, "SetNumericRange").SetNumericRange(minimum, maximum);
        },
};

const ZDMNotifierSuite kNotifierSuite = {
    .size = sizeof(ZDMNotifierSuite),
    .GetItem =
        [](ZDMNotifier notifier) {
          // A notifier need not concern an item; then the handle is null.
          ToolkitItem* item = ToolkitNotifier::FromHandle(notifier, "GetItem").item;
          return item == nullptr ? ZDMItem{} : item->zdm();
        },
    .IsNotifierType =
        [](ZDMNotifier notifier, const char* type) {
          const ToolkitNotifier& told = ToolkitNotifier::FromHandle(notifier, "IsNotifierType");
          // Checked before the comparison, which would read through the null pointer.
          if (type == nullptr) RaiseError(kErrBadParameter, "IsNotifierType: no type");
          // Compares the characters, not the pointers, so a plug-in's own copy of the type's name
          // matches. Case counts.
          return std::string_view(told.type) == type;
        },
};

// List calls go through L, so an item of another kind raises, even where a bad index would only
// give null.
const ZDMListSuite kListSuite = {
    .size = sizeof(ZDMListSuite),
    .GetItem = [](ZDMList list) { return L(list, "GetItem").zdm(); },
    .InsertEntry =
        [](ZDMList list, std::int32_t index) {
          // The handle returned is the entry's own address, which FindEntry checks and turns back.
          return EntryHandle(L(list, "InsertEntry").InsertEntry(index));
        },
    .RemoveEntry = [](ZDMList list,
                      std::int32_t index) { L(list, "RemoveEntry").RemoveEntry(index); },
    .IndexEntry = [](ZDMList list,
                     std::int32_t index) { return EntryAt(L(list, "IndexEntry"), index); },
    .GetActiveEntry =
        [](ZDMList list) { return EntryHandle(L(list, "GetActiveEntry").CurrentEntry()); },
    .IndexSelectedEntry =
        [](ZDMList list, std::int32_t n) {
          // `n` counts among the selected entries, not list positions: with two selected, 0 and 1
          // are found and 2 gives null. The selection is read anew on each call, so changing it
          // while walking shifts what `n` means.
          const auto selected = L(list, "IndexSelectedEntry").SelectedEntries();
          return n < 0 || n >= static_cast<std::int32_t>(selected.size())
                     ? ZDMEntry{}
                     : EntryHandle(selected[static_cast<std::size_t>(n)]);
        },
    .NumberOfEntries =
        [](ZDMList list) {
          // The upper bound for IndexEntry: an answer of 3 means indexes 0 to 2.
          return static_cast<std::int32_t>(L(list, "NumberOfEntries").entries().size());
        },
    .NumberOfSelectedEntries =
        [](ZDMList list) {
          return static_cast<std::int32_t>(
              L(list, "NumberOfSelectedEntries").SelectedEntries().size());
        },
};

// Entry calls go through E, so using an entry after its removal raises instead of reading freed
// memory.
const ZDMEntrySuite kEntrySuite = {
    .size = sizeof(ZDMEntrySuite),
    .GetIndex = [](ZDMEntry entry) { return E(entry, "GetIndex").index; },
    .GetList =
        [](ZDMEntry entry) { return reinterpret_cast<ZDMList>(E(entry, "GetList").item.zdm()); },
    .SetUserData = [](ZDMEntry entry,
                      void* data) { E(entry, "SetUserData").entry.userData = data; },
    .GetUserData = [](ZDMEntry entry) { return E(entry, "GetUserData").entry.userData; },
    .Select =
        [](ZDMEntry entry, bool selected) {
          const FoundEntry found = E(entry, "Select");
          found.item.SelectEntry(found.entry, selected);
          // The answer is true whenever the call returns; a bad entry raises and gives no answer.
          return true;
        },
    .Activate =
        [](ZDMEntry entry, bool active) {
          const FoundEntry found = E(entry, "Activate");
          // Activating is the same operation as selecting here, so Activate with false deselects
          // the entry.
          found.item.SelectEntry(found.entry, active);
          return true;
        },
    .SetSeparator =
        [](ZDMEntry entry, bool separator) {
          const FoundEntry found = E(entry, "SetSeparator");
          // Marking goes one way: false checks the handle and leaves the entry as it is, a
          // separator included.
          if (separator) found.item.MarkSeparator(found.entry);
        },
    .SetText =
        [](ZDMEntry entry, const char16_t* text) {
          const FoundEntry found = E(entry, "SetText");
          // Stored before ShowEntryText, which is handed the entry and not the text.
          found.entry.text = TextOf(text);
          found.item.ShowEntryText(found.entry);
        },
    .GetText =
        [](ZDMEntry entry, char16_t* buffer, std::int32_t size) {
          // Reads the text kept in the entry, the same one that SetText stores and GetTextLength
          // measures.
          CopyOutText(E(entry, "GetText").entry.text, buffer, size, "GetText");
        },
    .GetTextLength =
        [](ZDMEntry entry) {
          return static_cast<std::int32_t>(E(entry, "GetTextLength").entry.text.size());
        },
};

}  // namespace

// These hand out the constant tables above, which last as long as the program, so callers may keep
// the references.
const ZDMItemSuite& ItemSuite() { return kItemSuite; }
const ZDMNotifierSuite& NotifierSuite() { return kNotifierSuite; }
const ZDMListSuite& ListSuite() { return kListSuite; }
const ZDMEntrySuite& EntrySuite() { return kEntrySuite; }

}  // namespace verdant::widgets
