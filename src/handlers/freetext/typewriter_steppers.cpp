/*
 * Adds text size and line spacing steppers to the typewriter toolbar and ties them to the text
 * being typed. The host builds each row through a callback, after which a click arrives in
 * OnFontSizeChanged or OnLineSpacingChanged, and Apply passes the new values to both the running
 * edit and its annotation. In the other direction, notices about edits and selection lead to
 * UpdateSteppers, which reads the annotation's values back or disables the steppers. The fields
 * fontSize_ and lineSpacing_ hold the current values between these paths, and RunningEdit decides
 * whether there is a text to change.
 */
#include "handlers/freetext/typewriter_steppers.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/objects/pdf_names.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "handlers/freetext/verd_text_edit_mgr.h"
#include "handlers/freetext/vx_free_text_tool_base.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "ui/views/vx_container_views.h"

namespace vidadi {

namespace {

constexpr double kSmallestSize = 6;
constexpr double kLargestSize = 24;
constexpr double kSizeStep = 1;
constexpr double kSmallestSpacing = 6;
constexpr double kLargestSpacing = 64;
constexpr double kSpacingStep = 0.25;
constexpr double kDefaultSize = 9;
constexpr double kDefaultSpacing = 9;
// Lines closer than this many times their size would touch.
constexpr double kTightestSpacing = 1.2;
constexpr std::size_t kTipSize = 258;

// What tells the steps that typing began, ended or went elsewhere.
constexpr std::array kNotices{
    VerdNotification::kAnnotEditDidBegin, VerdNotification::kAnnotAddedToSelection,
    VerdNotification::kAnnotEditDidEnd, VerdNotification::kAnnotRemovedFromSelection,
    VerdNotification::kSelectionDidChange};

CachedAtom& gTypewriter = pdf_names::gFreeTextTypeWriter;
CachedAtom& gTypewriterOther = pdf_names::gFreeTextTypewriter;

// Multiplies for each step instead of adding up, so rounding errors do not pile up. The upper end
// is included when a step lands on it: 6 to 24 by 1 gives 19 steps, 6 to 64 by 0.25 gives 233. The
// step must be positive, or the loop does not end.
std::vector<double> Steps(double from, double to, double step) {
  std::vector<double> steps;
  for (int i = 0; from + i * step <= to; ++i) steps.push_back(from + i * step);
  return steps;
}

std::string Tip(StringId id) {
  // Zeroed first, so the result is an empty string if nothing is copied into it.
  char tip[kTipSize] = {};
  CopyLocalizedString(id, tip, sizeof tip);
  return tip;
}

/// A number of the typewriter tool's stored defaults.
double StoredDefault(CachedAtom& key, double otherwise) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return otherwise;
  CAgg defaults;
  factory->GetDefaultProperties(pdf_names::gFreeText.Get(), gTypewriter.Get(), defaults);
  // Defaults of another kind, or without this key, give the fallback, as does a stored number that
  // is zero or negative.
  if (defaults.GetKind() != kAggAtomDict || !defaults.HasEntryByAtom(key.Get())) return otherwise;
  CAgg value(defaults.EntryByAtom(key.Get()));
  value.ConvertTo(kAggDouble);
  return value.AsDouble() > 0 ? value.AsDouble() : otherwise;
}

/// A number of an annotation's, or none.
bool NumberOf(CPDAnnot& annot, CachedAtom& key, double& out) {
  CAgg value;
  annot.GetProperty(key.Get(), value);
  if (value.GetKind() == kAggEmpty) return false;
  value.ConvertTo(kAggDouble);
  // Written even when the answer is false for a number that is not positive, so callers must test
  // the answer before using it.
  out = value.AsDouble();
  return out > 0;
}

// The intent is compared with both spellings, so texts from files that use either one get the
// steppers.
bool IsTypewriterText(CPDAnnot& annot) {
  const SXAtom intent = annot.GetIntent();
  return annot.GetSubtype() == pdf_names::gFreeText.Get() &&
         (intent == gTypewriter.Get() || intent == gTypewriterOther.Get());
}

}  // namespace

