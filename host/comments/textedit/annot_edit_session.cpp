/*
 * Runs an in-place edit from its first layout to its removal. The constructor fills a
 * QTextDocument from the plug-in's spans, lays the editor over the page view and registers the
 * session by handle and by viewer document. Keys and size changes go to the plug-in's callbacks
 * until Finish stops the typing and calls EndEdit. The text stays readable until Close, which
 * drops the session from the registries and leaves its deletion to the event loop.
 */
#include "host/comments/textedit/annot_edit_session.h"

#include <QGraphicsTextItem>
#include <QKeyEvent>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "host/comments/textedit/annot_edit_ops.h"
#include "host/comments/textedit/annot_edit_view.h"
#include "host/comments/textedit/edit_text.h"
#include "host/comments/textedit/matched_layout.h"
#include "host/guard/event_guard.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"
#include "host/runtime/text/host_text_record.h"
#include "host/text/layout/service/text_styles.h"
#include "host/viewer/pages/page_canvas.h"
#include "verd_tool_record.h"

namespace verdant::text_edit {

namespace {

constexpr double kDefaultSize = 12;
// The bounds are read back as 16.16 values; a hair more keeps the last
// word of the widest line from wrapping when the box is made that wide.
constexpr double kBoundsRoom = 1.0 / 128;

std::set<AnnotEditSession*>& Live() {
  static std::set<AnnotEditSession*> live;
  return live;
}

// Holds one session per viewer document, finished ones included until they are closed or replaced.
std::map<VXDoc, AnnotEditSession*>& Running() {
  static std::map<VXDoc, AnnotEditSession*> running;
  return running;
}

/// The edit's default style, as the text layout reads the same record.
text_layout::TextStyle BaseStyle(const VerdAnnotEditParams& params) {
  VerdTextAttributes attributes{};
  attributes.fontName = params.fontName;
  attributes.fontSize = params.fontSize;
  attributes.alignment = params.alignment;
  attributes.hasColor = params.hasColor;
  for (int i = 0; i < 3; ++i) attributes.color[i] = params.color[i];
  text_layout::TextStyle style =
      text_layout::StyleOfAttributes(&attributes, "VerdTextServices.BeginAnnotEdit");
  // The negated test sends NaN to the default of 12 too, along with 0 and negative sizes.
  if (!(style.size > 0)) style.size = kDefaultSize;
  return style;
}

std::function<void(VXDoc)>& Listener() {
  static std::function<void(VXDoc)> listener;
  return listener;
}

void TellListener(VXDoc doc) {
  if (Listener()) Listener()(doc);
}

std::int16_t ModifiersOf(Qt::KeyboardModifiers modifiers) {
  std::int16_t bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= kVerdModifierShift;
  if (modifiers & Qt::ControlModifier) bits |= kVerdModifierControl;
  return bits;
}

}  // namespace

AnnotEditSession::AnnotEditSession(PageCanvas& canvas, int page, PDAnnot annot,
                                   const VerdAnnotEditParams& params,
                                   const VerdAnnotEditCallbacks& callbacks, void* client,
                                   const rich_contents::RichSpans& spans)
    : annot_(annot),
      viewerDoc_(canvas.viewerDoc()),
      callbacks_(callbacks),
      client_(client),
      frame_(TextFrameOf(params)),
      wraps_(params.flags & kVerdEditWrap),
      styles_(BaseStyle(params)),
      canvas_(&canvas) {
  document_.setUndoRedoEnabled(true);
  LineGeometry geometry;
  if (wraps_) geometry.wrapWidth = params.wrapWidth.ToDouble();
  geometry.areaWidth = wraps_ ? params.wrapWidth.ToDouble() : frame_.width;
  geometry.lineSpacing = params.lineSpacing.ToDouble();
  layout_ = new MatchedLayout(&document_, styles_, geometry);
  // The document takes ownership of the layout, so the session never deletes it.
  document_.setDocumentLayout(layout_);
  document_.setDocumentMargin(0);
  FillDocument(document_, spans, styles_);
  // Read back from the document rather than copied from the incoming spans, so what the round trip
  // itself alters does not count as a change. Typing a letter and deleting it again leaves the
  // edit unmodified.
  initial_ = Spans();
  // Connected after the fill, so that loading the text is not counted.
  connect(&document_, &QTextDocument::contentsChanged, this, [this] { ++changes_; });
  connect(layout_, &QAbstractTextDocumentLayout::documentSizeChanged, this,
          [this] { TellBoundsChanged(); });
  view_ = new AnnotEditView(
      canvas, page, frame_, &document_, layout_,
      [this](QKeyEvent& event) { return FilterKey(event); }, [this] { Finish(); });
  if (params.title != nullptr)
    view_->setAccessibleName(QString::fromStdU16String(TextOf(params.title, "").units));
  // The registries are filled before the notice goes out, so an observer that looks up the
  // document's edit already finds this one.
  Live().insert(this);
  Register(handle(), this);
  Running()[viewerDoc_] = this;
  canvas.viewport()->update();
  VerdNotice notice{};
  notice.number = VerdNotification::kAnnotEditDidBegin;
  notice.viewerDoc = viewerDoc_;
  notice.annot = annot_;
  Notify(notice);
  TellListener(viewerDoc_);
}

AnnotEditSession::~AnnotEditSession() {
  Live().erase(this);
  Unregister(handle());
  // Close has normally cleared this entry already. By the time the deferred deletion runs, a newer
  // edit may hold the document's slot, so only the session's own entry is erased.
  const auto found = Running().find(viewerDoc_);
  if (found != Running().end() && found->second == this) Running().erase(found);
  // The view's text item shows document_, so the view must go before the members are destroyed. If
  // the viewport took it along earlier, the pointer is null and nothing happens.
  delete view_.data();
}

bool AnnotEditSession::FilterKey(const QKeyEvent& event) {
  if (callbacks_.HandleKey == nullptr || finished_) return false;
  // Escape is always passed as the single unit 0x1B. Keys without text, such as the arrows, go
  // straight to the editor. The length counts UTF-16 units, so a character outside the basic plane
  // counts as 2.
  const QString text = event.key() == Qt::Key_Escape ? QString(QChar(0x1B)) : event.text();
  if (text.isEmpty()) return false;
  bool taken = false;
  RunGuarded(view_, "Typing", [&] {
    taken = callbacks_.HandleKey(client_, reinterpret_cast<const std::uint16_t*>(text.utf16()),
                                 static_cast<std::int32_t>(text.size()),
                                 ModifiersOf(event.modifiers()));
  });
  return taken;
}

void AnnotEditSession::TellBoundsChanged() {
  if (callbacks_.TextBoundsChanged == nullptr || finished_) return;
  const QSizeF size = layout_->textSize();
  // toldSize_ starts as Qt's invalid size of -1 by -1, so the first real size always counts as
  // new.
  if (size == toldSize_) return;
  toldSize_ = size;
  RunGuarded(view_, "Typing", [&] { callbacks_.TextBoundsChanged(client_); });
}

void AnnotEditSession::Finish() {
  if (finished_) return;
  // Set before the view is hidden: hiding can take its focus, and the view answers a lost focus by
  // calling Finish again.
  finished_ = true;
  if (view_ != nullptr) {
    view_->item()->setTextInteractionFlags(Qt::NoTextInteraction);
    view_->hide();
  }
  // EndEdit may close the session: nothing of it is touched afterwards.
  const VerdAnnotEditCallbacks callbacks = callbacks_;
  void* client = client_;
  QWidget* parent = canvas_;
  RunGuarded(parent, "Ending the text edit", [&] { callbacks.EndEdit(client); });
}

rich_contents::RichSpans AnnotEditSession::Spans() const {
  return SpansOfDocument(document_, styles_);
}

FixedRect AnnotEditSession::TextBounds() const {
  const QSizeF size = layout_->textSize();
  // The room is 512 steps of a 16.16 value: a text 100 wide is measured as 100.0078125.
  return PageRectOf(frame_, QRectF(0, 0, size.width() + kBoundsRoom, size.height() + kBoundsRoom));
}

AnnotEditSession& AnnotEditSession::FromHandle(VerdAnnotEdit edit, const char* what) {
  auto* session = reinterpret_cast<AnnotEditSession*>(edit);
  // The handle is the session's address. It is only compared with the live ones before use, so a
  // stale handle raises and is not followed.
  if (!Live().contains(session))
    RaiseError(kErrBadParameter, std::string(what) + ": no such text edit");
  return *session;
}

AnnotEditSession* AnnotEditSession::OfDoc(VXDoc doc) {
  const auto found = Running().find(doc);
  return found == Running().end() ? nullptr : found->second;
}

void AnnotEditSession::Close(AnnotEditSession* session) {
  // The handle goes stale first, so code that runs during the rest of the close can no longer
  // reach the session by it.
  Live().erase(session);
  Unregister(session->handle());
  const auto found = Running().find(session->viewerDoc_);
  if (found != Running().end() && found->second == session) Running().erase(found);
  if (session->view_ != nullptr) session->view_->hide();
  if (session->canvas_ != nullptr) session->canvas_->viewport()->update();
  // A close from inside the session's own Finish returns there first.
  session->deleteLater();
  // The session's fields can still be read here, because deleteLater waits for the event loop.
  VerdNotice notice{};
  notice.number = VerdNotification::kAnnotEditDidEnd;
  notice.viewerDoc = session->viewerDoc_;
  notice.annot = session->annot_;
  Notify(notice);
  TellListener(session->viewerDoc_);
}

QTextCursor AnnotEditSession::textCursor() const {
  // The view is a child of the page view's viewport and can vanish with it while the session lives
  // on.
  if (view_ == nullptr || view_->item() == nullptr)
    RaiseError(kErrGeneral, "the text editor is gone");
  return view_->item()->textCursor();
}

void AnnotEditSession::setTextCursor(const QTextCursor& cursor) {
  if (view_ == nullptr || view_->item() == nullptr)
    RaiseError(kErrGeneral, "the text editor is gone");
  view_->item()->setTextCursor(cursor);
}

void AnnotEditSession::SetLineSpacing(double points) { layout_->SetLineSpacing(points); }

void TellEditChanged(VXDoc doc) { TellListener(doc); }

void SetEditChangeListener(std::function<void(VXDoc)> listener) {
  // There is one listener: a new one replaces the old, and an empty function turns the calls off.
  Listener() = std::move(listener);
}

PageCanvas* AnnotEditSession::canvas() const { return canvas_.data(); }

}  // namespace verdant::text_edit
