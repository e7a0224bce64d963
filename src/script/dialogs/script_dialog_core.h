#pragma once
// CJSZDMCoreImpl: what a script dialog knows of its items. It moves values
// between script dictionaries and the toolkit items of every kind, calls
// the monitor's call-backs, and applies what the layout text cannot say
// (pictures, backgrounds, links).
//
// Held inside its CJSZDMDialog; main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/script/script_origin.h"
#include "qshft_table.h"
#include "script/dialogs/dialog_layout.h"
#include "ui/toolkit/zdm_handles.h"

namespace vidadi {

class CJSZDMDialog;

/// Items whose values a script-built view reads and writes in its own
/// forms (table lists, pop-ups, HTML); the core asks it first for every
/// item and keeps the dialog forms for the rest.
class ScriptViewItems {
 public:
  /// True when the value was the view's to load. `argument` is the script
  /// object "load" was given (its members hold streams).
  virtual bool LoadViewItem(const IZDMItem& item, const std::string& id, const std::string& type,
                            CAgg& value, QSHFTObject argument) = 0;
  /// True when the view answered for the item; `into` then holds its value
  /// (left empty for an item without one).
  virtual bool StoreViewItem(const IZDMItem& item, const std::string& id, const std::string& type,
                             CAgg& into) = 0;

 protected:
  ~ScriptViewItems() = default;
};

class CJSZDMCoreImpl {
 public:
  explicit CJSZDMCoreImpl(CJSZDMDialog& owner);

  /// Keeps the monitor and dialog objects and reads the monitor's
  /// "description" (once, as a text-keyed dictionary).
  void ReadDescription(QSHFTObject monitor, QSHFTObject dialogObject);
  void SetMonitor(QSHFTObject monitor) { monitor_ = monitor; }
  QSHFTObject monitor() const { return monitor_; }
  QSHFTObject dialogObject() const { return dialogObject_; }

  /// The layout text of the description, or nothing when there is no
  /// description or it cannot be written.
  std::optional<std::string> LayoutText();

  /// Calls the monitor's method `name` with the dialog object; true when
  /// there is no such method, else its answer as a boolean. A throwing
  /// call-back prints its error and stack to the console and answers false.
  /// `asOpener` calls it as the script that opened the dialog (or its
  /// page), for a call that comes from the program's idle work.
  bool CallMonitor(const std::string& name, bool asOpener = false);

  IZDMItem GetItem(std::int32_t id) const;
  void Initialize();
  /// A new page's "initialize" and backgrounds (after a replacement).
  void InitializePage();
  void Destroy();
  void ReleaseItemWrappers();

  void LoadValues(CAgg& values, QSHFTObject argument);
  CAgg StoreValues();
  void AddLink(std::int32_t id);

  std::int32_t defaultId() const { return defaultId_; }
  std::int32_t cancelId() const { return cancelId_; }
  void MakeDefault(std::int32_t id);
  void MakeCancel(std::int32_t id);

  bool busy() const { return busy_; }
  void SetBusy(bool busy) { busy_ = busy; }
  bool untrusted() const { return untrusted_; }
  void SetUntrusted(bool untrusted) { untrusted_ = untrusted; }

  std::unique_ptr<DialogLayout>& layout() { return layout_; }
  void SetViewItems(ScriptViewItems* items) { viewItems_ = items; }

 private:
  struct ColumnState {
    std::map<std::string, std::int32_t> columns;  // name -> column id
    std::vector<std::int32_t> rows;
  };

  void LoadItem(const IZDMItem& item, const std::string& id, CAgg& value, QSHFTObject argument);
  void StoreItem(const IZDMItem& item, CAgg& into);
  void LoadList(const IZDMItem& item, CAgg& value);
  void LoadHierarchy(const IZDMItem& item, CAgg& value);
  void LoadColumns(const IZDMItem& item, const std::string& id, CAgg& value);
  CAgg StoreColumns(const IZDMItem& item, const std::string& id);
  void LoadPicture(const IZDMItem& item, const std::string& id, CAgg& value, QSHFTObject argument);
  void ApplyBackgrounds();
  static bool IsSelected(const IZDMEntry& entry);
  static bool IsChecked(const IZDMEntry& entry);
  static void IdleProc(void* data);

  CJSZDMDialog& owner_;
  std::unique_ptr<DialogLayout> layout_;
  QSHFTObject monitor_ = nullptr;
  QSHFTObject dialogObject_ = nullptr;
  CAgg description_;
  ScriptOrigin opener_;  // the script that opened the dialog or its page
  bool busy_ = false;
  bool untrusted_ = false;
  bool idleRegistered_ = false;
  std::int32_t defaultId_ = 1;
  std::int32_t cancelId_ = 2;
  std::set<std::int32_t> links_;
  std::map<std::string, ColumnState> columns_;
  ScriptViewItems* viewItems_ = nullptr;
};

}  // namespace vidadi
