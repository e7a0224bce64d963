/*
 * Shows script-made buttons on two host toolbars, one for the application and one for documents,
 * and runs their scripts when the host asks. A CJSToolBar owns its buttons, and each button hands
 * the host its own address as callback data; the static procedures turn that back into a button
 * and reach RunScript. Destroying a button releases the host's one, so removal is a matter of
 * erasing it from the list. A closing document's buttons go through a notification that each
 * toolbar registers for itself.
 */
#include "script/toolbuttons/script_tool_buttons.h"

#include <algorithm>
#include <optional>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/qs_val.h"
#include "core/warnings/warning_channel.h"
#include "script/dialogs/agg_texts.h"
#include "script/dialogs/dialog_trust.h"
#include "script/toolbuttons/icon_png.h"
#include "verd_icons.h"
#include "verd_notifications.h"

namespace vidadi {

namespace {

constexpr const char* kAppToolbarName = "JSAppToolBar";
constexpr const char* kDocToolbarName = "JSDocToolBar";
constexpr std::int16_t kLabelPriority = 1000;
/// The longest an enable or marked script may take: the toolbar asks it at
/// every update, so one that loops must not hold the window.
constexpr double kTestTimeLimit = 1.0;

// Made by Get at first need; DestroyAll deletes them and sets them back to null, so that a later
// Get builds new ones.
CJSToolBar* gAppToolbar = nullptr;
CJSToolBar* gDocToolbar = nullptr;

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// Tightens an engine's time limit for a while.
class StTimeLimit {
 public:
  StTimeLimit(QSHFTContext engine, double seconds)
      : engine_(engine), saved_(QS().GetExecutionTimeLimit(engine)) {
    // Only lowers a limit that is set: a saved 10 becomes 1, a saved 0.5 stays. A saved value of 0
    // or less is kept out of the comparison, since the minimum would pick it and the tighter limit
    // would be lost.
    QS().SetExecutionTimeLimit(engine, saved_ > 0 ? std::min(saved_, seconds) : seconds);
  }
  ~StTimeLimit() {
    // A destructor must not raise; the engine keeps the shorter limit.
    Guarded(0, WarnOnError("restore a script's time limit", ""), [&] {
      QS().SetExecutionTimeLimit(engine_, saved_);
      return 0;
    });
  }
  StTimeLimit(const StTimeLimit&) = delete;
  StTimeLimit& operator=(const StTimeLimit&) = delete;