// Needs a sorted list with at least one step. A value past the end gives the last step, so a
// spacing of 70 becomes 64.
double FirstStepNotBelow(const std::vector<double>& steps, double value) {
  const auto found = std::lower_bound(steps.begin(), steps.end(), value);
  return found != steps.end() ? *found : steps.back();
}

// Keeps the ratio of spacing to size and rounds up to a step: 12 at size 10 becomes 13.2 at size
// 11, and so 13.25. An old size that is not positive has no ratio, and the spacing stays.
double SpacingForSize(const std::vector<double>& steps, double spacing, double oldSize,
                      double newSize) {
  if (!(oldSize > 0)) return spacing;
  return FirstStepNotBelow(steps, spacing / oldSize * newSize);
}

// At size 9 the tightest is 10.8, so a wanted 10.5 becomes 11, the first step not below it, while
// 11.25 is left alone.
double AllowedSpacing(const std::vector<double>& steps, double wanted, double size) {
  const double tightest = kTightestSpacing * size;
  return wanted < tightest ? FirstStepNotBelow(steps, tightest) : wanted;
}

// Looks one step ahead: at size 9, a spacing of 11.25 may still go to 11, but 11 may not go to
// 10.75, which is under 10.8.
bool MaySpaceCloser(double spacing, double size) {
  return spacing - kSpacingStep > kTightestSpacing * size;
}

// Hands the host this object's address for both rows and for the notices, so the object must not
// move and must live until its destructor has withdrawn them. The steppers themselves are made
// later, when the host builds the rows; until then their pointers are tested for null before use.
CTypewriterSteppers::CTypewriterSteppers(CVXFreeTextToolBase& tool, VerdToolbar toolbar,
                                         VerdToolButtonTestProc visible, void* visibleData)
    : tool_(tool),
      sizeSteps_(Steps(kSmallestSize, kLargestSize, kSizeStep)),
      spacingSteps_(Steps(kSmallestSpacing, kLargestSpacing, kSpacingStep)),
      fontSize_(StoredDefault(property_names::gTextSize, kDefaultSize)),
      lineSpacing_(StoredDefault(property_names::gLinespacing, kDefaultSpacing)) {
  const VerdViewTable& view = *gHost.verdView.table;
  const auto add = [&](VerdToolButton button) {
    buttons_.push_back(button);
    if (visible != nullptr) view.SetToolButtonVisibleProc(button, visible, visibleData);
    view.AddToolbarButton(toolbar, button, kVerdToolbarAfter, nullptr);
  };
  add(view.NewToolButton(gHost.core->InternAtom("Typewriter:Separator"), true));
  add(gHost.verdViewUI->NewViewToolButton(gHost.core->InternAtom("Typewriter:FontSizeButtons"),
                                          &BuildSizeStepper, this));
  add(gHost.verdViewUI->NewViewToolButton(gHost.core->InternAtom("Typewriter:FontLeadingButtons"),
                                          &BuildSpacingStepper, this));
  // Kept as a member because the destructor has to unregister with the same callback and data.
  noticeHandler_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnNotice));
  for (const VerdNotification number : kNotices)
    view.RegisterNotification(number, gHost.extension, noticeHandler_, this);
}

CTypewriterSteppers::~CTypewriterSteppers() {
  // A destructor must not raise; the log hears why.
  WarnOfHostError("let go of the typewriter's steppers", "", [&] {
    // The notices are stopped before the buttons are released, so none arrives for buttons already
    // let go.
    const VerdViewTable& view = *gHost.verdView.table;
    for (auto it = kNotices.rbegin(); it != kNotices.rend(); ++it)
      view.UnregisterNotification(*it, gHost.extension, noticeHandler_, this);
    for (const VerdToolButton button : buttons_) view.ReleaseToolButton(button);
  });
}

