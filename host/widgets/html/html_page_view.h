#pragma once
// An HTML pane: a rich-text browser that shows one page, from a file (the
// tracker's pane) or handed over as text (an item of a script's view). It
// has no script engine and reads nothing from the network; the only files
// it reads besides the page are pictures and style sheets inside a page
// file's own folder (a page handed over as text reads none). Every
// followed link goes to the owner.

#include <QTextBrowser>

#include "verd_tracker_views.h"

namespace verdant::widgets {

class HTMLPageView : public QTextBrowser {
 public:
  HTMLPageView();

  static HTMLPageView& From(VXView view, const char* what);

  /// Shows the page of a file; kErrGeneral naming it when it cannot be read.
  void LoadFile(const QString& path);
  /// Shows a page handed over as text; it reads no other file.
  void ShowPage(const QString& html);
  void SetNavigation(VXNavigationProc proc, void* client);

  /// Whether a resource the page names may be read: a relative name, or a
  /// file URL, that leads to a file inside `folder`.
  static bool MayRead(const QString& folder, const QUrl& name);
  /// Writes a page as a PDF file; kErrGeneral naming the file on failure.
  static void WritePDF(const QString& html, const QString& folder, const QString& title,
                       const QString& path);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QString folder_;  // the page file's folder, canonical; empty for a page given as text
  VXNavigationProc navigate_ = nullptr;
  void* client_ = nullptr;
};

}  // namespace verdant::widgets
