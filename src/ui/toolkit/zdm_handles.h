#pragma once
// One-word wrappers of the dialog-manager toolkit's handles. Each accessor
// calls one suite operation with the handle; while a suite is missing (the
// host lacks it, or the toolkits ended) accessors do nothing and answer
// null, 0 or false. Copies share the handle; nothing is released.

#include <string>

#include "ui/toolkit/toolkit_suites.h"

namespace vidadi {

class IZDMItem;
class IZDMList;

class IZDMDialog {
 public:
  IZDMDialog() = default;
  explicit IZDMDialog(ZDMDialog handle) : handle_(handle) {}
  ZDMDialog handle() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  IZDMItem GetItem(std::int32_t number) const;
  IZDMItem GetNextItem(const IZDMItem& item) const;
  IZDMItem ItemByCode(std::int32_t code) const;
  std::int32_t GetStyle() const;
  void Show(bool visible) const;
  ZDMRect GetBoundsRect() const;
  void SetBoundsRect(const ZDMRect& rect) const;
  ZDMRect GetLocalRect() const;
  void Move(std::int16_t left, std::int16_t top) const;
  void SetText(const std::u16string& text) const;
  std::u16string GetText() const;

 protected:
  ZDMDialog handle_ = nullptr;
};

class IZDMItem {
 public:
  IZDMItem() = default;
  explicit IZDMItem(ZDMItem handle) : handle_(handle) {}
  ZDMItem handle() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  std::int32_t GetID() const;
  std::int32_t GetCode() const;
  IZDMDialog GetDialog() const;
  IZDMList GetList() const;
  std::string GetTypeName() const;
  std::int32_t GetStyle() const;
  void Show() const { SetVisible(true); }
  void Hide() const { SetVisible(false); }
  void SetVisible(bool visible) const;
  bool IsVisible() const;
  void SetEnabled(bool enabled) const;
  ZDMRect GetBoundsRect() const;
  void SetBoundsRect(const ZDMRect& rect) const;
  void SetText(const std::u16string& text) const;
  std::u16string GetText() const;
  void SetIntValue(std::int32_t value) const;
  std::int32_t GetIntValue() const;
  void SetFloatValue(double value) const;
  double GetFloatValue() const;
  void SetNumericRange(double minimum, double maximum) const;
  /// The twin in the newer toolkit, or null.
  QITItem GetQITItem() const;

 protected:
  ZDMItem handle_ = nullptr;
};

class IZDMEntry {
 public:
  IZDMEntry() = default;
  explicit IZDMEntry(ZDMEntry handle) : handle_(handle) {}
  ZDMEntry handle() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  std::int32_t GetIndex() const;
  IZDMList GetList() const;
  void SetUserData(void* data) const;
  void* GetUserData() const;
  bool Select(bool selected) const;
  bool Activate(bool active) const;
  void SetSeparator() const;
  void SetText(const std::u16string& text) const;
  std::u16string GetText() const;

  // Two-level lists: the children of a top-level entry.
  IZDMEntry InsertChild(std::int32_t index) const;
  void RemoveChild(std::int32_t index) const;
  std::int32_t NumberOfChildren() const;
  IZDMEntry IndexChild(std::int32_t index) const;
  /// Null for a top-level entry.
  IZDMEntry GetParent() const;
  void SetExpanded(bool expanded) const;
  bool IsExpanded() const;

 private:
  ZDMEntry handle_ = nullptr;
};

class IZDMList {
 public:
  IZDMList() = default;
  explicit IZDMList(ZDMList handle) : handle_(handle) {}
  ZDMList handle() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  IZDMItem GetItem() const;
  IZDMEntry InsertEntry(std::int32_t index) const;
  void RemoveEntry(std::int32_t index) const;
  IZDMEntry IndexEntry(std::int32_t index) const;
  IZDMEntry GetActiveEntry() const;
  IZDMEntry IndexSelectedEntry(std::int32_t n) const;
  std::int32_t NumberOfEntries() const;
  std::int32_t NumberOfSelectedEntries() const;

 private:
  ZDMList handle_ = nullptr;
};

class IZDMNotifier {
 public:
  explicit IZDMNotifier(ZDMNotifier handle) : handle_(handle) {}
  ZDMNotifier handle() const { return handle_; }
  IZDMItem GetItem() const;
  bool IsNotifierType(const char* type) const;

 private:
  ZDMNotifier handle_;
};

}  // namespace vidadi
