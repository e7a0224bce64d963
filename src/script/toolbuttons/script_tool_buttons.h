#pragma once
// Buttons that scripts put on two toolbars of their own: "JSAppToolBar"
// for application scripts and "JSDocToolBar" for a document's scripts. A
// button runs a script when pressed; enable and marked scripts, when given,
// say whether it can be pressed and whether it shows pressed. A document's
// buttons show only while that document is in front and go when it closes.
//
// The toolbars and their buttons belong to the module; main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "verd_notifications.h"
#include "verd_toolbars.h"
#include "verd_types.h"

namespace vidadi {

struct ScriptToolButtonSpec {
  std::string name;         // with its document's prefix for a document's button
  std::string commandName;  // the script's own name: the host finds the button by it
  std::string exec;
  std::string enable;  // empty: always enabled
  std::string marked;  // empty: never marked
  std::string tooltip;
  std::string label;
  std::vector<std::uint8_t> iconPixels;  // width * height * 4 bytes, or none
  std::int32_t iconWidth = 0;
  std::int32_t iconHeight = 0;
  VXDoc document = nullptr;  // the owner of a document's button
  // Made by the user's own script (the application toolbar's buttons): its
  // scripts open trusted dialogs, whatever presses it. Any other button's
  // scripts run as a document's own, never above what pressed it.
  bool madeByTrustedScript = false;
};

class CJSToolButton {
 public:
  explicit CJSToolButton(ScriptToolButtonSpec spec);
  ~CJSToolButton();
  CJSToolButton(const CJSToolButton&) = delete;
  CJSToolButton& operator=(const CJSToolButton&) = delete;

  const std::string& name() const { return spec_.name; }
  VXDoc document() const { return spec_.document; }
  VerdToolButton handle() const { return button_; }

 private:
  static void Execute(void* data);
  static bool IsEnabled(void* data);
  static bool IsMarked(void* data);
  static bool IsVisible(void* data);
  bool OwnerInFront() const;
  /// Runs one of the button's scripts for the front document; its answer.
  bool RunScript(const std::string& text, bool isTest) const;

  ScriptToolButtonSpec spec_;
  VerdToolButton button_ = nullptr;
};

class CJSToolBar {
 public:
  /// The toolbar of application (false) or document (true) buttons, made
  /// on first use.
  static CJSToolBar& Get(bool documents);
  /// Destroys both toolbars' buttons (the host keeps the toolbars).
  static void DestroyAll();

  CJSToolButton* Find(const std::string& name);
  /// At `position`, or at the end when it is below 0 or past the last.
  void Insert(std::unique_ptr<CJSToolButton> button, std::int32_t position);
  bool RemoveByName(const std::string& name);
  void RemoveDocument(PDDoc document);
  std::size_t size() const { return buttons_.size(); }

  ~CJSToolBar();

 private:
  explicit CJSToolBar(bool documents);
  static void DocumentClosing(const VerdNotice* notice, void* data);

  std::vector<std::unique_ptr<CJSToolButton>> buttons_;
  VerdToolbar toolbar_ = nullptr;
  bool documents_;
  VerdCallback closing_ = nullptr;
};

}  // namespace vidadi
