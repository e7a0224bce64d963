/*
 * Runs one top-level window around at most one document: opening it from a file or web address,
 * wiring up its views, saving it and closing it. Opening ends in TakeDocument, which takes
 * ownership, stamps the file on disk, makes the saver and has ShowDocument build the canvas and
 * connect the callbacks. SaveNow does the writing and is the callback the DocSaver is given; Save
 * and SaveAs ask ServedSaves instead of calling it. Closing runs the other way, views before saver
 * before document, because the views read the document's pictures. The open windows share one
 * registry, through which a change in typed text finds its window.
 */
#include "host/window/viewer_window.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "host/bars/menus/plugin_menu_bar.h"
#include "host/bars/toolbars/plugin_toolbar_view.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "host/comments/annots/comment_page_layer.h"
#include "host/comments/handles/handle_group_overlay.h"
#include "host/comments/popups/windows/popup_layer.h"
#include "host/comments/textedit/annot_edit_ops.h"
#include "host/comments/textedit/typing_commands.h"
#include "host/console/console_dock.h"
#include "host/document/model/document_file.h"
#include "host/document/model/model_document.h"
#include "host/document/model/served_saves.h"
#include "host/document/security/doc_signatures.h"
#include "host/guard/event_guard.h"
#include "host/howto/how_to_ops.h"
#include "host/net/web_copies.h"
#include "host/organizer/organizer_window.h"
#include "host/organizer/recent_files.h"
#include "host/panels/panel_sites.h"
#include "host/records/plugin_tools.h"
#include "host/runtime/core/notification_center.h"
#include "host/viewer/closing/doc_close_queries.h"
#include "host/viewer/find/find_bar.h"
#include "host/viewer/messagebar/message_bar_control.h"
#include "host/viewer/messagebar/message_bar_view.h"
#include "host/viewer/navigation/page_field.h"
#include "host/viewer/navigation/thumbnail_pane.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/viewer/tools/hand_tool.h"
#include "host/viewer/tools/record_tool.h"
#include "host/viewer/tools/select_tool.h"
#include "host/widgets/host_view.h"
#include "host/widgets/propbar/props_strip.h"
#include "host/window/document_password.h"
#include "host/window/task_bar.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"

namespace verdant {

namespace {

/// The face of a tool button of the plug-in's views: a flip container it
/// fills; a failure leaves what was made.
QWidget* MakeViewButtonFace(PluginToolButton& button) {
  auto* face = new QWidget;
  auto* content = new widgets::HostView(face, widgets::ViewKind::kFlip, 0);
  RunGuarded(nullptr, "Making a toolbar's controls",
             [&] { button.viewBuild.proc(content->handle(), button.viewBuild.data); });
  return face;
}

// Offered when saving; opening uses the wider list below. Both letter cases are listed because
// pattern matching may be case-sensitive.
const QString kPdfFilter = QStringLiteral("PDF files (*.pdf *.PDF);;All files (*)");
// Opening takes comment files too: a reviewer's returned FDF opens its
// document and merges into it.
const QString kOpenFilter = QStringLiteral(
    "PDF and FDF files (*.pdf *.PDF *.fdf *.FDF);;PDF files (*.pdf *.PDF);;"
    "FDF files (*.fdf *.FDF);;All files (*)");
// Upper limits for a new window's size; the constructor goes below them on a small screen.
constexpr int kStartWidth = 1100;
constexpr int kStartHeight = 860;
constexpr int kConsoleHeight = 180;
constexpr double kMostOfTheScreen = 0.9;
// Counts all tries, the first included: the third wrong password ends the asking.
constexpr int kPasswordAttempts = 3;

/// A placeholder for a window without a document.
QWidget* EmptyView() {
  auto* hint = new QLabel(QStringLiteral("Open a PDF file with File \u25B8 Open (Ctrl+O)."));
  hint->setAlignment(Qt::AlignCenter);
  hint->setObjectName(QStringLiteral("emptyView"));
  return hint;
}

/// A file dialog whose name box also takes a web address: the document
/// there is opened, or saved there.
class FileOrAddressDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  /// The address typed, or empty when a file was chosen.
  const QString& address() const { return address_; }

