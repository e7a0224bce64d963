/*
 * Connects the host's Properties window to panels that show and edit comments or a tool's
 * defaults. The host calls function pointers in a record, whose client field leads back to the
 * panel object. Attach comes first, since it sets the window that later calls use; SetSelection or
 * SetToolSelection then names the source and refreshes the panel. Reads and writes go through one
 * pair of methods that handle both sources. A list of live panels lets an edit silence the shown
 * ones while it is written and refresh them afterwards.
 */
#include "dialogs/prop_panel.h"

#include <algorithm>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/annot_creation.h"
#include "handlers/tools/vx_annot_tool.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

constexpr std::int32_t kPanelDialogKind = 2;  // a dialog that only carries a tab's items
constexpr std::int32_t kNoOptions = 0;

/// Every live panel, in the order they were made.
std::vector<CZDMVidadiPropsPanel*>& Panels() {
  // Holds plain pointers and owns nothing: the constructor adds a panel and the destructor removes
  // it.
  static std::vector<CZDMVidadiPropsPanel*> panels;
  return panels;
}

PanelGoneHook gPanelGone = nullptr;

// Null for a null record and for one whose panel is being destroyed, so the callbacks must test
// the result.
CZDMPropertyPanel* PanelOf(VerdPropertyPanelRecord* record) {
  return record == nullptr ? nullptr : static_cast<CZDMPropertyPanel*>(record->client);
}

/// While an edit is written no shown panel listens: the panel that made it
/// shows its consequences itself. The others show the edit once it is
/// written (the General tab's modification date, say).
class StQuietPanels {
 public:
  explicit StQuietPanels(CZDMVidadiPropsPanel* editing) : editing_(editing) {
    for (CZDMVidadiPropsPanel* panel : Panels())
      if (panel->window() != nullptr &&
          gHost.verdViewUI->IsPropertyPanelShown(panel->window(), panel->panelId()) &&
          AnnotFactory() != nullptr) {
        // Goes straight to the factory and not through Observe, so observing_ keeps its value
        // during the pause.
        AnnotFactory()->RemoveAnnotObserver(panel);
        quiet_.push_back(panel);
      }
  }
  // All listeners return before the first refresh. Each refresh has its own guard, because an
  // exception must not leave a destructor and one failing panel should not stop the others.
  ~StQuietPanels() {
    for (CZDMVidadiPropsPanel* panel : quiet_)
      if (AnnotFactory() != nullptr) AnnotFactory()->AddAnnotObserver(panel);
    // A panel that cannot show the edit keeps what it showed; the edit stands.
    for (CZDMVidadiPropsPanel* panel : quiet_)
      if (panel != editing_ && std::find(Panels().begin(), Panels().end(), panel) != Panels().end())
        Guarded(false, WarnOnError("show the edit in the Properties window", ""), [&] {
          panel->Refresh();
          return true;
        });
  }
  // A copy would put the same observers back a second time.
  StQuietPanels(const StQuietPanels&) = delete;
  StQuietPanels& operator=(const StQuietPanels&) = delete;

 private:
  CZDMVidadiPropsPanel* editing_;
  std::vector<CZDMVidadiPropsPanel*> quiet_;
};

}  // namespace

void SetPanelGoneHook(PanelGoneHook hook) { gPanelGone = hook; }

bool IsUserChange(ZDMNotifier notifier) {
  // A call without a notifier counts as the user's own change.
  return notifier == nullptr || IZDMNotifier(notifier).IsNotifierType(kZDMUserChangedNotifier);
}

std::u16string LocalizedText(StringId id) {
  CHostText text;
  LoadStringResourceByIndex(id, text.get());
  const char16_t* units = gHost.sxExtra->TextUnicode(text.get());
  // Building a string from a null pointer is undefined, so a text without units becomes an empty
  // string.
  return units == nullptr ? std::u16string{} : std::u16string(units);
}

// ---- CZDMPropertyPanel ----