 private:
  QSHFTContext engine_;
  double saved_;
};

}  // namespace

// The host keeps `this` for its callbacks, so the object must stay at one address for as long as
// the host's button lives; the toolbar therefore holds it by pointer.
CJSToolButton::CJSToolButton(ScriptToolButtonSpec spec) : spec_(std::move(spec)) {
  const VerdViewTable& view = *gHost.verdView.table;
  button_ = view.NewToolButton(gHost.core->InternAtom(spec_.commandName.c_str()), false);
  view.SetToolButtonExecuteProc(button_, &Execute, this);
  view.SetToolButtonEnableProc(button_, &IsEnabled, this);
  view.SetToolButtonMarkedProc(button_, &IsMarked, this);
  // A button without a document has no owner to wait for, so it gets no visibility procedure.
  if (spec_.document != nullptr) view.SetToolButtonVisibleProc(button_, &IsVisible, this);
  view.SetToolButtonHelpText(button_, spec_.tooltip.c_str());
  std::string label = spec_.label;
  // With neither label nor icon the button would have nothing to show, so the tooltip serves as
  // its label.
  if (label.empty() && spec_.iconPixels.empty()) label = spec_.tooltip;
  if (!label.empty()) view.SetToolButtonLabel(button_, label.c_str(), kLabelPriority);
  if (!spec_.iconPixels.empty()) {
    const std::vector<std::uint8_t> png =
        PngOfPixels(spec_.iconPixels.data(), spec_.iconWidth, spec_.iconHeight);
    const VerdIconStream stream{gHost.support->OpenMemoryStream(png.data(), png.size()),
                                kVerdIconNormal, 0};
    view.SetToolButtonIcon(button_, view.NewIconFromStreams(kVerdIconBundle, &stream, 1));
  }
}

CJSToolButton::~CJSToolButton() {
  if (button_ == nullptr) return;
  // A destructor must not raise; the log hears why.
  Guarded(0, WarnOnError("let go of a script's tool button", ""), [&] {
    gHost.verdView->ReleaseToolButton(button_);  // takes it off its toolbar too
    return 0;
  });
}

// A button without a document counts as in front whatever document is active.
bool CJSToolButton::OwnerInFront() const {
  return spec_.document == nullptr || spec_.document == gHost.verdView->GetActiveDoc();
}

// Runs one script of the button in the front document's engine, or in the application's when no
// document is open or it has no script object. The answer is the script's result as a boolean. It
// is false when the script fails, and also when a test finds the engine busy, so the button is
// greyed or unmarked for that update.
bool CJSToolButton::RunScript(const std::string& text, bool isTest) const {
  const VXDoc front = gHost.verdView->GetActiveDoc();
  const PDDoc frontDoc = front == nullptr ? nullptr : gHost.verdView->PDDocOfDoc(front);
  const QSHFTObject docObject = frontDoc == nullptr ? nullptr : QS().DocScriptObject(frontDoc);
  const QSHFTContext engine =
      docObject != nullptr ? QS().GetEngine(docObject) : QS().GetAppEngine();
  if (isTest && QS().EngineBusy(engine)) return false;  // never inside another script
  const StQSEngine request(engine);
  const QSHFTObject event = QS().NewEvent(engine);
  const auto cabinet = static_cast<SXCabinet>(QS().GetPrivateData(event, "Event"));
  // The event counts as "Doc" only while the button's own document is in front; an application
  // button's event stays "App" even over an open document.
  const bool own = spec_.document != nullptr && spec_.document == front;
  gHost.sxExtra->CabinetPutAtom(cabinet, "asType", gHost.core->InternAtom(own ? "Doc" : "App"));
  gHost.sxExtra->CabinetPutAtom(cabinet, "asName", gHost.core->InternAtom("Exec"));
  if (docObject != nullptr) QS().SetEventDocObject(event, docObject);
  // Trust follows the script that made the button, not what pressed it: a
  // console's app.runCommand gives a document's button nothing of its own.
  if (spec_.madeByTrustedScript)
    MarkTrustedMakerEvent(engine, event);
  else
    QS().IsolateEvent(event);
  // Scripts shared by several buttons can tell from event.targetName which one they run for.
  const CQS::Val targetName(engine, spec_.name.c_str());
  const CQS::Val key(engine, "targetName");
  QS().PutProperty(event, key.handle(), targetName.handle());
  CQS::Val result(engine);
  bool ran = false;
  {
    // Left empty for an exec script, which runs under the engine's own limit. For a test the old
    // limit comes back at the end of this block, before the outcome is handled.
    std::optional<StTimeLimit> limit;
    if (isTest) limit.emplace(engine, kTestTimeLimit);
    ran = QS().RunScript(engine, text.c_str(), spec_.name.c_str(), 1, event, docObject,
                         result.handle());
  }
  if (!ran) {
    // The console line, led by the button's name, is the only trace of a script's own exception;
    // callers just see false.
    CQS::Val pending(engine);
    if (QS().TakePendingException(engine, pending.handle()))
      QS().ConsolePrint((spec_.name + ": " + pending.GetStdString()).c_str());
    return false;
  }
  return QS().ValueAsBool(result.handle());
}

// Host errors are shown to the user here, because a press is a user's act; the enable and marked
// procedures answer false instead. The script's result is ignored, and a button without an exec
// script does nothing.
void CJSToolButton::Execute(void* data) {
  const auto* button = static_cast<const CJSToolButton*>(data);
  Guarded(0, ReportToUser, [&] {
    if (!button->spec_.exec.empty()) button->RunScript(button->spec_.exec, false);
    return 0;
  });
}

// The owner is checked first, so a document button's enable script does not run while another
// document is in front. Without an enable script the button is enabled.
bool CJSToolButton::IsEnabled(void* data) {
  const auto* button = static_cast<const CJSToolButton*>(data);
  // An enable procedure answers: the button is greyed.
  return Guarded(false, [&] {
    if (!button->OwnerInFront()) return false;
    if (button->spec_.enable.empty()) return true;
    return button->RunScript(button->spec_.enable, true);
  });
}

// An empty script means no mark, the opposite of the default for enabling.
bool CJSToolButton::IsMarked(void* data) {
  const auto* button = static_cast<const CJSToolButton*>(data);
  // A check-mark procedure answers: no mark.
  return Guarded(false, [&] {
    if (!button->OwnerInFront() || button->spec_.marked.empty()) return false;
    return button->RunScript(button->spec_.marked, true);
  });
}

bool CJSToolButton::IsVisible(void* data) {
  return static_cast<const CJSToolButton*>(data)->OwnerInFront();
}

// ---- toolbars ----

CJSToolBar::CJSToolBar(bool documents) : documents_(documents) {
  const char* name = documents ? kDocToolbarName : kAppToolbarName;
  // The host's toolbar is looked up before one is made, because the destructor leaves it in place:
  // after DestroyAll, a new CJSToolBar takes up the same one again.
  toolbar_ = gHost.verdView->GetToolbarByName(name);
  if (toolbar_ == nullptr) {
    const std::string title =
        LocalizedUtf8(documents ? IDS_JS_DIALOG_WARNING_TITLE : IDS_JSTOOLBAR_NAME);
    toolbar_ = gHost.verdView->NewToolbar(name, title.c_str());
  }
  // The wrapped callback is kept in a member, since unregistering has to name the same callback
  // and data as registering.
  closing_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&DocumentClosing));
  gHost.verdView->RegisterNotification(VerdNotification::kDocWillClose, gHost.extension, closing_,
                                       this);
}

