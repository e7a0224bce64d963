#pragma once
// One in-place edit: the plug-in's record and callbacks, the document being
// typed, and the editor over the page view. A viewer document runs one
// edit at most; the session registry answers which.

#include <QObject>
#include <QPointer>
#include <QTextDocument>

class QKeyEvent;

#include <memory>
#include <optional>

#include "host/comments/textedit/edit_placement.h"
#include "host/comments/textedit/edit_styles.h"
#include "host/comments/textedit/styled_edit.h"
#include "host/document/richtext/rich_span.h"
#include "verd_text_services_table.h"

namespace verdant {
class PageCanvas;
}

namespace verdant::text_edit {

class AnnotEditView;
class MatchedLayout;

class AnnotEditSession : public QObject, public StyledEdit {
 public:
  AnnotEditSession(PageCanvas& canvas, int page, PDAnnot annot, const VerdAnnotEditParams& params,
                   const VerdAnnotEditCallbacks& callbacks, void* client,
                   const rich_contents::RichSpans& spans);
  ~AnnotEditSession() override;

  /// Ends the edit once: the editor takes no more input and the plug-in's
  /// EndEdit runs.
  void Finish();
  /// Whether Finish has run.
  bool finished() const override { return finished_; }

  VerdAnnotEdit handle() { return reinterpret_cast<VerdAnnotEdit>(this); }
  PDAnnot annot() const override { return annot_; }
  VXDoc viewerDoc() const { return viewerDoc_; }
  QTextDocument& document() override { return document_; }
  MatchedLayout& layout() { return *layout_; }
  EditStyles& styles() override { return styles_; }
  /// How many times the text or its style changed since the edit began.
  std::int32_t changes() const override { return changes_; }
  QTextCursor textCursor() const override;
  void setTextCursor(const QTextCursor& cursor) override;
  void SetLineSpacing(double points) override;
  AnnotEditView* view() const { return view_; }
  /// The page view the editor lies over; null once it has gone.
  PageCanvas* canvas() const;

  rich_contents::RichSpans Spans() const;
  bool IsModified() const { return Spans() != initial_; }
  /// The laid-out text's box on the page.
  FixedRect TextBounds() const;

  /// The live session of a handle; kErrBadParameter, saying `what`, else.
  static AnnotEditSession& FromHandle(VerdAnnotEdit edit, const char* what);
  /// The running session of a viewer document, or null.
  static AnnotEditSession* OfDoc(VXDoc doc);
  /// Forgets the session (its handle goes stale) and removes the editor.
  static void Close(AnnotEditSession* session);

 private:
  bool FilterKey(const QKeyEvent& event);
  /// Tells the plug-in once for each new size of the laid-out text.
  void TellBoundsChanged();

  PDAnnot annot_;
  VXDoc viewerDoc_;
  VerdAnnotEditCallbacks callbacks_;
  void* client_;
  TextFrame frame_;
  bool wraps_;
  EditStyles styles_;
  QTextDocument document_;
  MatchedLayout* layout_;  // the document's
  QPointer<AnnotEditView> view_;
  QPointer<PageCanvas> canvas_;
  rich_contents::RichSpans initial_;
  bool finished_ = false;
  std::int32_t changes_ = 0;
  QSizeF toldSize_;
};

}  // namespace verdant::text_edit