CZDMPropertyPanel::CZDMPropertyPanel(std::int32_t resource, StringId title, SXAtom panelId)
    : resource_(resource), title_(title), panelId_(panelId) {
  record_.size = sizeof(record_);
  // The callbacks are plain function pointers and cannot capture the panel, so this is their way
  // back to it. It also ties the record to this address: the object must stay where it was made.
  record_.client = this;
  record_.CreateDialog = [](VerdPropertyPanelRecord* record) -> ZDMDialog {
    CZDMPropertyPanel* panel = PanelOf(record);
    if (panel == nullptr) return nullptr;
    // A host callback: no dialog means the host shows no panel.
    return Guarded(static_cast<ZDMDialog>(nullptr), WarnOnError("make the properties panel", ""),
                   [&] { return panel->CreatePanelDialog(); });
  };
  record_.Destroy = [](VerdPropertyPanelRecord* record) {
    CZDMPropertyPanel* panel = PanelOf(record);
    if (panel == nullptr) return;
    // A callback that arrives while the destructor runs then finds no panel and returns.
    record->client = nullptr;
    // A host callback at teardown must not raise; the record is cleared first.
    Guarded(0, WarnOnError("release the properties panel", ""), [&] {
      // The host ends the panel's life through this call, so a panel given to it must have been
      // made with new.
      delete panel;
      return 0;
    });
  };
  record_.PanelId = [](VerdPropertyPanelRecord* record) {
    CZDMPropertyPanel* panel = PanelOf(record);
    return panel == nullptr ? kNullAtom : panel->panelId_;
  };
  record_.Title = [](VerdPropertyPanelRecord* record) -> SXText {
    CZDMPropertyPanel* panel = PanelOf(record);
    if (panel == nullptr) return nullptr;
    // A host callback: no title means the host shows the panel's name.
    return Guarded(static_cast<SXText>(nullptr), WarnOnError("name the properties panel", ""), [&] {
      CHostText text;
      LoadStringResourceByIndex(panel->title_, text.get());
      // Gives up ownership, so the local holder does not dispose of the text the host is about to
      // use.
      return text.release();
    });
  };
  record_.Size = [](VerdPropertyPanelRecord* record, std::int32_t* width, std::int32_t* height) {
    CZDMPropertyPanel* panel = PanelOf(record);
    if (panel == nullptr) return;
    // Measured by CreatePanelDialog from the dialog it made, so the size is meaningful after that
    // call.
    if (width != nullptr) *width = panel->width_;
    if (height != nullptr) *height = panel->height_;
  };
  record_.ItemChanged = [](VerdPropertyPanelRecord* record, ZDMItem item, ZDMNotifier notifier,
                           std::int32_t code) {
    CZDMPropertyPanel* panel = PanelOf(record);
    if (panel == nullptr) return;
    // Errors from an edit go to the host's own error report, not to the warning channel the other
    // callbacks use.
    Guarded(
        0, [](std::int32_t error) { gHost.verdViewUI->ReportErrorCode(error); },
        [&] {
          panel->ItemChanged(IZDMItem(item), notifier, code);
          return 0;
        });
  };
}

CZDMPropertyPanel::~CZDMPropertyPanel() = default;

ZDMDialog CZDMPropertyPanel::CreatePanelDialog() {
  EnsureToolkitSuites();
  const QITConversionSuite* conversion = GetQITConversionSuite();
  if (conversion == nullptr) return nullptr;
  const StVerdResourceContext resources;  // the layout is the plug-in's
  const ZDMDialog dialog =
      conversion->NewDialog(gHost.verdViewBramble->GetPluginRef(), "", resource_, kPanelDialogKind,
                            &BaseZDMDialog::InitProc, this, kNoOptions);
  const ZDMRect bounds = IZDMDialog(dialog).GetLocalRect();
  width_ = bounds.right - bounds.left;
  height_ = bounds.bottom - bounds.top;
  return dialog;
}

// ---- CZDMVidadiPropsPanel ----

CZDMVidadiPropsPanel::CZDMVidadiPropsPanel(std::int32_t resource, StringId title, SXAtom panelId)
    : CZDMPropertyPanel(resource, title, panelId) {
  Panels().push_back(this);
}

CZDMVidadiPropsPanel::~CZDMVidadiPropsPanel() {
  // Saves defaults for a single selected comment, and only if the host says the window asks for
  // it. This comes before the clean-up because it needs the selection and the window, and its
  // errors are caught since it runs in a destructor.
  WarnOfHostError("keep the properties as the tool's defaults", "", [&] {
    CPDAnnotFactory* factory = AnnotFactory();
    if (selection_.size() == 1 && factory != nullptr && window_ != nullptr &&
        gHost.verdViewUI->PropertiesMakeDefault(window_)) {
      CPDAnnot& annot = *selection_.front();
      CAgg props;
      annot.GetProperties(props, false);
      factory->SetDefaultProperties(annot.GetSubtype(), annot.GetIntent(), props);
    }
  });
  Observe(false);
  if (const auto found = std::find(Panels().begin(), Panels().end(), this); found != Panels().end())
    Panels().erase(found);
  // By now the panel is out of the list and its derived parts are destroyed, so the hook should
  // use the pointer just to recognise the panel.
  if (gPanelGone != nullptr) gPanelGone(this);
}

