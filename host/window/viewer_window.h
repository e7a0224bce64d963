#pragma once
// A viewer window: one document's pages, with the menus, the toolbar, the
// navigation pane and the console around them. It holds no document after
// Close, and opens the next one in its place.

#include <QMainWindow>
#include <QPoint>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/records/doc_saver.h"
#include "host/viewer/tools/tool_slot.h"
#include "host/window/disk_stamp.h"
#include "verd_tool_record.h"

class QAction;
class QActionGroup;

namespace verdant {

class ConsoleDock;
class TextPointer;
class FindBar;
class PageCanvas;
class PageField;
class PluginToolbarView;
class ThumbnailPane;
class ViewerApp;
class ViewerDocument;
namespace popup_notes {
class PopupLayer;
}
namespace widgets {
class PropsStrip;
}

class ViewerWindow : public QMainWindow {
 public:
  /// A tool's command is this and the tool's name.
  static constexpr const char* kToolPrefix = "Tool:";

  explicit ViewerWindow(ViewerApp& app);
  ~ViewerWindow() override;

  /// Every window, in the order they were made. Kept here: asking Qt for
  /// its top-level widgets walks every widget of the program.
  static const std::vector<ViewerWindow*>& All();

  /// Opens a file, or a document at an http or https address, in this
  /// window, which must hold no document; a failure is shown and answers
  /// false.
  bool OpenFile(const std::string& path, bool untitled);
  /// Closes the document, asking first about unsaved changes; false when
  /// the user keeps it.
  bool CloseDocument();

  ViewerDocument* document() const { return document_.get(); }
  /// The handle of the document shown, or null while none is.
  VXDoc documentHandle() const;
  PageCanvas* canvas() const { return canvas_; }
  ConsoleDock* console() const { return console_; }
  ThumbnailPane* navigation() const { return navigation_; }
  PageField* pageField() const { return pageField_; }
  FindBar* findBar() const { return findBar_; }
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
  /// Save and Save As go through the viewer table, where a plug-in may
  /// check first; SaveNow is what the table's operations do.
  bool Save();
  bool SaveAs();
  /// Saves to the document's file, or asks for one first (`choosePath`, or
  /// an untitled document); a failure is shown. False when nothing was saved.
  bool SaveNow(bool choosePath);
  /// Asks before a save to `target` that would break a signature; true
  /// when the save may go on.
  /// Tells that the server's copy changed since it was read; offers to
  /// save under another name. Whether it was saved.
  bool OfferSaveAs(const std::string& said);
  bool ConfirmSignatureSave(const std::string& target);
  /// How a save to `target` goes on when someone else wrote the file since
  /// this window read or wrote it: the user keeps their file, overwrites it
  /// or saves under another name.
  enum class ChangedOnDisk { kNotChanged, kKeep, kOverwrite, kSaveAs };
  ChangedOnDisk AskIfChangedOnDisk(const std::string& target);
  /// Notes the document's file as this window now knows it.
  void StampDiskFile();
  /// Ends an edit of a comment's text on a page, writing it back.
  void FinishTyping();
  /// The document's comments to an FDF file the user chooses, and back.
  void ExportComments();
  void ImportComments();
  /// File > Print: the print dialog, then the document with its comments.
  void Print();
  void Undo();
  void Redo();

 protected:
  void closeEvent(QCloseEvent* event) override;
  /// A window that comes to the front asks its buttons again: their
  /// procedures answer for the front document, which was another one.
  void changeEvent(QEvent* event) override;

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
  /// The pages with the document's message bars above them.
  QWidget* DocumentPane(ViewerDocument& document);
  /// The commands on the selected comments, the marquee and the arrow keys
  /// (window_authoring.cpp).
  void BuildAuthoringCommands();
  void ShowAuthoringIn(PageCanvas& canvas);
  void RefreshAuthoring();
  /// The page text's selection in the view, its Copy (window_text.cpp).
  void ShowTextSelectionIn(PageCanvas& canvas);
  // The page grid (page_grid.cpp).
  void BuildGridCommands();
  void ShowGridIn(PageCanvas& canvas);
  static bool GridShown();
  /// The menu of a right click while text is selected: "Select", whose
  /// items plug-ins' hooks add.
  static constexpr const char* kTextMenuName = "Select";
  void ShowTextMenu(QPoint global);
  /// The menu of a right click on a page away from comments and selected
  /// text: "Page", made only of the items plug-ins' hooks add (none: no menu).
  static constexpr const char* kPageMenuName = "Page";
  void ShowPageMenu(QPoint global);
  bool HasSelectedText() const;
  void CopySelectedText();
  /// Lets the document's page text go (it closes, or its pages moved).
  void ForgetText();
  void ForgetPageTexts();
  /// Refresh once, after the events under way.
  void RefreshSoon();
  /// Sets titles, enabled states and the page field after any change.
  void Refresh();
  bool AskToSaveChanges();
  /// Panels and Find let go of the document before it goes.
  void ForgetDocumentViews();
  /// Asks for an encrypted file's password, a few times; none when the
  /// user gives up or never finds it.
  std::optional<std::string> AskPassword(const std::string& path);
  /// Tells that the file was damaged and what of it could be read is shown.
  void TellRepaired(const std::string& path);
  /// OpenFile for a web address: downloaded to a working copy first.
  bool OpenWebFile(const std::string& url);
  /// Shows an opened document; `shownPath` names it in notices.
  void TakeDocument(std::unique_ptr<ViewerDocument> opened, const std::string& shownPath);

  ViewerApp& app_;
  std::unique_ptr<ViewerDocument> document_;
  std::unique_ptr<DocSaver> saver_;  // goes before the document
  /// The document's file as this window last read or wrote it.
  std::string stampedPath_;
  std::optional<DiskStamp> diskStamp_;
  ToolSlot tools_;
  PageCanvas* canvas_ = nullptr;
  std::unique_ptr<popup_notes::PopupLayer> popups_;
  std::unique_ptr<TextPointer> textPointer_;  // over canvas_, while it shows a document
  ConsoleDock* console_;
  ThumbnailPane* navigation_;
  PageField* pageField_;
  FindBar* findBar_;
  std::map<std::string, QAction*> commands_;
  QActionGroup* toolGroup_ = nullptr;
  PluginToolbarView* pluginToolbars_ = nullptr;
  widgets::PropsStrip* propsStrip_ = nullptr;
  int recordListener_ = 0;
  bool refreshQueued_ = false;
};

}  // namespace verdant