void CTypewriterSteppers::BuildSizeStepper(VXView content, void* data) {
  // A view-building callback must not raise into the host; the row stays empty.
  Guarded(0, WarnOnError("build the typewriter's text size stepper", ""), [&] {
    auto& self = *static_cast<CTypewriterSteppers*>(data);
    const VXView row = CVXTableContainerView::FindChildHandle(content);
    CVXTableContainerView(row).SetColumnCount(2);
    self.sizeStepper_ = CIncrSizeBtns::Create(row, GetCachedIcon("A_IncreaseFontSize_Sm_N.png"),
                                              GetCachedIcon("A_DecreaseFontSize_Sm_N.png"),
                                              self.sizeSteps_, self.fontSize_);
    // Takes over the size the stepper settled on, so that the field and the control agree from the
    // start.
    self.fontSize_ = self.sizeStepper_->GetSize();
    self.sizeStepper_->SetChangeHandler(
        [](void* me, double size) {
          return static_cast<CTypewriterSteppers*>(me)->OnFontSizeChanged(size);
        },
        &self);
    // The temporary strings live to the end of this statement, which covers the call that reads
    // them.
    self.sizeStepper_->SetToolTips(Tip(IDS_INCREASE_SIZE).c_str(), Tip(IDS_DECREASE_SIZE).c_str());
    // Does nothing until both steppers exist, so it is the row built second that brings the pair
    // up to date.
    self.UpdateSteppers();
    return 0;
  });
}

void CTypewriterSteppers::BuildSpacingStepper(VXView content, void* data) {
  // A view-building callback must not raise into the host; the row stays empty.
  Guarded(0, WarnOnError("build the typewriter's line spacing stepper", ""), [&] {
    auto& self = *static_cast<CTypewriterSteppers*>(data);
    const VXView row = CVXTableContainerView::FindChildHandle(content);
    CVXTableContainerView(row).SetColumnCount(2);
    self.spacingStepper_ = CIncrSizeBtns::Create(
        row, GetCachedIcon("C_IncreaseLinespacing_Lg_N.png"),
        GetCachedIcon("C_DecreaseLinespacing_Lg_N.png"), self.spacingSteps_, self.lineSpacing_);
    self.lineSpacing_ = self.spacingStepper_->GetSize();
    self.spacingStepper_->SetChangeHandler(
        [](void* me, double spacing) {
          return static_cast<CTypewriterSteppers*>(me)->OnLineSpacingChanged(spacing);
        },
        &self);
    self.spacingStepper_->SetToolTips(Tip(IDS_INCREASE_LINESPACING).c_str(),
                                      Tip(IDS_DECREASE_LINESPACING).c_str());
    self.UpdateSteppers();
    return 0;
  });
}

// Answers null unless the manager's annotation is a typewriter text and the document's active edit
// belongs to that same annotation. An edit running on some other annotation is thus never
// restyled.
VerdAnnotEdit CTypewriterSteppers::RunningEdit() const {
  // Asked of the document: the edit tells that it began before the
  // manager holds it.
  CVerdTextEditMgr* mgr = tool_.editMgr();
  if (mgr == nullptr || !IsTypewriterText(mgr->annot())) return nullptr;
  const VerdAnnotEdit edit =
      gHost.textServices->ActiveEditOfDoc(gHost.verdView->DocOfPageView(mgr->pageView()));
  if (edit == nullptr || !gHost.pdModel->VidadiEqual(gHost.textServices->AnnotOfEdit(edit),
                                                     mgr->annot().GetAnnotHandle()))
    return nullptr;
  return edit;
}

bool CTypewriterSteppers::OnFontSizeChanged(double size) {
  // The old size is needed for the ratio, so it is saved before the field changes. With no edit
  // running, the new size is only remembered.
  const double old = fontSize_;
  fontSize_ = size;
  if (RunningEdit() == nullptr) return true;
  // Going from size 10 to 12 with a spacing of 12 gives 14.4, which becomes 14.5. An unchanged
  // spacing is passed to Apply as nullopt and is not written again.
  const double spacing = SpacingForSize(spacingSteps_, lineSpacing_, old, size);
  const bool spacingChanged = spacing != lineSpacing_;
  lineSpacing_ = spacing;
  if (spacingChanged && spacingStepper_ != nullptr) spacingStepper_->SetSize(spacing);
  Apply(size, spacingChanged ? std::optional(spacing) : std::nullopt);
  ShowSpacingLimit();
  return true;
}