void CZDMVidadiPropsPanel::Observe(bool on) {
  CPDAnnotFactory* factory = AnnotFactory();
  // Repeating the current state does nothing, so the panel is not registered twice. Without a
  // factory the flag stays unchanged, and a later call can still take effect.
  if (factory == nullptr || observing_ == on) return;
  observing_ = on;
  if (on) {
    factory->AddAnnotObserver(this);
  } else {
    factory->RemoveAnnotObserver(this);
  }
}

void CZDMVidadiPropsPanel::Attach(VerdPropsWindow window, std::int32_t position) {
  // GetItem looks items up by window and panel id, so the window is stored and the panel added
  // before CreateItems runs.
  window_ = window;
  gHost.verdViewUI->AddPropertyPanel(window, record(), position);
  CreateItems();
  // These keys and the subtypes below are what OnDidChange uses to skip changes that do not
  // concern the panel.
  CollectProperties(keys_);
  CollectSubtypes(subtypes_);
  Activate(false);
}

void CZDMVidadiPropsPanel::Activate(bool show) {
  if (!show) {
    // A hidden panel stops listening and would not hear of a deletion, so it must not keep
    // pointers to comments.
    selection_.clear();
    tool_ = nullptr;
  }
  Observe(show);
  gHost.verdViewUI->ShowPropertyPanel(window_, panelId(), show);
}

void CZDMVidadiPropsPanel::SetSelection(VXDoc doc, const AnnotList& annots, bool editable,
                                        bool authorEditable) {
  doc_ = doc;
  selection_ = annots;
  tool_ = nullptr;
  editable_ = editable;
  authorEditable_ = authorEditable;
  // selection_ holds plain pointers; listening lets OnWillDelete drop them before a comment goes.
  Observe(true);
  Refresh();
}

void CZDMVidadiPropsPanel::SetToolSelection(VXDoc doc, CVXAnnotTool& tool) {
  doc_ = doc;
  selection_.clear();
  // Keeps the tool's address, so the tool must live until another selection is set or the panel is
  // hidden.
  tool_ = &tool;
  editable_ = true;  // a tool's defaults are the user's own
  authorEditable_ = false;
  Observe(false);  // no comment is edited
  Refresh();
}

IZDMItem CZDMVidadiPropsPanel::GetItem(std::int32_t code) const {
  return IZDMItem(gHost.verdViewUI->GetPropertyPanelItem(window_, panelId(), code));
}

// The keys already in props are the request, and the result replaces their values. What remains is
// what the selected comments share: if two have the same author but different colours, the author
// stays and the colour goes.
void CZDMVidadiPropsPanel::GetSelectionProperties(CAgg& props) const {
  if (tool_ != nullptr) {
    GetToolProperties(props);
    return;
  }
  // With nothing selected the requested keys stay in props with empty values.
  if (selection_.empty()) return;
  selection_.front()->GetProperties(props, true);
  for (std::size_t i = 1; i < selection_.size() && !props.IsEmptyDict(); ++i) {
    CAgg other;  // the same keys, filled from this comment alone
    other.AsAtomDict();
    // Merely looking up a key creates an empty entry, which is how a key is asked for.
    for (auto& entry : props.AsAtomDict()) other.EntryByAtom(entry.first);
    selection_[i]->GetProperties(other, true);
    props.IntersectDict(other);
  }
  // A key a comment lacks reads as one the comments disagree on.
  CAggAtomDict& entries = props.AsAtomDict();
  // Collected first and erased afterwards, because erasing inside the loop would disturb the
  // iteration.
  std::vector<SXAtom> lacking;
  for (const auto& [key, value] : entries)
    if (value.GetKind() == kAggEmpty) lacking.push_back(key);
  for (SXAtom key : lacking) entries.Erase(key);
}

