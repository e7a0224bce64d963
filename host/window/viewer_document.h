#pragma once
// A document open in a window: the host model's document, where it saves,
// its undo history and its page pictures. Changes that the model tells are
// collected and, once the current event is done, drawn again page by page.

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/records/annot_selection.h"
#include "host/render/page_geometry.h"
#include "host/render/page_pictures.h"
#include "host/undo/undo_stack.h"
#include "verd_types.h"

namespace verdant {

class DocumentFile;

class ViewerDocument {
 public:
  /// Opens a file, encrypted ones with their password. `untitled`: it is a
  /// copy of ours, and Save asks where to write. Raises naming the file
  /// when it cannot be read.
  static std::unique_ptr<ViewerDocument> Open(const std::string& path, bool untitled,
                                              const std::string& password = {});
  /// Opens the working copy of a document on a web server, which stands
  /// for `origin` (its file there, open for reading, taken also on
  /// failure); Save uploads to `url`. Raises naming the working copy.
  static std::unique_ptr<ViewerDocument> OpenWorkingCopy(const std::string& workingCopy,
                                                         std::unique_ptr<DocumentFile> origin,
                                                         const std::string& url,
                                                         const std::string& password = {});
  /// Closes the model's document; a web document's working copy goes with
  /// it unless an upload of it failed since.
  ~ViewerDocument();
  ViewerDocument(const ViewerDocument&) = delete;
  ViewerDocument& operator=(const ViewerDocument&) = delete;

  PDDoc doc() const { return doc_; }
  /// The handle plug-ins know the document by. The host turns a handle back
  /// into a document only by finding the window that shows it, never by
  /// casting the handle.
  VXDoc handle() const { return reinterpret_cast<VXDoc>(const_cast<ViewerDocument*>(this)); }
  /// Where Save writes (a file, or a web address); empty while untitled.
  const std::string& savePath() const { return savePath_; }
  /// Whether Save uploads to a web server.
  bool onWeb() const;
  bool untitled() const { return savePath_.empty(); }
  /// The name the title bar shows.
  QString displayName() const;
  bool modified() const;

  /// Saves to a file, replacing it only once the whole file is written, or
  /// to a web address (written to the working copy, then uploaded); it
  /// becomes where Save writes. Raises naming the file or address; after a
  /// refused upload the document still needs saving.
  void SaveAs(const std::string& path);

  UndoStack& undo() { return undo_; }
  /// The annotations selected in it.
  AnnotSelection& selection() { return selection_; }
  PagePictures& pictures() { return pictures_; }
  const std::vector<PageBox>& boxes() const { return boxes_; }

  /// Called once the pictures of changed pages are on their way;
  /// `pagesMoved` when pages were added or removed.
  void set_onChange(std::function<void(bool pagesMoved)> onChange) {
    onChange_ = std::move(onChange);
  }

  // What the model told (from its notifications).
  void NotePageChanged(int page);
  /// Only comments of the page changed, which its picture leaves out.
  void NoteCommentsChanged(int page);
  void NotePagesMoved();
  void NoteAllChanged();
  /// The model told of every change made so far.
  void NoteToldChanges();
  /// Draws everything again if the document changed since the model last
  /// told of a change (a script may change it without telling which page).
  void NoteUntoldChanges();
  /// Draws again what changed since the last time: each changed page from
  /// a document of its own, or the whole file when much changed. Answers
  /// how long writing out took, in milliseconds (-1: nothing changed).
  double RedrawChanges();

 private:
  ViewerDocument(PDDoc doc, std::string savePath, std::string readPath);
  void Schedule();

  PDDoc doc_;
  std::string savePath_;
  std::string readPath_;
  /// Working copies of web documents made by this window's saves and opens,
  /// and whether the last upload failed (they are then kept).
  std::vector<std::string> workingCopies_;
  bool uploadFailed_ = false;
  UndoStack undo_;
  AnnotSelection selection_;
  std::vector<PageBox> boxes_;
  std::set<int> changedPages_;
  std::set<int> commentPages_;  // only their comments changed
  bool allChanged_ = false;
  std::uint64_t toldChanges_ = 0;  // the document's change count at the last change told
  bool pagesMoved_ = false;
  bool scheduled_ = false;
  std::function<void(bool)> onChange_;
  QObject context_;  // queued redraws die with the document
  PagePictures pictures_;
};

}  // namespace verdant
