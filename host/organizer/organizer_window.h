#pragma once
// The document organizer window: lists the documents the windows show and
// the recently opened files, lets the user select them, open them, and run
// what plug-ins put on its toolbar and into its Document menu. One for the
// program, made when first opened. Main thread only.

#include <QMainWindow>

#include <memory>
#include <vector>

#include "host/organizer/organizer_entries.h"

class QAction;
class QLabel;
class QMenu;
class QTreeWidget;

namespace verdant {
class PluginToolbarView;
}

namespace verdant::organizer {

/// The toolbar and Document menu providers fill; made once, kept for the
/// process.
inline constexpr const char* kToolbarName = "Organizer";
inline constexpr const char* kMenuName = "Organizer:Document";

class OrganizerWindow : public QMainWindow {
 public:
  /// Shows the organizer (made when there is none) in front.
  static OrganizerWindow& Show();
  /// The organizer, or null while none is open.
  static OrganizerWindow* Current();
  /// Closes the organizer, when one is open.
  static void CloseCurrent();

  ~OrganizerWindow() override;
  OrganizerWindow(const OrganizerWindow&) = delete;
  OrganizerWindow& operator=(const OrganizerWindow&) = delete;

  /// Lists the documents anew, keeping the selection of those still listed.
  void Reload();
  /// The selected entries, in the list's order.
  std::vector<std::shared_ptr<const Entry>> Selected() const;
  QTreeWidget* list() const { return list_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  OrganizerWindow();
  void BuildMenus();
  void ShowPluginItems();
  void OpenSelected();
  void SelectionChanged();

  QTreeWidget* list_;
  std::vector<std::shared_ptr<const Entry>> entries_;  // as listed, row by row
  PluginToolbarView* pluginBar_ = nullptr;
  QMenu* documentMenu_ = nullptr;
  QAction* openAction_ = nullptr;
  QLabel* count_ = nullptr;            // "N documents, M selected"
  std::vector<QObject*> pluginItems_;  // the Document menu's plug-in items
  int menuListener_ = 0;
};

/// The windows opened or closed a document: the organizer lists anew soon.
void DocumentsChanged();

}  // namespace verdant::organizer