// Answers with what a new comment from this tool would start with: the stored defaults, then its
// type and intent, then the document's additions when there is a document.
void CZDMVidadiPropsPanel::GetToolProperties(CAgg& props) const {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return;
  const SXAtom subtype = tool_->GetAnnotType();
  const SXAtom intent = tool_->GetType();
  CAgg values;
  factory->GetDefaultProperties(subtype, intent, values);
  values.EntryByAtom(gHost.core->InternAtom("type")) = CAgg(subtype);
  values.EntryByAtom(gHost.core->InternAtom("intent")) = CAgg(intent);
  const std::optional<CHostText> subject = tool_->GetSubjectText();
  if (doc_ != nullptr) ApplyNewAnnotDefaults(doc_, values, subject ? &*subject : nullptr);
  CAggAtomDict& wanted = props.AsAtomDict();
  // An empty request means everything, so the whole set is returned.
  if (wanted.empty()) {
    props = values;
    return;
  }
  std::vector<SXAtom> missing;
  for (auto& [key, value] : wanted) {
    if (values.HasEntryByAtom(key)) {
      value = values.EntryByAtom(key);
    } else {
      missing.push_back(key);
    }
  }
  // Keys without a default are removed, so callers see them the same way as keys that comments
  // lack.
  for (SXAtom key : missing) wanted.Erase(key);
}

void CZDMVidadiPropsPanel::ApplySelectionProperties(CAgg& props) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory != nullptr && tool_ != nullptr) {
    // With a tool chosen the edit changes its stored defaults; no comment is touched and no batch
    // is opened.
    factory->SetDefaultProperties(tool_->GetAnnotType(), tool_->GetType(), props);
    return;
  }
  if (selection_.empty() || factory == nullptr) return;
  const StQuietPanels quiet(this);
  // A copy, because a call made during the writing could replace or clear selection_ under the
  // loop.
  const AnnotList annots = selection_;
  const bool oneStep = annots.size() > 1;
  const PDDoc document = annots.front()->GetDocument();
  // Several comments are edited as one undo step. The batch is opened on the first comment's
  // document, so the selection is expected to lie within one document.
  if (oneStep) factory->BeginBatch(document);
  // The error is held back so that EndBatch still runs. The loop stops at the first failure, and
  // comments after it are not written.
  const std::int32_t error = CatchHostError([&] {
    for (CPDAnnot* annot : annots) {
      CAgg copy = props;  // each comment takes the whole edit
      annot->SetProperties(copy, AnnotChange::kRecordAndStamp);
    }
  });
  if (oneStep) {
    const CTextStringPtr undo(LoadLocalizedTextString(IDS_UNDO_ANNOT_BLOCKCHANGE));
    const CTextStringPtr redo(LoadLocalizedTextString(IDS_REDO_ANNOT_BLOCKCHANGE));
    factory->EndBatch(document, undo.get(), redo.get(), false);
  }
  // Comes after EndBatch, so the error does not leave with the batch still open.
  Reraise(error);
}

// Asks for one key by creating its empty entry. The answer is an empty value when nothing is
// selected, when a comment lacks the key or when the comments disagree.
CAgg CZDMVidadiPropsPanel::ReadKey(SXAtom key) const {
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(key);
  GetSelectionProperties(props);
  if (!props.HasEntryByAtom(key)) return {};
  return props.EntryByAtom(key);
}

void CZDMVidadiPropsPanel::WriteKey(SXAtom key, CAgg value) {
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(key) = std::move(value);
  ApplySelectionProperties(props);
}

void CZDMVidadiPropsPanel::OnDidChange(CPDAnnot* annot, CAgg& props) {
  if (annot == nullptr || selection_.empty()) return;
  // Compares subtypes, not membership in selection_, so a change to another comment of a handled
  // subtype also leads to a refresh if it touches one of the keys.
  if (std::find(subtypes_.begin(), subtypes_.end(), annot->GetSubtype()) == subtypes_.end()) return;
  const bool relevant = std::any_of(keys_.begin(), keys_.end(),
                                    [&](SXAtom key) { return props.HasEntryByAtom(key); });
  if (relevant) Refresh();
}

void CZDMVidadiPropsPanel::OnWillDelete(CPDAnnot* annot) {
  if (annot == nullptr) return;
  if (std::find(selection_.begin(), selection_.end(), annot) == selection_.end()) return;
  // Drops the whole selection even if other comments in it remain, and with it the pointer about
  // to go stale.
  selection_.clear();  // the window shows the next selection when it changes
  Observe(false);
}

void CZDMVidadiPropsPanel::CollectHandledSubtypes(std::vector<SXAtom>& subtypes) {
  // Without a factory the list stays as the caller passed it.
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->ListHandledSubtypes(subtypes);
}

}  // namespace vidadi
