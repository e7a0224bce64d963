#pragma once
// A viewer window: one document's pages, with the menus, the toolbar, the
// navigation pane and the console around them. It holds no document after
// Close, and opens the next one in its place.

#include <QMainWindow>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "tool_slot.h"
#include "verd_tool_record.h"

class QAction;
class QActionGroup;

namespace verdant {

class ConsoleDock;
class PageCanvas;
class PageField;
class PluginToolbarView;
class ThumbnailPane;
class ViewerApp;
class ViewerDocument;
namespace popup_notes {
class PopupLayer;
}

class ViewerWindow : public QMainWindow {
 public:
  /// A tool's command is this and the tool's name.
  static constexpr const char* kToolPrefix = "Tool:";

  explicit ViewerWindow(ViewerApp& app);
  ~ViewerWindow() override;

  /// Opens a file in this window, which must hold no document; a failure
  /// is shown and answers false.
  bool OpenFile(const std::string& path, bool untitled);
  /// Closes the document, asking first about unsaved changes; false when
  /// the user keeps it.
  bool CloseDocument();

  ViewerDocument* document() const { return document_.get(); }
  PageCanvas* canvas() const { return canvas_; }
  ConsoleDock* console() const { return console_; }
  ThumbnailPane* navigation() const { return navigation_; }
  PageField* pageField() const { return pageField_; }
  PluginToolbarView* pluginToolbars() const { return pluginToolbars_; }
  ToolSlot& tools() { return tools_; }
  /// A menu item or button by its command name ("ZoomIn", "Tool:Hand"), or null.
  QAction* command(const std::string& name) const;

  /// The active tool when it is a plug-in's, or null.
  VerdToolRecord* activeToolRecord() const;
  /// Makes a plug-in's tool (null: the default tool) active; false when
  /// the window does not know the record.
  bool ActivateToolRecord(VerdToolRecord* record, bool persistent);

  /// Shows the console and runs a script file in it.
  void RunConsoleFile(const std::string& path);

  // The commands behind the menus.
  void Open();
  bool Save();
  bool SaveAs();
  /// Ends an edit of a comment's text on a page, writing it back.
  void FinishTyping();
  /// The document's comments to an FDF file the user chooses, and back.
  void ExportComments();
  void ImportComments();
  void Undo();
  void Redo();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildCommands();
  void BuildMenus();
  void BuildToolBar();
  /// Plug-ins' tools, as they come and go.
  void AddRecordTool(VerdToolRecord* record);
  void RemoveRecordTool(VerdToolRecord* record);
  QAction* AddCommand(const std::string& name, const QString& text, const QKeySequence& key,
                      std::function<void()> run);
  void ShowDocument();
  /// The commands on the selected comments, the marquee and the arrow keys
  /// (window_authoring.cpp).
  void BuildAuthoringCommands();
  void ShowAuthoringIn(PageCanvas& canvas);
  void RefreshAuthoring();
  /// Refresh once, after the events under way.
  void RefreshSoon();
  /// Sets titles, enabled states and the page field after any change.
  void Refresh();
  bool AskToSaveChanges();
  /// Asks for an encrypted file's password, a few times; none when the
  /// user gives up or never finds it.
  std::optional<std::string> AskPassword(const std::string& path);

  ViewerApp& app_;
  std::unique_ptr<ViewerDocument> document_;
  ToolSlot tools_;
  PageCanvas* canvas_ = nullptr;
  std::unique_ptr<popup_notes::PopupLayer> popups_;  // over canvas_, while it shows a document
  ConsoleDock* console_;
  ThumbnailPane* navigation_;
  PageField* pageField_;
  std::map<std::string, QAction*> commands_;
  QActionGroup* toolGroup_ = nullptr;
  PluginToolbarView* pluginToolbars_ = nullptr;
  int recordListener_ = 0;
  bool refreshQueued_ = false;
};

}  // namespace verdant
