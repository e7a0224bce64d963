#pragma once
// The front window as the tables see it. The window mode installs one; a
// run without a window has none, and the tables answer so.

#include <string>
#include <vector>

#include "verd_tool_record.h"

class QWidget;

namespace verdant {

class AnnotSelection;
class UndoStack;

class ViewerFront {
 public:
  virtual ~ViewerFront() = default;
  /// The front window's active tool when it is a plug-in's, or null.
  virtual VerdToolRecord* ActiveToolRecord() const = 0;
  /// Makes a registered record (null: the default tool) active in the
  /// front window; false when there is no window.
  virtual bool ActivateToolRecord(VerdToolRecord* record, bool persistent) = 0;
  /// The front window's viewer document, or null.
  virtual VXDoc ActiveDoc() const = 0;
  /// The viewer document showing a document, or null.
  virtual VXDoc DocOfPDDoc(PDDoc doc) const = 0;
  /// The viewer documents of every window, in the windows' order.
  virtual std::vector<VXDoc> OpenDocs() const = 0;
  /// The title of the window showing a viewer document ("" for none), UTF-8.
  virtual std::string WindowTitleOf(VXDoc doc) const = 0;
  /// The undo list of a viewer document that is open, or null.
  virtual UndoStack* UndoOf(VXDoc doc) const = 0;
  /// The page view and the annotation selection of a viewer document that
  /// is open, or null.
  virtual VXPageView PageViewOf(VXDoc doc) const = 0;
  virtual AnnotSelection* SelectionOf(VXDoc doc) const = 0;
  /// Every page view draws itself again (handlers came or went).
  virtual void RepaintAll() = 0;
  /// Shows a plug-in's failure over the front window.
  virtual void ShowError(const std::string& why) = 0;
  /// File > Import Comments (or Export Comments) of the window that shows
  /// the document, as the user chooses it. kErrBadParameter for a document
  /// no window shows.
  virtual void RunCommentsFileCommand(VXDoc doc, bool import) = 0;
  /// Opens a file in a new window as an untitled document (Save asks for a
  /// name); null when it could not be opened (the failure was shown).
  virtual VXDoc OpenUntitledWindow(const std::string& path) = 0;
  /// The document-model document and the file (empty while untitled) of a
  /// viewer document that is open; null and empty otherwise.
  virtual PDDoc PDDocOf(VXDoc doc) const = 0;
  virtual std::string PathOf(VXDoc doc) const = 0;
  /// Brings the window that shows the file to the front, or opens it in a
  /// new one; false when it could not be opened (the failure was shown).
  virtual bool ShowFileInWindow(const std::string& path) = 0;
  /// The same, answering the viewer document of that window; null when the
  /// file could not be opened (the failure was shown).
  virtual VXDoc OpenDocInWindow(const std::string& path) = 0;
  /// Brings the window of a viewer document to the front; false when no
  /// window shows it.
  virtual bool RaiseDocWindow(VXDoc doc) = 0;
  /// Closes the window of a viewer document, asking first about unsaved
  /// changes; false when no window shows it or the user kept it open.
  virtual bool CloseDocWindow(VXDoc doc) = 0;
  /// The window that shows a viewer document, or null.
  virtual QWidget* WindowWidgetOf(VXDoc /*doc*/) const { return nullptr; }
};

/// The installed front, or null (no window mode).
ViewerFront* CurrentViewerFront();
/// Installs (or, with null, removes) the front; the caller keeps it alive.
void SetViewerFront(ViewerFront* front);

}  // namespace verdant
