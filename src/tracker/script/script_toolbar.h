#pragma once
// ScriptToolbar: the buttons a feed panel's driver describes with the array
// its createToolBar gives: plain buttons {cName, cDisplayName, cTip,
// cIconURL, onExecute, onEnabled, getMenu}, separators {cType: "separator"}
// and text buttons {cType: "textbutton", cName, cDisplayName, onExecute,
// getEntries}. A press runs onExecute on a later turn of the event loop,
// with the panel's selection; a button taken away before that turn comes is
// not run. A text button is a field with a list of texts (getEntries, and
// those given before) and a push button titled cDisplayName: pressing it,
// Enter in the field or choosing a text runs onExecute with the selection
// and the text, adds the text to the list (once; not an empty one) and
// empties the field. Enable
// states, drop-down menus and text buttons' lists are asked again when the
// selection changes (Refresh).
//
// Owned by its panel; main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/script/qs_held_object.h"
#include "tracker/script/script_menus.h"
#include "tracker/script/script_panel_host.h"
#include "verd_toolbars.h"
#include "verd_view_suites.h"

namespace vidadi {

/// The most buttons a driver's toolbar gets.
inline constexpr std::int32_t kMaxToolButtons = 64;

class ScriptToolbar {
 public:
  ScriptToolbar(ScriptPanelHost& panel, ScriptMenus& menus) : panel_(panel), menus_(menus) {}
  ~ScriptToolbar() { Destroy(); }
  ScriptToolbar(const ScriptToolbar&) = delete;
  ScriptToolbar& operator=(const ScriptToolbar&) = delete;

  /// Puts the buttons of the array on the toolbar; true when the array held
  /// any element (even when none made a button).
  bool Build(VerdToolbar toolbar, QSHFTObject array);
  /// Takes every button off and frees it; presses still waiting are dropped.
  void Destroy();
  /// Asks each button's onEnabled and getMenu again.
  void Refresh();

  std::size_t size() const { return items_.size(); }
  /// Runs the press of the button at `index` now, as the deferred call does.
  void RunButton(std::size_t index);
  /// Runs a text button at `index` with the text, as its push button does.
  void RunTextButton(std::size_t index, const std::string& text);

 private:
  struct Item {
    ScriptToolbar* owner = nullptr;
    QSHeldObject object;  // none for a separator
    VerdToolButton button = nullptr;
    VerdMenu menu = nullptr;  // the drop-down menu of getMenu
    bool enabled = true;
    bool textButton = false;
    std::string label;                  // a text button's push-button title
    std::vector<std::u16string> given;  // texts a text button was given, oldest first
    VXView field = nullptr;             // a text button's field, while a toolbar shows it
    VXView push = nullptr;              // and its push button
  };

  void Press(Item& item);
  void EnterText(Item& item, const std::u16string& text);
  /// Fills a text button's list anew for the selection.
  void FillEntries(Item& item);
  static void Execute(void* data);
  static bool Enabled(void* data);
  static void BuildTextButton(VXView content, void* data);
  static bool PushTextButton(VXView button, void* data);
  static void CommitText(VXView field, const char16_t* text, void* data);
  static void FieldGoes(VXView field, std::int32_t eventClass, void* data);

  ScriptPanelHost& panel_;
  ScriptMenus& menus_;
  std::vector<std::shared_ptr<Item>> items_;
};

}  // namespace vidadi
