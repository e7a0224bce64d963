/*
 * Turns method calls on thin handle wrappers into calls on the host's suite tables. Nearly every
 * method has the same shape: get the suite, check it and the handle, then call, or else answer a
 * neutral value. With does this for calls that return something, Do for those that don't, and
 * ReadText adds the two-step read of text. The wrappers are const and keep no copy of the host's
 * data, so each getter asks the host again. Callers can't tell a neutral answer from a real one of
 * the same value, and must test the wrapper if that matters.
 */
#include "ui/toolkit/zdm_handles.h"

namespace vidadi {

namespace {

// Calls a suite operation when the suite and the handle are there; else
// answers the fallback.
template <typename Suite, typename Handle, typename Call, typename Result>
Result With(const Suite* suite, Handle handle, Result fallback, Call&& call) {
  // Result is taken from the fallback as well as named by it, which is why callers write
  // std::int32_t{0} or IZDMItem{} to fix the return type. The call receives a reference, so its
  // body needs no null test.
  if (suite == nullptr || handle == nullptr) return fallback;
  return call(*suite);
}

template <typename Suite, typename Handle, typename Call>
void Do(const Suite* suite, Handle handle, Call&& call) {
  // A setter on an empty wrapper ends here silently; nothing tells the caller that the value was
  // not stored.
  if (suite != nullptr && handle != nullptr) call(*suite);
}

template <typename Length, typename Read>
std::u16string ReadText(Length&& length, Read&& read) {
  // The length is asked first to size the buffer. Zero or a negative answer gives an empty string
  // without a read.
  const std::int32_t count = length();
  if (count <= 0) return {};
  // One unit more than the length leaves room for the terminator: for a count of 5 the buffer has
  // 6 units, and 6 is the size passed to `read`.
  std::u16string text(static_cast<std::size_t>(count) + 1, u'\0');
  read(text.data(), count + 1);
  // Cuts at the first null, dropping the spare unit and anything the host left unfilled. If 5 was
  // announced but "abc" written, the result has length 3. The zero fill guarantees a null after a
  // shorter text even if the host writes none.
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return text;
}

}  // namespace

// ---- dialogs
IZDMItem IZDMDialog::GetItem(std::int32_t number) const {
  // A null handle from the host is wrapped as well, so a missing item and a missing suite look the
  // same to the caller.
  return With(GetZDMDialogSuite(), handle_, IZDMItem{},
              [&](const ZDMDialogSuite& s) { return IZDMItem(s.GetItem(handle_, number)); });
}
IZDMItem IZDMDialog::GetNextItem(const IZDMItem& item) const {
  return With(GetZDMDialogSuite(), handle_, IZDMItem{}, [&](const ZDMDialogSuite& s) {
    // An empty item ends the walk without asking the host, so a loop over items may pass its last
    // result back in.
    return item ? IZDMItem(s.GetNextItem(handle_, item.handle())) : IZDMItem{};
  });
}
IZDMItem IZDMDialog::ItemByCode(std::int32_t code) const {
  return With(GetZDMDialogSuite(), handle_, IZDMItem{},
              [&](const ZDMDialogSuite& s) { return IZDMItem(s.GetItemByCode(handle_, code)); });
}
std::int32_t IZDMDialog::GetStyle() const {
  return With(GetZDMDialogSuite(), handle_, std::int32_t{0},
              [&](const ZDMDialogSuite& s) { return s.GetStyle(handle_); });
}
void IZDMDialog::Show(bool visible) const {
  Do(GetZDMDialogSuite(), handle_, [&](const ZDMDialogSuite& s) { s.Show(handle_, visible); });
}
ZDMRect IZDMDialog::GetBoundsRect() const {
  // Zeroed first, since Do may skip the call. A caller then gets all zeros, which
  // CVerdZDMDialog::Place reads as "no saved placement".
  ZDMRect rect{};
  Do(GetZDMDialogSuite(), handle_,
     [&](const ZDMDialogSuite& s) { s.GetBoundsRect(handle_, &rect); });
  return rect;
}
void IZDMDialog::SetBoundsRect(const ZDMRect& rect) const {
  Do(GetZDMDialogSuite(), handle_,
     [&](const ZDMDialogSuite& s) { s.SetBoundsRect(handle_, &rect); });
}
ZDMRect IZDMDialog::GetLocalRect() const {
  // CVerdZDMPrefsPanel::Build adds this right and bottom to the page's corner, so an all-zero
  // answer means a page without area.
  ZDMRect rect{};
  Do(GetZDMDialogSuite(), handle_,
     [&](const ZDMDialogSuite& s) { s.GetLocalRect(handle_, &rect); });
  return rect;
}
void IZDMDialog::Move(std::int16_t left, std::int16_t top) const {
  Do(GetZDMDialogSuite(), handle_, [&](const ZDMDialogSuite& s) { s.Move(handle_, left, top); });
}
void IZDMDialog::SetText(const std::u16string& text) const {
  // Passed as a null-terminated string, so text after an embedded null is not seen by the host.
  Do(GetZDMDialogSuite(), handle_,
     [&](const ZDMDialogSuite& s) { s.SetText(handle_, text.c_str()); });
}
std::u16string IZDMDialog::GetText() const {
  // Kept in a local because two calls, length and text, need the same suite; With covers a single
  // call.
  const ZDMDialogSuite* s = GetZDMDialogSuite();
  if (s == nullptr || handle_ == nullptr) return {};
  return ReadText([&] { return s->GetTextLength(handle_); },
                  [&](char16_t* buffer, std::int32_t size) { s->GetText(handle_, buffer, size); });
}

// ---- items
std::int32_t IZDMItem::GetID() const {
  return With(GetZDMItemSuite(), handle_, std::int32_t{0},
              [&](const ZDMItemSuite& s) { return s.GetID(handle_); });
}
std::int32_t IZDMItem::GetCode() const {
  return With(GetZDMItemSuite(), handle_, std::int32_t{0},
              [&](const ZDMItemSuite& s) { return s.GetCode(handle_); });
}
IZDMDialog IZDMItem::GetDialog() const {
  return With(GetZDMItemSuite(), handle_, IZDMDialog{},
              [&](const ZDMItemSuite& s) { return IZDMDialog(s.GetDialog(handle_)); });
}
IZDMList IZDMItem::GetList() const {
  // The list may be empty, yet its methods can still be called: each then does nothing or answers
  // its own neutral value.
  return With(GetZDMItemSuite(), handle_, IZDMList{},
              [&](const ZDMItemSuite& s) { return IZDMList(s.GetList(handle_)); });
}
std::string IZDMItem::GetTypeName() const {
  return With(GetZDMItemSuite(), handle_, std::string{}, [&](const ZDMItemSuite& s) {
    const char* name = s.GetTypeName(handle_);
    // Building a std::string from a null pointer is undefined, so a null name becomes an empty
    // string. The result is a copy and doesn't depend on the host's buffer.
    return std::string(name == nullptr ? "" : name);
  });
}
std::int32_t IZDMItem::GetStyle() const {
  return With(GetZDMItemSuite(), handle_, std::int32_t{0},
              [&](const ZDMItemSuite& s) { return s.GetStyle(handle_); });
}
void IZDMItem::SetVisible(bool visible) const {
  Do(GetZDMItemSuite(), handle_, [&](const ZDMItemSuite& s) { s.Show(handle_, visible); });
}
bool IZDMItem::IsVisible() const {
  // False stands both for a hidden item and for one that isn't there.
  return With(GetZDMItemSuite(), handle_, false,
              [&](const ZDMItemSuite& s) { return s.IsVisible(handle_); });
}
void IZDMItem::SetEnabled(bool enabled) const {
  Do(GetZDMItemSuite(), handle_, [&](const ZDMItemSuite& s) { s.SetEnabled(handle_, enabled); });
}
ZDMRect IZDMItem::GetBoundsRect() const {
  ZDMRect rect{};
  Do(GetZDMItemSuite(), handle_, [&](const ZDMItemSuite& s) { s.GetBoundsRect(handle_, &rect); });
  return rect;
}
void IZDMItem::SetBoundsRect(const ZDMRect& rect) const {
  Do(GetZDMItemSuite(), handle_, [&](const ZDMItemSuite& s) { s.SetBoundsRect(handle_, &rect); });
}
void IZDMItem::SetText(const std::u16string& text) const {
  Do(GetZDMItemSuite(), handle_, [&](const ZDMItemSuite& s) { s.SetText(handle_, text.c_str()); });
}
std::u16string IZDMItem::GetText() const {
  const ZDMItemSuite* s = GetZDMItemSuite();
  if (s == nullptr || handle_ == nullptr) return {};
  return ReadText([&] { return s->GetTextLength(handle_); },
                  [&](char16_t* buffer, std::int32_t size) { s->GetText(handle_, buffer, size); });
}
void IZDMItem::SetIntValue(std::int32_t value) const {
  Do(GetZDMItemSuite(), handle_, [&](const ZDMItemSuite& s) { s.SetIntValue(handle_, value); });
}
std::int32_t IZDMItem::GetIntValue() const {
  // 0 is also a valid value, so code that stores it should know that the item exists.
  return With(GetZDMItemSuite(), handle_, std::int32_t{0},
              [&](const ZDMItemSuite& s) { return s.GetIntValue(handle_); });
}
void IZDMItem::SetFloatValue(double value) const {
  Do(GetZDMItemSuite(), handle_, [&](const ZDMItemSuite& s) { s.SetFloatValue(handle_, value); });
}
double IZDMItem::GetFloatValue() const {
  return With(GetZDMItemSuite(), handle_, 0.0,
              [&](const ZDMItemSuite& s) { return s.GetFloatValue(handle_); });
}
void IZDMItem::SetNumericRange(double minimum, double maximum) const {
  Do(GetZDMItemSuite(), handle_,
     [&](const ZDMItemSuite& s) { s.SetNumericRange(handle_, minimum, maximum); });
}
QITItem IZDMItem::GetQITItem() const {
  // Goes through the conversion suite, not the item suite. CQITItem's constructor relies on it,
  // and CQITItem::GetZDMItem is the way back.
  return With(GetQITConversionSuite(), handle_, QITItem{},
              [&](const QITConversionSuite& s) { return s.QITItemOf(handle_); });
}

// ---- entries
std::int32_t IZDMEntry::GetIndex() const {
  // -1 keeps a missing entry apart from one at index 0.
  return With(GetZDMEntrySuite(), handle_, std::int32_t{-1},
              [&](const ZDMEntrySuite& s) { return s.GetIndex(handle_); });
}
IZDMList IZDMEntry::GetList() const {
  return With(GetZDMEntrySuite(), handle_, IZDMList{},
              [&](const ZDMEntrySuite& s) { return IZDMList(s.GetList(handle_)); });
}
void IZDMEntry::SetUserData(void* data) const {
  // The pointer is handed over as it is; the wrapper neither copies nor frees what it points to,
  // so its lifetime is the caller's concern.
  Do(GetZDMEntrySuite(), handle_, [&](const ZDMEntrySuite& s) { s.SetUserData(handle_, data); });
}
void* IZDMEntry::GetUserData() const {
  return With(GetZDMEntrySuite(), handle_, static_cast<void*>(nullptr),
              [&](const ZDMEntrySuite& s) { return s.GetUserData(handle_); });
}
bool IZDMEntry::Select(bool selected) const {
  // Answers what the host reports, or false when the entry or the suite is missing.
  return With(GetZDMEntrySuite(), handle_, false,
              [&](const ZDMEntrySuite& s) { return s.Select(handle_, selected); });
}
bool IZDMEntry::Activate(bool active) const {
  return With(GetZDMEntrySuite(), handle_, false,
              [&](const ZDMEntrySuite& s) { return s.Activate(handle_, active); });
}
void IZDMEntry::SetSeparator() const {
  // Always passes true: this wrapper can make an entry a separator but not turn it back.
  Do(GetZDMEntrySuite(), handle_, [&](const ZDMEntrySuite& s) { s.SetSeparator(handle_, true); });
}
void IZDMEntry::SetText(const std::u16string& text) const {
  Do(GetZDMEntrySuite(), handle_,
     [&](const ZDMEntrySuite& s) { s.SetText(handle_, text.c_str()); });
}
std::u16string IZDMEntry::GetText() const {
  // Same two-step read as for dialogs and items, through the entry suite.
  const ZDMEntrySuite* s = GetZDMEntrySuite();
  if (s == nullptr || handle_ == nullptr) return {};
  return ReadText([&] { return s->GetTextLength(handle_); },
                  [&](char16_t* buffer, std::int32_t size) { s->GetText(handle_, buffer, size); });
}
IZDMEntry IZDMEntry::InsertChild(std::int32_t index) const {
  // Child operations use the hierarchy list suite, while text, index and selection use the entry
  // suite. If the host serves only the latter, an entry keeps its text but reports no children.
  return With(
      GetZDMHierarchyListSuite(), handle_, IZDMEntry{},
      [&](const ZDMHierarchyListSuite& s) { return IZDMEntry(s.InsertChild(handle_, index)); });
}
void IZDMEntry::RemoveChild(std::int32_t index) const {
  Do(GetZDMHierarchyListSuite(), handle_,
     [&](const ZDMHierarchyListSuite& s) { s.RemoveChild(handle_, index); });
}
std::int32_t IZDMEntry::NumberOfChildren() const {
  // With 0 as the neutral value, a loop over the children simply doesn't run.
  return With(GetZDMHierarchyListSuite(), handle_, std::int32_t{0},
              [&](const ZDMHierarchyListSuite& s) { return s.NumberOfChildren(handle_); });
}
IZDMEntry IZDMEntry::IndexChild(std::int32_t index) const {
  return With(
      GetZDMHierarchyListSuite(), handle_, IZDMEntry{},
      [&](const ZDMHierarchyListSuite& s) { return IZDMEntry(s.IndexChild(handle_, index)); });
}
IZDMEntry IZDMEntry::GetParent() const {
  // Answers an empty entry when there is no parent handle to wrap, so a climb can stop on that
  // test.
  return With(GetZDMHierarchyListSuite(), handle_, IZDMEntry{},
              [&](const ZDMHierarchyListSuite& s) { return IZDMEntry(s.GetParent(handle_)); });
}
void IZDMEntry::SetExpanded(bool expanded) const {
  Do(GetZDMHierarchyListSuite(), handle_,
     [&](const ZDMHierarchyListSuite& s) { s.SetExpanded(handle_, expanded); });
}
bool IZDMEntry::IsExpanded() const {
  return With(GetZDMHierarchyListSuite(), handle_, false,
              [&](const ZDMHierarchyListSuite& s) { return s.IsExpanded(handle_); });
}

// ---- lists
IZDMItem IZDMList::GetItem() const {
  // The way back from IZDMItem::GetList.
  return With(GetZDMListSuite(), handle_, IZDMItem{},
              [&](const ZDMListSuite& s) { return IZDMItem(s.GetItem(handle_)); });
}
IZDMEntry IZDMList::InsertEntry(std::int32_t index) const {
  // The index goes to the host unchanged and unchecked. Test the returned entry before relying on
  // it, as a null handle gives an empty wrapper.
  return With(GetZDMListSuite(), handle_, IZDMEntry{},
              [&](const ZDMListSuite& s) { return IZDMEntry(s.InsertEntry(handle_, index)); });
}
void IZDMList::RemoveEntry(std::int32_t index) const {
  Do(GetZDMListSuite(), handle_, [&](const ZDMListSuite& s) { s.RemoveEntry(handle_, index); });
}
IZDMEntry IZDMList::IndexEntry(std::int32_t index) const {
  return With(GetZDMListSuite(), handle_, IZDMEntry{},
              [&](const ZDMListSuite& s) { return IZDMEntry(s.IndexEntry(handle_, index)); });
}
IZDMEntry IZDMList::GetActiveEntry() const {
  // Can be empty, so test it before reading an index or text from it.
  return With(GetZDMListSuite(), handle_, IZDMEntry{},
              [&](const ZDMListSuite& s) { return IZDMEntry(s.GetActiveEntry(handle_)); });
}
IZDMEntry IZDMList::IndexSelectedEntry(std::int32_t n) const {
  return With(GetZDMListSuite(), handle_, IZDMEntry{},
              [&](const ZDMListSuite& s) { return IZDMEntry(s.IndexSelectedEntry(handle_, n)); });
}
std::int32_t IZDMList::NumberOfEntries() const {
  // 0 for an empty wrapper, which keeps a loop that counts up to it from touching the list.
  return With(GetZDMListSuite(), handle_, std::int32_t{0},
              [&](const ZDMListSuite& s) { return s.NumberOfEntries(handle_); });
}
std::int32_t IZDMList::NumberOfSelectedEntries() const {
  return With(GetZDMListSuite(), handle_, std::int32_t{0},
              [&](const ZDMListSuite& s) { return s.NumberOfSelectedEntries(handle_); });
}

// ---- notifiers
IZDMItem IZDMNotifier::GetItem() const {
  return With(GetZDMNotifierSuite(), handle_, IZDMItem{},
              [&](const ZDMNotifierSuite& s) { return IZDMItem(s.GetItem(handle_)); });
}
bool IZDMNotifier::IsNotifierType(const char* type) const {
  // False without the suite or handle, so the dialog's and the OK item's Notify skip their own
  // handling and leave the notifier to the base.
  return With(GetZDMNotifierSuite(), handle_, false,
              [&](const ZDMNotifierSuite& s) { return s.IsNotifierType(handle_, type); });
}

}  // namespace vidadi