bool CTypewriterSteppers::OnLineSpacingChanged(double spacing) {
  const double old = lineSpacing_;
  lineSpacing_ = spacing;
  if (RunningEdit() == nullptr) return true;
  // A step apart is taken as it is; a step closer stops at the tightest.
  const double allowed =
      spacing < old ? AllowedSpacing(spacingSteps_, spacing, fontSize_) : spacing;
  // Puts the control back when the step was refused: at size 9, a step from 11 to 10.75 returns to
  // 11.
  if (allowed != spacing && spacingStepper_ != nullptr) spacingStepper_->SetSize(allowed);
  lineSpacing_ = allowed;
  Apply(std::nullopt, allowed);
  ShowSpacingLimit();
  return true;
}

// Depends on both size and spacing, so it runs after either one changes.
void CTypewriterSteppers::ShowSpacingLimit() const {
  if (spacingStepper_ != nullptr)
    spacingStepper_->decreaseButton().SetEnabled(MaySpaceCloser(lineSpacing_, fontSize_));
}

// Gives each value to the running edit, which shows it at once, and collects it in props for the
// annotation. Size and spacing changed together go into one SetProperties call, and so into one
// recorded change.
void CTypewriterSteppers::Apply(std::optional<double> size, std::optional<double> spacing) {
  const VerdAnnotEdit edit = RunningEdit();
  if (edit == nullptr) return;
  CAgg props;
  props.AsAtomDict();
  if (size) {
    // Destroys the cabinet at the end of the block, also when one of the calls in between raises.
    struct Cabinet {
      SXCabinet held = gHost.sxExtra->NewCabinet();
      ~Cabinet() { gHost.sxExtra->DestroyCabinet(held); }
    } const style;
    gHost.sxExtra->CabinetPutDouble(style.held, "textSize", *size);
    gHost.textServices->ApplyEditStyleToAll(edit, style.held);
    props.EntryByAtom(property_names::gTextSize.Get()) = CAgg(*size);
  }
  if (spacing) {
    gHost.textServices->SetEditLineSpacing(edit, FixedFromDouble(*spacing));
    props.EntryByAtom(property_names::gLinespacing.Get()) = CAgg(*spacing);
  }
  // The manager is not null here, since RunningEdit found its edit through it.
  tool_.editMgr()->annot().SetProperties(props, AnnotChange::kRecordAndStamp);
}

void CTypewriterSteppers::UpdateSteppers() {
  if (sizeStepper_ == nullptr || spacingStepper_ == nullptr) return;
  if (RunningEdit() != nullptr) {
    CVerdTextEditMgr* mgr = tool_.editMgr();
    double value = 0;
    // The field follows only when the annotation has a positive number and the stepper accepts it;
    // otherwise the earlier value stays.
    if (NumberOf(mgr->annot(), property_names::gTextSize, value) && sizeStepper_->SetSize(value))
      fontSize_ = value;
    if (NumberOf(mgr->annot(), property_names::gLinespacing, value) &&
        spacingStepper_->SetSize(value))
      lineSpacing_ = value;
    sizeStepper_->SetSize(sizeStepper_->GetSize());
    spacingStepper_->SetSize(spacingStepper_->GetSize());
    ShowSpacingLimit();
    return;
  }
  // With no typewriter text being edited there is nothing to step, so both are disabled until a
  // later notice finds one.
  sizeStepper_->SetEnabled(false);
  spacingStepper_->SetEnabled(false);
}

// Which notice came does not matter, because UpdateSteppers works out the state afresh each time.
void CTypewriterSteppers::OnNotice(const VerdNotice* notice, void* data) {
  // A notification handler must not raise; the steppers update at the next notice.
  Guarded(0, WarnOnError("update the typewriter's steppers", ""), [&] {
    (void)notice;
    static_cast<CTypewriterSteppers*>(data)->UpdateSteppers();
    return 0;
  });
}

}  // namespace vidadi