// Notices are stopped before the buttons go, so that a closing document does not reach a list
// being emptied. If that fails, the buttons are released all the same.
CJSToolBar::~CJSToolBar() {
  // A destructor must not raise; the log hears why.
  Guarded(0, WarnOnError("stop hearing of closing documents for the script tool buttons", ""), [&] {
    gHost.verdView->UnregisterNotification(VerdNotification::kDocWillClose, gHost.extension,
                                           closing_, this);
    return 0;
  });
  buttons_.clear();
}

// The slot is filled only after the constructor has succeeded, so a failed attempt is made afresh
// at the next call. The reference holds until DestroyAll.
CJSToolBar& CJSToolBar::Get(bool documents) {
  CJSToolBar*& slot = documents ? gDocToolbar : gAppToolbar;
  if (slot == nullptr) slot = new CJSToolBar(documents);
  return *slot;
}

void CJSToolBar::DestroyAll() {
  delete gDocToolbar;
  gDocToolbar = nullptr;
  delete gAppToolbar;
  gAppToolbar = nullptr;
}

// Gives the first match in toolbar order, or null. The list keeps ownership, so the pointer ends
// with the button's removal.
CJSToolButton* CJSToolBar::Find(const std::string& name) {
  for (const auto& button : buttons_)
    if (button->name() == name) return button.get();
  return nullptr;
}

// Keeps the list in the same order as the host's toolbar, since positions are looked up in the
// list. With three buttons, position 1 goes before the second, while -1 or 3 goes to the end.
void CJSToolBar::Insert(std::unique_ptr<CJSToolButton> button, std::int32_t position) {
  // Read now, because the move into the list leaves `button` empty.
  const VerdToolButton made = button->handle();
  if (position < 0 || position >= static_cast<std::int32_t>(buttons_.size())) {
    buttons_.push_back(std::move(button));
    gHost.verdView->AddToolbarButton(toolbar_, made, kVerdToolbarAfter, nullptr);
    return;
  }
  // Must be read before the insertion, after which this position holds the new button itself.
  const VerdToolButton neighbour = buttons_[static_cast<std::size_t>(position)]->handle();
  buttons_.insert(buttons_.begin() + position, std::move(button));
  gHost.verdView->AddToolbarButton(toolbar_, made, kVerdToolbarBefore, neighbour);
}

bool CJSToolBar::RemoveByName(const std::string& name) {
  const auto found = std::find_if(buttons_.begin(), buttons_.end(),
                                  [&](const auto& button) { return button->name() == name; });
  if (found == buttons_.end()) return false;
  // Erasing destroys the button, and its destructor takes it off the host's toolbar. Only the
  // first button of that name goes.
  buttons_.erase(found);
  return true;
}

// The notice names a PDDoc while buttons keep the host's view document, so each is converted
// before comparing. Buttons without a document stay.
void CJSToolBar::RemoveDocument(PDDoc document) {
  std::erase_if(buttons_, [&](const auto& button) {
    return button->document() != nullptr &&
           gHost.verdView->PDDocOfDoc(button->document()) == document;
  });
}

// `data` is the toolbar that registered, so each of the two clears only its own list.
void CJSToolBar::DocumentClosing(const VerdNotice* notice, void* data) {
  // A notification handler must not raise; the buttons go with the host's end.
  Guarded(0, WarnOnError("remove a closing document's script tool buttons", notice->document), [&] {
    static_cast<CJSToolBar*>(data)->RemoveDocument(notice->document);
    return 0;
  });
}

}  // namespace vidadi