  // An address names no file that QFileDialog::accept could check, so it is kept in address_ and
  // the dialog closes through QDialog::accept, skipping the file handling. The name box is found
  // by the object name Qt gives it; if it is missing, nothing counts as typed.
  void accept() override {
    const auto* box = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = box != nullptr ? box->text().trimmed() : QString();
    if (web_copies::IsWebAddress(typed.toStdString())) {
      address_ = typed;
      QDialog::accept();
      return;
    }
    QFileDialog::accept();
  }

 private:
  QString address_;
};

/// The wait cursor while a server is asked.
class WaitCursor {
 public:
  // Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
  // sees to that on early returns and exceptions, and copying is deleted because a copy would
  // restore twice.
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

/// Asks for a file or a web address; empty when the user cancels.
QString ChooseFile(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title,
                   const QString& start) {
  FileOrAddressDialog dialog(parent, title, start,
                             mode == QFileDialog::AcceptOpen ? kOpenFilter : kPdfFilter);
  // The lookups of the name box and the buttons, here and in accept(), need Qt's own widgets; a
  // native dialog has no such children.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setLabelText(QFileDialog::FileName, QStringLiteral("File name or web address:"));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  // A name typed without an extension gets one: "report" is answered as "report.pdf".
  if (mode == QFileDialog::AcceptSave) dialog.setDefaultSuffix(QStringLiteral("pdf"));
  if (mode == QFileDialog::AcceptSave && !start.isEmpty()) dialog.selectFile(start);
  // The dialog enables its button only for names of files; an address counts too.
  auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  if (box != nullptr && buttons != nullptr)
    QObject::connect(box, &QLineEdit::textChanged, &dialog, [buttons, mode](const QString& text) {
      // Connected after the dialog's own handler for the same signal, so it runs later and can
      // enable the button that handler has just disabled. Other text is left to the dialog's own
      // judgement.
      if (!web_copies::IsWebAddress(text.trimmed().toStdString())) return;
      const auto which =
          mode == QFileDialog::AcceptOpen ? QDialogButtonBox::Open : QDialogButtonBox::Save;
      if (QPushButton* accept = buttons->button(which)) accept->setEnabled(true);
    });
  if (dialog.exec() != QDialog::Accepted) return {};
  // Tested before the selected files, because for an address accept() bypassed the file selection
  // altogether.
  if (!dialog.address().isEmpty()) return dialog.address();
  if (dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

// Made on first use, so it does not depend on the order in which statics are initialised. The
// pointers own nothing: a window enters in its constructor and leaves in its destructor, which
// keeps them in order of creation.
std::vector<ViewerWindow*>& Registry() {
  static std::vector<ViewerWindow*> windows;
  return windows;
}

}  // namespace

const std::vector<ViewerWindow*>& ViewerWindow::All() { return Registry(); }

// The handle is the document's own address, so it is good only while document_ holds that
// document. Don't keep one across CloseDocument.
VXDoc ViewerWindow::documentHandle() const {
  return document_ == nullptr ? nullptr : document_->handle();
}

// Leaves the window without a document: the hint in the middle and the navigation pane at rest.
// The callbacks connected here stay for the window's whole life while documents come and go, which
// is why they test canvas_ and document_ when they run.
ViewerWindow::ViewerWindow(ViewerApp& app)
    : app_(app),
      console_(new ConsoleDock(this)),
      navigation_(new ThumbnailPane(devicePixelRatioF(), this)),
      pageField_(new PageField),
      findBar_(new FindBar(this)) {
  // An accepted close deletes the window, so it has to be created with new, and pointers to it end
  // with the close.
  setAttribute(Qt::WA_DeleteOnClose);
  Registry().push_back(this);
  // While a comment's text is typed the properties toolbar shows its styles.
  text_edit::SetEditChangeListener([](VXDoc doc) {
    // The listener captures nothing and goes through the registry, so it doesn't depend on the
    // window that set it still being there. Windows without a document are skipped first, since
    // their null handle would match a null doc.
    for (ViewerWindow* window : All())
      if (window->document_ != nullptr && window->propsStrip_ != nullptr &&
          window->documentHandle() == doc)
        window->propsStrip_->Changed();
    // Undo and Redo turn to the typed text and back.
    for (ViewerWindow* window : All())
      if (window->document_ != nullptr && window->documentHandle() == doc) window->RefreshSoon();
  });
  // As big as is comfortable, but never past the screen.
  const QSize room = screen()->availableGeometry().size() * kMostOfTheScreen;
  // With 1000 by 700 available, room is 900 by 630 and the window opens at that size; with 1920 by
  // 1080, room is 1728 by 972 and the limits of 1100 by 860 apply.
  resize(std::min(kStartWidth, room.width()), std::min(kStartHeight, room.height()));
  tools_.Add(std::make_unique<SelectTool>());
  tools_.Add(std::make_unique<HandTool>());
  // Covers the records that exist by now; those added or removed later arrive through the listener
  // set further down.
  for (VerdToolRecord* record : PluginTools::records())
    tools_.Add(std::make_unique<RecordTool>(record));
  // The canvas exists only while a document is shown, and the properties strip is made later in
  // this constructor and deleted early in the destructor, so both are tested.
  tools_.set_onChange([this] {
    if (canvas_ != nullptr) canvas_->ToolChanged();
    if (propsStrip_ != nullptr) propsStrip_->Changed();
    Refresh();
  });
  addDockWidget(Qt::LeftDockWidgetArea, navigation_);
  addDockWidget(Qt::BottomDockWidgetArea, console_);
  console_->hide();
  resizeDocks({navigation_}, {navigation_->minimumSizeHint().width()}, Qt::Horizontal);
  resizeDocks({console_}, {kConsoleHeight}, Qt::Vertical);
  // NoteUntoldChanges compares change counts: if the model last told of change 12 and the script
  // brought the count to 15, everything is drawn again; if it is still 12, nothing is.
  console_->set_onRan([this] {
    // A script may change the document without telling which page.
    if (document_ != nullptr)
      RunGuarded(this, "The document could not be read", [&] { document_->NoteUntoldChanges(); });
    Refresh();
  });
  navigation_->set_onGoTo([this](int page) {
    if (canvas_ != nullptr) canvas_->GoToPage(page);
  });
  // Unlike a click in the navigation pane, this hands the focus to the canvas, so that the keys
  // pressed next go to the pages and not to the field.
  pageField_->set_onGoTo([this](int page) {
    if (canvas_ == nullptr) return;
    canvas_->GoToPage(page);
    canvas_->setFocus();
  });
  BuildCommands();
  BuildMenus();
  AttachPluginMenus(*this);
  BuildToolBar();
  // Passed as a function, not a value, so that the bar gets the document of the moment, or null
  // when none is open.
  AddTaskBar(*this, [this] { return document_ != nullptr ? document_->doc() : nullptr; });
  // A row of its own while it shows: beside the toolbars it had only what
  // they left, and its buttons went behind the extension arrow.
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, findBar_);
  PluginToolbarView::SetViewFaceMaker(&MakeViewButtonFace);
  pluginToolbars_ = new PluginToolbarView(*this);
  propsStrip_ = new widgets::PropsStrip(*this, [this] { return documentHandle(); });
  // The listener captures this window, so the token is kept and the destructor has to take the
  // listener out again.
  recordListener_ = PluginTools::AddListener([this](VerdToolRecord* record, bool added) {
    if (added) {
      AddRecordTool(record);
    } else {
      RemoveRecordTool(record);
    }
  });
  navigation_->Rest();
  setCentralWidget(EmptyView());
  Refresh();
}

// Asks nothing; the questions belong to CloseDocument. After an ordinary close the document is
// already gone and most steps find nothing to do, but a window deleted directly still has its
// document, so the whole order is kept here too.
ViewerWindow::~ViewerWindow() {
  // Comes first, so that no record added or removed from now on calls into a window that is half
  // gone.
  PluginTools::RemoveListener(recordListener_);
  // The plug-in's toolbar goes while the document it shows is still here.
  delete propsStrip_;
  // Cleared at once because callbacks that may still run during the rest of the destructor test
  // this pointer.
  propsStrip_ = nullptr;
  // The views read the document's pictures: they go first.
  ForgetDocumentViews();
  popups_.reset();
  setCentralWidget(EmptyView());
  // The canvas belonged to the pane just replaced, which Qt disposes of, so the pointer must not
  // be used again.
  canvas_ = nullptr;
  navigation_->SetPages(nullptr, {});
  ForgetText();
  saver_.reset();
  document_.reset();
  // The window stays listed until its document is gone, and the organizer is told after that, when
  // the registry no longer holds it.
  std::erase(Registry(), this);
  organizer::DocumentsChanged();
}

// Has to run while document_ is set, because the panels are detached by its handle. A second call,
// as from the destructor after CloseDocument, returns at once.
void ViewerWindow::ForgetDocumentViews() {
  if (document_ == nullptr) return;
  panel_sites::Detach(documentHandle());
  findBar_->SetDocument(nullptr, nullptr, {});
}

// Null for an unknown name, so callers must test the answer. The lookup uses find, which adds no
// empty entry as operator[] would.
QAction* ViewerWindow::command(const std::string& name) const {
  const auto found = commands_.find(name);
  return found == commands_.end() ? nullptr : found->second;
}

// The window changes only in TakeDocument: a cancelled password or an unreadable file returns
// false before that and leaves it as it was.
bool ViewerWindow::OpenFile(const std::string& path, bool untitled) {
  if (!untitled && web_copies::IsWebAddress(path)) return OpenWebFile(path);
  std::string password;
  if (NeedsPassword(path)) {
    const std::optional<std::string> given = AskPassword(path);
    if (!given) return false;  // the user gave up
    password = *given;
  }
  std::unique_ptr<ViewerDocument> opened;
  if (!RunGuarded(this, "The file could not be opened",
                  [&] { opened = ViewerDocument::Open(path, untitled, password); }))
    return false;
  // An untitled document is a copy of ours, not a file the user chose, so it is not noted as
  // recent.
  if (!untitled) organizer::NoteRecentFile(path);
  TakeDocument(std::move(opened), path);
  return true;
}

// Until a ViewerDocument exists, the fetched working copy is this method's to remove, on refusal
// and on failure alike. Once the document is open, its destructor takes over that duty.
bool ViewerWindow::OpenWebFile(const std::string& url) {
  std::optional<web_copies::WebFetch> fetched;
  {
    // Scoped to the fetch, so that the wait cursor is gone before the password is asked.
    const WaitCursor waiting;
    if (!RunGuarded(this, "The document could not be opened",
                    [&] { fetched = web_copies::Fetch(url); }))
      return false;
  }
  if (!fetched) return false;  // the file system has said why
  auto origin = std::make_unique<DocumentFile>(fetched->remote, url);
  const std::string& copy = fetched->workingCopy;
  std::string password;
  if (NeedsPassword(copy)) {
    const std::optional<std::string> given = AskPassword(copy);
    if (!given) {
      // The server's file is let go before its local copy is removed; no document has taken either
      // of them yet.
      origin.reset();
      web_copies::RemoveWorkingCopy(copy);
      return false;
    }
    password = *given;
  }
  std::unique_ptr<ViewerDocument> opened;
  if (!RunGuarded(this, "The document could not be opened", [&] {
        opened = ViewerDocument::OpenWorkingCopy(copy, std::move(origin), url, password);
      })) {
    // Only the copy is left to remove: origin was moved into the call, which takes it on failure
    // too.
    web_copies::RemoveWorkingCopy(copy);
    return false;
  }
  TakeDocument(std::move(opened), url);
  return true;
}

// Expects a window that shows no document, as it takes no earlier views down; Open turns to a new
// window for that reason. document_ is set first because the stamp, the saver's handle and
// ShowDocument all read it.
void ViewerWindow::TakeDocument(std::unique_ptr<ViewerDocument> opened,
                                const std::string& shownPath) {
  document_ = std::move(opened);
  StampDiskFile();
  saver_ = std::make_unique<DocSaver>(documentHandle(),
                                      [this](bool choosePath) { return SaveNow(choosePath); });
  organizer::DocumentsChanged();
  ShowDocument();
  if (DocumentWasRepaired(document_->doc())) TellRepaired(shownPath);
}

void ViewerWindow::TellRepaired(const std::string& path) {
  // Said over the open document, without stopping anything.
  auto* notice =
      new QMessageBox(QMessageBox::Warning, QStringLiteral("Damaged File"),
                      QString::fromStdString(RepairedFileNotice(path)) + QStringLiteral("."),
                      QMessageBox::Ok, this);
  notice->setObjectName(QStringLiteral("repairedNotice"));
  notice->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once, where exec() would hold up the opening until the notice is answered.
  // The notice deletes itself when closed.
  notice->open();
}

// Answers no value both when the user cancels and when the tries run out, so callers simply stop;
// only the second case is reported, here. An empty password that is confirmed still counts as a
// try, because `given` and not the text marks a cancel.
std::optional<std::string> ViewerWindow::AskPassword(const std::string& path) {
  const QString name = QFileInfo(QString::fromStdString(path)).fileName();
  QString question =
      QStringLiteral("\u201C%1\u201D is protected by a password. Password:").arg(name);
  for (int attempt = 0; attempt < kPasswordAttempts; ++attempt) {
    bool given = false;
    const QString typed = QInputDialog::getText(this, QStringLiteral("Password"), question,
                                                QLineEdit::Password, QString(), &given);
    if (!given) return std::nullopt;
    if (PasswordOpens(path, typed.toStdString())) return typed.toStdString();
    question = QStringLiteral("The password is wrong. Password for \u201C%1\u201D:").arg(name);
  }
  ReportFailure(this, QStringLiteral("The file could not be opened"),
                QString::fromStdString(path) + QStringLiteral(": the password is wrong"));
  return std::nullopt;
}

// Builds the views of document_ and connects them. The local reference serves this set-up only:
// callbacks that need the document later go through document_, which may be empty by then.
void ViewerWindow::ShowDocument() {
  ViewerDocument& document = *document_;
  // Made without a parent; adding it to the layout in DocumentPane gives it one, and from then on
  // the pane owns it.
  canvas_ = new PageCanvas(document.pictures(), tools_);
  canvas_->setObjectName(QStringLiteral("pages"));
  canvas_->SetPages(document.boxes());
  canvas_->SetDocument(document.handle(), document.doc(), &document.selection());
  canvas_->SetLayer(std::make_unique<CommentPageLayer>(*canvas_));
  document.selection().set_onChange([this](int page, PDAnnot annot, bool added) {
    // Plug-ins keep handles for what is selected: tell them every change,
    // the host's own (a press on the bare page) included.
    VerdNotice notice{};
    notice.number = added ? VerdNotification::kAnnotAddedToSelection
                          : VerdNotification::kAnnotRemovedFromSelection;
    notice.viewerDoc = documentHandle();
    notice.document = document_ != nullptr ? document_->doc() : nullptr;
    notice.pageNumber = page;
    notice.annot = annot;
    Notify(notice);
    if (canvas_ != nullptr) canvas_->viewport()->update();
    propsStrip_->Changed();
    RefreshSoon();
  });
  ShowAuthoringIn(*canvas_);
  ShowTextSelectionIn(*canvas_);
  ShowGridIn(*canvas_);
  canvas_->SetFit(PageCanvas::Fit::kPage);  // the whole first page, centred
  canvas_->set_onViewChange([this] { Refresh(); });
  ShowHandleGroupsIn(*canvas_, document.doc());
  setCentralWidget(DocumentPane(document));
  // Qt would show them only after the next layout, which then gives their
  // room to the navigation pane.
  centralWidget()->show();
  canvas_->show();
  // Held by the window, not by the canvas it sits on, so closing has to reset it before the pane
  // is replaced.
  popups_ = std::make_unique<popup_notes::PopupLayer>(*canvas_, document.doc(), document.undo());
  canvas_->setFocus();
  navigation_->SetPages(&document.pictures(), document.boxes());
  navigation_->Wake();
  const auto viewerDoc = document.handle();
  panel_sites::Attach(*this, viewerDoc);
  // The page count is asked for when needed, so it stays right after pages are added or removed;
  // with no document it is 0.
  findBar_->SetDocument(viewerDoc, document.doc(), [this] {
    return document_ != nullptr ? static_cast<int>(document_->boxes().size()) : 0;
  });
  console_->set_document(document.doc());
  // Pictures arrive some time after they are asked for, by when the canvas may be gone. Full pages
  // go to the canvas, thumbnails to the navigation pane.
  document.pictures().set_onReady(PagePictures::Kind::kPage, [this](int page) {
    if (canvas_ != nullptr) canvas_->PictureReady(page);
  });
  document.pictures().set_onReady(PagePictures::Kind::kThumbnail,
                                  [this](int page) { navigation_->Ready(page); });
  // Called at the end of RedrawChanges. When pages moved, the boxes have been read again by then,
  // so both views get the new list and all text is forgotten; otherwise the page list still holds
  // and a repaint is enough.
  document.set_onChange([this](bool pagesMoved) {
    // Redaction and page edits change the text: it is read again.
    if (!pagesMoved) ForgetPageTexts();
    if (pagesMoved) {
      ForgetText();
      canvas_->SetPages(document_->boxes());
      navigation_->SetPages(&document_->pictures(), document_->boxes());
    }
    canvas_->viewport()->update();
    navigation_->list()->viewport()->update();
    Refresh();
  });
  document.undo().set_onChange([this] { Refresh(); });
  propsStrip_->Changed();
  Refresh();
}

// Answers whether closing may go on, not whether anything was saved: true for an unchanged
// document and for Discard, false for Cancel. For Save it is the result of saving, so a save that
// fails or is cancelled keeps the document open.
bool ViewerWindow::AskToSaveChanges() {
  if (document_ == nullptr) return true;
  bool modified = false;
  RunGuarded(this, "The document could not be read", [&] { modified = document_->modified(); });
  if (!modified) return true;
  const QMessageBox::StandardButton answer = QMessageBox::question(
      this, QStringLiteral("Unsaved changes"),
      QStringLiteral("Save the changes to \u201C%1\u201D before closing?")
          .arg(document_->displayName()),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Cancel) return false;
  return answer == QMessageBox::Discard || Save();
}

QWidget* ViewerWindow::DocumentPane(ViewerDocument& document) {
  // The message bars sit above the pages, beside neither pane nor dock.
  auto* pane = new QWidget;
  pane->setObjectName(QStringLiteral("documentPane"));
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const VXDoc viewerDoc = document.handle();
  auto* bars = new MessageBarView(pane, [this, viewerDoc](const std::string& page) {
    RunGuarded(this, "The how-to page could not be shown", [&] {
      how_to::SetHowToPage(viewerDoc, page.c_str());
      how_to::ShowHowToPanel(viewerDoc);
    });
  });
  column->addWidget(bars);
  // The stretch of 1 gives the canvas all the spare height; the bars above take what they need.
  column->addWidget(canvas_, 1);
  (new MessageBarControl(*bars, viewerDoc, document.doc()))->RefreshSoon();
  return pane;
}

// Both questions come before anything is taken down, so an answer of false leaves the document and
// its views whole. Typing is finished first, so that text still being typed counts among the
// changes asked about. A window without a document passes straight through and answers true.
bool ViewerWindow::CloseDocument() {
  FinishTyping();
  // Plug-ins ask first (a review may offer to publish), then the saving.
  if (document_ != nullptr && !close_queries::MayClose(document_->handle())) return false;
  if (!AskToSaveChanges()) return false;
  ForgetDocumentViews();
  popups_.reset();
  navigation_->Rest();  // before the swap, so it keeps its width
  setCentralWidget(EmptyView());
  canvas_ = nullptr;
  navigation_->SetPages(nullptr, {});
  console_->set_document(nullptr);
  ForgetText();
  saver_.reset();
  document_.reset();
  organizer::DocumentsChanged();
  propsStrip_->Changed();
  Refresh();
  return true;
}

// The choice may be a web address as well as a file; OpenFile tells them apart. A window that
// already shows a document keeps it, and the new one gets its own window.
void ViewerWindow::Open() {
  const QString path = ChooseFile(this, QFileDialog::AcceptOpen, QStringLiteral("Open"), QString());
  if (path.isEmpty()) return;
  if (document_ == nullptr) {
    OpenFile(path.toStdString(), false);
  } else {
    app_.OpenWindow(path.toStdString(), false);
  }
}

// False covers no document, a cancelled dialog and a failure, which RunGuarded has reported by
// then. The flag asks for the present save path; SaveAs passes true to have one chosen.
bool ViewerWindow::Save() {
  if (document_ == nullptr) return false;
  bool saved = false;
  RunGuarded(this, "The document could not be saved",
             [&] { saved = ServedSaves::SaveViewerDoc(documentHandle(), false); });
  return saved;
}

bool ViewerWindow::SaveAs() {
  if (document_ == nullptr) return false;
  bool saved = false;
  RunGuarded(this, "The document could not be saved",
             [&] { saved = ServedSaves::SaveViewerDoc(documentHandle(), true); });
  return saved;
}

// Settles the target, then asks about a version changed on disk and about signatures, and only
// then writes. Any refusal returns false before the document's file is touched. An untitled
// document has no save path, so it is asked for one even when choosePath is false.
bool ViewerWindow::SaveNow(bool choosePath) {
  if (document_ == nullptr) return false;
  FinishTyping();
  std::string target = document_->savePath();
  if (choosePath || document_->untitled()) {
    const QString start =
        document_->untitled() ? document_->displayName() : QString::fromStdString(target);
    const QString path =
        ChooseFile(this, QFileDialog::AcceptSave, QStringLiteral("Save As"), start);
    if (path.isEmpty()) return false;
    target = path.toStdString();
  }
  switch (AskIfChangedOnDisk(target)) {
    case ChangedOnDisk::kKeep:
      return false;
    case ChangedOnDisk::kSaveAs:
      // Starts over with a name to choose, so the new target goes through the same questions.
      // Choosing the changed file again brings this question back, until the user overwrites,
      // keeps or cancels.
      return SaveNow(true);
    case ChangedOnDisk::kNotChanged:
    case ChangedOnDisk::kOverwrite:
      break;
  }
  if (!ConfirmSignatureSave(target)) return false;
  // Optional, so that it starts only for an upload and can be ended before the next dialog shows.
  std::optional<WaitCursor> waiting;
  if (web_copies::IsWebAddress(target)) waiting.emplace();
  bool changedThere = false;
  std::string said;
  const bool saved = RunGuarded(this, "The document could not be saved", [&] {
    try {
      document_->SaveAs(target);
    } catch (const HostError& error) {
      // Someone saved over the server's copy meanwhile: asked below instead.
      if (!web_copies::TakeServerCopyChanged()) throw;
      // Swallowing this one error makes RunGuarded see a success, so `saved` comes back true. That
      // is why changedThere is tested before `saved` is returned.
      changedThere = true;
      said = error.detail();
    }
  });
  waiting.reset();
  if (saved) StampDiskFile();
  Refresh();  // a refused upload leaves it changed: the title says so
  if (changedThere) return OfferSaveAs(said);
  return saved;
}

// Takes the path from the document, so after a save it must run once SaveAs has stored the new
// one.
void ViewerWindow::StampDiskFile() {
  stampedPath_ = document_ == nullptr ? std::string() : document_->savePath();
  diskStamp_ = StampOf(stampedPath_);
}

// With a.pdf open, saving to b.pdf asks nothing here, as the stamp belongs to a.pdf. Saving to
// a.pdf compares its stamp now with the one kept, and asks only if they differ.
ViewerWindow::ChangedOnDisk ViewerWindow::AskIfChangedOnDisk(const std::string& target) {
  // Only the file this window read or wrote last can have changed under it;
  // one it never knew, or one that is gone, is simply written.
  if (target != stampedPath_ || !diskStamp_) return ChangedOnDisk::kNotChanged;
  const std::optional<DiskStamp> now = StampOf(target);
  if (!now || *now == *diskStamp_) return ChangedOnDisk::kNotChanged;
  const QString name = QFileInfo(QString::fromStdString(target)).fileName();
  // Standard buttons are borrowed for their values and given other words: Save stands for
  // overwriting, SaveAll for another name, Cancel for keeping the version on disk.
  QMessageBox box(
      QMessageBox::Warning, QStringLiteral("Changed on Disk"),
      QStringLiteral("\u201C%1\u201D was changed on disk since you opened or last saved it, "
                     "by another program or another person.\n\nKeep that version, overwrite it "
                     "with yours (what was written there is lost), or save yours under another "
                     "name?")
          .arg(name),
      QMessageBox::Cancel | QMessageBox::Save | QMessageBox::SaveAll, this);
  box.setObjectName(QStringLiteral("changedOnDisk"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Keep That Version"));
  box.button(QMessageBox::Save)->setText(QStringLiteral("Overwrite"));
  box.button(QMessageBox::SaveAll)->setText(QStringLiteral("Save As\u2026"));
  box.setDefaultButton(QMessageBox::SaveAll);
  // Escape or closing the box lands in the default case below, which writes nothing.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return ChangedOnDisk::kOverwrite;
    case QMessageBox::SaveAll:
      return ChangedOnDisk::kSaveAs;
    default:
      return ChangedOnDisk::kKeep;
  }
}

bool ViewerWindow::OfferSaveAs(const std::string& said) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Changed on the Server"),
                  QString::fromStdString(said), QMessageBox::Cancel, this);
  QPushButton* saveAs = box.addButton(QStringLiteral("Save As…"), QMessageBox::AcceptRole);
  box.setDefaultButton(saveAs);
  box.exec();
  // The button is one added by hand, which exec() does not identify by a standard value, so the
  // clicked button itself is compared.
  if (box.clickedButton() != saveAs) return false;
  return SaveNow(true);
}

// An empty question means there is nothing to confirm. If the check itself fails, the answer is
// no, so the file isn't written. Cancel is the default button, so pressing Enter doesn't save over
// a signature.
bool ViewerWindow::ConfirmSignatureSave(const std::string& target) {
  std::string question;
  const bool checked = RunGuarded(this, "The document could not be saved", [&] {
    question = SignatureSaveQuestion(document_->doc(), target);
  });
  if (!checked) return false;
  if (question.empty()) return true;
  return QMessageBox::question(
             this, QStringLiteral("Signed Document"), QString::fromStdString(question),
             QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Save;
}

void ViewerWindow::FinishTyping() {
  // What is being typed on a page goes into the document before it is saved.
  text_edit::EndTypingOfDoc(documentHandle());
}

// The document's own history is used only when UndoTyping answers that it took nothing back. Its
// flag gives the direction: false here, true in Redo.
void ViewerWindow::Undo() {
  if (document_ == nullptr) return;
  RunGuarded(this, "Undo failed", [&] {
    // While a comment's text is typed, Undo takes back typing.
    if (!text_edit::UndoTyping(documentHandle(), false)) document_->undo().Undo();
  });
  Refresh();
}

void ViewerWindow::Redo() {
  if (document_ == nullptr) return;
  RunGuarded(this, "Redo failed", [&] {
    if (!text_edit::UndoTyping(documentHandle(), true)) document_->undo().Redo();
  });
  Refresh();
}

// The console is shown before the file is read, so that a failure to read it can be seen there.
// The file is read in binary, which keeps its line endings as they are.
void ViewerWindow::RunConsoleFile(const std::string& path) {
  console_->show();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    console_->Print(QStringLiteral("cannot read the script %1").arg(QString::fromStdString(path)));
    return;
  }
  std::ostringstream text;
  text << file.rdbuf();
  console_->Run(text.str(), path);
}

// Ignoring the event is what keeps the window open when the user cancels; accepting it also
// deletes the window.
void ViewerWindow::closeEvent(QCloseEvent* event) {
  if (CloseDocument()) {
    event->accept();
  } else {
    event->ignore();
  }
}

void ViewerWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // This event comes when the window loses activation as well as when it gains it; only the gain
  // matters here.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) RefreshSoon();
}

}  // namespace verdant
