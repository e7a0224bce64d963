/*
 * Links a row of buttons and a colour control to the style of the text selected in the host's
 * comment editor. Build wires each control to a callback that gets the widget as its client data,
 * and the first Update that finds a running edit starts an idle poll. The poll carries the
 * editor's style to the controls through Refresh, until the notification that the edit ended stops
 * it. In the other direction a click goes through OnWidget to a method that puts its change in a
 * new cabinet and hands that to ApplyStyle. CPopupColorWidget bypasses the editor's style and
 * reads and writes the stroke colour of the comment itself.
 */
#include "ui/propbar/rich_text_widget.h"

#include <cfloat>
#include <initializer_list>
#include <utility>

#include "appearance/richtext/css_names.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "ui/views/vx_container_views.h"

namespace vidadi {

namespace {

constexpr std::int32_t kColumns = 13;
constexpr std::int32_t kPollTicks = 5;
// Also stands in when the selection's style has no fontWeight, so such text counts as not bold.
constexpr std::int32_t kNormalWeight = 400;
constexpr std::int32_t kBoldWeight = 700;
// Starting point for ChangeSize when the selection's style has no textSize: one press of the
// larger button then gives 13.
constexpr double kDefaultSize = 12.0;
constexpr double kSmallestSize = 7.0;
constexpr double kLargestSize = 18.0;

/// A callback of the widget: its work inside the host's error frame.
template <typename Widget, typename Body>
void OnWidget(void* clientData, Body&& body) {
  Guarded(
      0, [](std::int32_t code) { gHost.verdViewUI->ReportErrorCode(code); },
      [&] {
        // The cast is unchecked: clientData must be the very Widget pointer that was registered,
        // which is why Build passes `this` with each handler.
        body(*static_cast<Widget*>(clientData));
        return 0;
      });
}

// Read anew at each call, so Refresh can show or hide the direction buttons by the current setting
// rather than the one Build saw.
bool RightToLeftInterface() { return gHost.verdView->GetPrefBool("Intl", "RTLUI", false); }

/// A cabinet destroyed at the end of the scope unless handed on.
class StyleCabinet {
 public:
  // Takes over the cabinet. Null is accepted, and the destructor then has nothing to destroy.
  explicit StyleCabinet(SXCabinet cabinet) : cabinet_(cabinet) {}
  ~StyleCabinet() {
    if (cabinet_ != nullptr) gHost.sxExtra->DestroyCabinet(cabinet_);
  }
  // Not copyable, since two holders would destroy the same cabinet.
  StyleCabinet(const StyleCabinet&) = delete;
  StyleCabinet& operator=(const StyleCabinet&) = delete;
  SXCabinet get() const { return cabinet_; }
  // Passes ownership to the caller and leaves null here, so the destructor does nothing and get()
  // no longer gives the cabinet.
  SXCabinet release() { return std::exchange(cabinet_, nullptr); }

 private:
  SXCabinet cabinet_;
};

struct ButtonRow {
  // A pointer to member, not to a button: the one static table in Build serves every widget, and
  // each applies it to its own buttons.
  CVXPropertyButtonView CRichTextWidget::*button;
  std::int32_t code;
  const char* image;
  VXClickProc onClick;
  StringId tip;
};

}  // namespace

CRichTextWidget::~CRichTextWidget() {
  // The idle proc and the notification both hold a raw pointer to this widget, so they must be
  // withdrawn before it goes. While watching_ is false neither is registered.
  if (watching_) Unwatch();
  for (CVXBaseView* view : std::initializer_list<CVXBaseView*>{
           &bold_, &textColor_, &italic_, &subscript_, &superscript_, &decrease_, &increase_,
           &underline_, &leftToRight_, &rightToLeft_})
    view->DestroyView();
}

void CRichTextWidget::Build(CVidadiPropsToolbar&, VXView page) {
  CVXTableContainerView cell;
  cell.SetHandle(CVXTableContainerView::FindChildHandle(page));
  cell.SetColumnCount(kColumns);
  const VXView inside = cell.handle();
  // The colour control is created here inside the cell, while the buttons below are looked up in
  // it by their codes.
  textColor_.SetHandle(CVXColorSelectView::Create(inside, kVXSwatchText, VerdFourCC("rcsl")));
  textColor_.SetChangeHandler(
      [](const VXStyleColor* color, void* data) {
        OnWidget<CRichTextWidget>(data, [&](CRichTextWidget& widget) {
          if (color != nullptr) widget.TextColor(FromStyleColor(*color));
        });
      },
      this);
  // The lambdas capture nothing, so they convert to plain VXClickProc pointers and the table can
  // be built once. The widget reaches them only as `data`, set by SetClickHandler below.
  static const ButtonRow kButtons[] = {
      {&CRichTextWidget::decrease_, VerdFourCC("rtsd"), "A_DecreaseFontSize_Sm_N.png",
       [](VXView, void* data) {
         OnWidget<CRichTextWidget>(data, [](CRichTextWidget& w) { w.ChangeSize(false); });
         return true;
       },
       IDS_DECREASE_SIZE},
      {&CRichTextWidget::increase_, VerdFourCC("rtsi"), "A_IncreaseFontSize_Sm_N.png",
       [](VXView, void* data) {
         OnWidget<CRichTextWidget>(data, [](CRichTextWidget& w) { w.ChangeSize(true); });
         return true;
       },
       IDS_INCREASE_SIZE},
      {&CRichTextWidget::bold_, VerdFourCC("rbld"), "A_TextBold_Sm_N.png",
       [](VXView, void* data) {
         OnWidget<CRichTextWidget>(data, [](CRichTextWidget& w) { w.Bold(); });
         return true;
       },
       IDS_BOLD},
      {&CRichTextWidget::italic_, VerdFourCC("ritl"), "A_TextItalic_Sm_N.png",
       [](VXView, void* data) {
         OnWidget<CRichTextWidget>(data, [](CRichTextWidget& w) { w.Italic(); });
         return true;
       },
       IDS_ITALIC},
      {&CRichTextWidget::underline_, VerdFourCC("rund"), "A_TextUnderline_Sm_N.png",
       [](VXView, void* data) {
         OnWidget<CRichTextWidget>(data, [](CRichTextWidget& w) {
           // Underline needs no method of its own: the toggled value is also the button's new
           // state. Without an editor that value is false and the button goes off.
           w.underline_.SetState(w.ToggleStyleFlag("underline"));
         });
         return true;
       },
       IDS_UNDERLINE},
      {&CRichTextWidget::superscript_, VerdFourCC("rsup"), "A_TextSuperscript_Sm_N.png",
       [](VXView, void* data) {
         OnWidget<CRichTextWidget>(data, [](CRichTextWidget& w) { w.Script(true); });
         return true;
       },
       IDS_SUPERSCRIPT},
      {&CRichTextWidget::subscript_, VerdFourCC("rsub"), "A_TextSubscript_Sm_N.png",
       [](VXView, void* data) {
         OnWidget<CRichTextWidget>(data, [](CRichTextWidget& w) { w.Script(false); });
         return true;
       },
       IDS_SUBSCRIPT},
      {&CRichTextWidget::leftToRight_, VerdFourCC("rplr"), "C_LRParagraph_Lg_N.png",
       [](VXView, void* data) {
         OnWidget<CRichTextWidget>(data, [](CRichTextWidget& w) { w.Direction(false); });
         return true;
       },
       IDS_PARADIR_LEFTTORIGHT},
      {&CRichTextWidget::rightToLeft_, VerdFourCC("rprl"), "C_RLParagraph_Lg_N.png",
       [](VXView, void* data) {
         OnWidget<CRichTextWidget>(data, [](CRichTextWidget& w) { w.Direction(true); });
         return true;
       },
       IDS_PARADIR_RIGHTTOLEFT},
  };
  for (const ButtonRow& row : kButtons) {
    CVXPropertyButtonView& button = this->*row.button;
    button.SetHandle(CVXPropertyButtonView::FindChildHandle(inside, row.code));
    button.SetImage(GetCachedIcon(row.image));
    button.SetClickHandler(row.onClick, this);
    button.SetToolTip(UiText(row.tip).c_str());
  }
  // With a left-to-right interface the direction buttons are wired but hidden. Refresh sets their
  // visibility again whenever it shows a new selection.
  if (!RightToLeftInterface()) {
    leftToRight_.SetVisible(false);
    rightToLeft_.SetVisible(false);
  }
}

VerdAnnotEdit CRichTextWidget::CurrentEditor() const {
  // The table entry itself can be null, so it is tested before the call.
  if (doc_ == nullptr || gHost.textServices->ActiveEditOfDoc == nullptr) return nullptr;
  // The editor is asked for at each use and not kept, so a click that comes after the edit has
  // ended finds null and changes nothing.
  return gHost.textServices->ActiveEditOfDoc(doc_);
}

void CRichTextWidget::Update(bool editable) {
  if (doc_ == nullptr) return;
  // watching_ keeps repeated updates during one edit from registering the poll and the
  // notification twice. Without a running edit nothing is registered, and a later Update tries
  // again.
  if (!watching_ && CurrentEditor() != nullptr) {
    gHost.verdView->RegisterIdleProc(&RefreshFromEditor, this, kPollTicks);
    // Wrapped once per widget and kept, because Unwatch must withdraw the same callback that was
    // registered, and later edits use it again.
    if (stopHandler_ == nullptr)
      stopHandler_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&StopWatching));
    gHost.verdView->RegisterNotification(VerdNotification::kAnnotEditDidEnd, gHost.extension,
                                         stopHandler_, this);
    watching_ = true;
    lastSelection_ = {-1, -1, -1};  // the first poll shows the editor's style
  }
  // Runs on each update, whether or not an edit is running: enabling depends on `editable` alone.
  for (const CVXBaseView* view : std::initializer_list<const CVXBaseView*>{
           &bold_, &textColor_, &italic_, &subscript_, &superscript_, &decrease_, &increase_,
           &underline_, &leftToRight_, &rightToLeft_})
    view->SetEnabled(editable);
}

void CRichTextWidget::StopWatching(const VerdNotice*, void* clientData) {
  // A notification handler must not raise; the editor it watched is going.
  Guarded(0, WarnOnError("stop watching the text editor", ""), [&] {
    // The notification is not compared with doc_: the end of an edit stops the watch, and the next
    // Update starts it again if this document still has an editor.
    static_cast<CRichTextWidget*>(clientData)->Unwatch();
    return 0;
  });
}

void CRichTextWidget::Unwatch() {
  // The proc and client data must match those given to RegisterIdleProc in Update, and likewise
  // the handler and `this` for the notification below.
  gHost.verdView->UnregisterIdleProc(&RefreshFromEditor, this);
  gHost.verdView->UnregisterNotification(VerdNotification::kAnnotEditDidEnd, gHost.extension,
                                         stopHandler_, this);
  // Lets the next Update register again for a new edit.
  watching_ = false;
}

void CRichTextWidget::RefreshFromEditor(void* clientData) {
  // An editor callback must not raise; the widget shows the editor's next change.
  Guarded(0, WarnOnError("follow the text editor", ""), [&] {
    static_cast<CRichTextWidget*>(clientData)->Refresh();
    return 0;
  });
}

void CRichTextWidget::Refresh() {
  const VerdAnnotEdit editor = CurrentEditor();
  if (editor == nullptr) return;
  std::array<std::int32_t, 3> selection{};
  gHost.textServices->GetEditSelection(editor, &selection[0], &selection[1], &selection[2]);
  // The style is read only when one of the three selection values differs from the last poll. A
  // style change under an unmoved selection is not seen here, so the button methods set the button
  // states themselves.
  if (selection == lastSelection_) return;
  // Stored before the style is read, so a failure further down is not repeated at each poll; the
  // next change of selection brings a new attempt.
  lastSelection_ = selection;
  StyleCabinet style(GetStyle(editor));
  const SXExtraTable& cabinets = *gHost.sxExtra.operator->();
  // For whole numbers this is the same limit as in Bold: 700 shows as bold, 600 does not.
  bold_.SetState(cabinets.CabinetGetInt(style.get(), "fontWeight", kNormalWeight) > 699);
  bold_.Invalidate();
  // A style without fontStyle reads as normal, and only the italic atom itself lights the button.
  italic_.SetState(cabinets.CabinetGetAtom(style.get(), "fontStyle", css_names::gNormal.Get()) ==
                   css_names::gItalic.Get());
  italic_.Invalidate();
  subscript_.SetState(cabinets.CabinetGetBool(style.get(), "subscript", false));
  subscript_.Invalidate();
  superscript_.SetState(cabinets.CabinetGetBool(style.get(), "superscript", false));
  superscript_.Invalidate();
  underline_.SetState(cabinets.CabinetGetBool(style.get(), "underline", false));
  underline_.Invalidate();
  const bool rightToLeftUI = RightToLeftInterface();
  leftToRight_.SetVisible(rightToLeftUI);
  rightToLeft_.SetVisible(rightToLeftUI);
  if (rightToLeftUI) {
    // A paragraph without a stated direction counts as left to right, so exactly one of the two
    // buttons is on.
    const bool ltr = cabinets.CabinetGetAtom(style.get(), "paradir", css_names::gLtr.Get()) ==
                     css_names::gLtr.Get();
    leftToRight_.SetState(ltr);
    rightToLeft_.SetState(!ltr);
  }
  // Last: a colour that does not read as one leaves the rest shown.
  if (SXCabinet color = cabinets.CabinetGetCabinet(style.get(), "textColor")) {
    CAgg value;
    value.AssignCabinet(color);
    textColor_.SetColor(ToStyleColor(value.AsColor()));
  }
  textColor_.Invalidate();
}

SXCabinet CRichTextWidget::GetStyle(VerdAnnotEdit editor) {
  // The caller owns the returned cabinet and has to destroy it; the callers here wrap it in a
  // StyleCabinet at once.
  StyleCabinet style(gHost.sxExtra->NewCabinet());
  gHost.textServices->GetEditStyle(editor, style.get());
  return style.release();
}

void CRichTextWidget::ApplyStyle(VerdAnnotEdit editor, SXCabinet cabinet) {
  // Takes ownership first, so the cabinet is destroyed when the method returns. Callers pass
  // release() and must not use the cabinet afterwards.
  StyleCabinet style(cabinet);
  // Whatever the cabinet holds under "text" is dropped, so that entry is not part of what the
  // editor is told to apply.
  gHost.sxExtra->CabinetRemove(style.get(), "text");
  gHost.textServices->ApplyEditStyle(editor, style.get());
}

void CRichTextWidget::SetStyleFlag(const char* key, bool value) const {
  const VerdAnnotEdit editor = CurrentEditor();
  if (editor == nullptr) return;
  StyleCabinet style(gHost.sxExtra->NewCabinet());
  gHost.sxExtra->CabinetPutBool(style.get(), key, value);
  ApplyStyle(editor, style.release());
}

bool CRichTextWidget::ToggleStyleFlag(const char* key) const {
  const VerdAnnotEdit editor = CurrentEditor();
  if (editor == nullptr) return false;
  // The inner scope destroys the cabinet that was read before the new flag is applied. A missing
  // key reads as false, so the first toggle turns the flag on.
  const bool value = [&] {
    StyleCabinet current(GetStyle(editor));
    return !gHost.sxExtra->CabinetGetBool(current.get(), key, false);
  }();
  // Only the flag goes back: the rest of each character's style stays.
  SetStyleFlag(key, value);
  return value;
}

// Each control gives the editor only the key it changes: characters of
// other sizes, colours or weights in the selection keep theirs.

void CRichTextWidget::Bold() {
  const VerdAnnotEdit editor = CurrentEditor();
  if (editor == nullptr) return;
  StyleCabinet current(GetStyle(editor));
  // Anything below 700 becomes bold and the rest returns to 400: a weight of 600 goes to 700, and
  // 700 or 900 goes to 400.
  const bool bold =
      gHost.sxExtra->CabinetGetInt(current.get(), "fontWeight", kNormalWeight) < kBoldWeight;
  // A fresh cabinet, not the one just read: handing back `current` would apply its other keys to
  // the whole selection as well.
  StyleCabinet change(gHost.sxExtra->NewCabinet());
  gHost.sxExtra->CabinetPutInt(change.get(), "fontWeight", bold ? kBoldWeight : kNormalWeight);
  bold_.SetState(bold);
  ApplyStyle(editor, change.release());
}

void CRichTextWidget::Italic() {
  const VerdAnnotEdit editor = CurrentEditor();
  if (editor == nullptr) return;
  StyleCabinet current(GetStyle(editor));
  // Only normal text turns italic; any other fontStyle goes back to normal.
  const bool italic =
      gHost.sxExtra->CabinetGetAtom(current.get(), "fontStyle", css_names::gNormal.Get()) ==
      css_names::gNormal.Get();
  StyleCabinet change(gHost.sxExtra->NewCabinet());
  gHost.sxExtra->CabinetPutAtom(change.get(), "fontStyle",
                                italic ? css_names::gItalic.Get() : css_names::gNormal.Get());
  italic_.SetState(italic);
  ApplyStyle(editor, change.release());
}

void CRichTextWidget::ChangeSize(bool larger) {
  // The size buttons are pressed, never held on.
  (larger ? increase_ : decrease_).SetState(false);
  const VerdAnnotEdit editor = CurrentEditor();
  if (editor == nullptr) return;
  StyleCabinet current(GetStyle(editor));
  double size = gHost.sxExtra->CabinetGetDouble(current.get(), "textSize", kDefaultSize);
  // A step up is taken only from 17 or less, so it never passes 18: 17 becomes 18, while 17.5 and
  // 18 stay. DBL_EPSILON lets a size of exactly 17 through despite rounding.
  if (larger && DBL_EPSILON > size - (kLargestSize - 1.0)) size += 1.0;
  // The step down stops at the lower limit: 8 becomes 7, and 7 stays. At either limit the
  // unchanged size is still applied to the selection.
  if (!larger && size - kSmallestSize > DBL_EPSILON) size -= 1.0;
  StyleCabinet change(gHost.sxExtra->NewCabinet());
  gHost.sxExtra->CabinetPutDouble(change.get(), "textSize", size);
  ApplyStyle(editor, change.release());
}

void CRichTextWidget::TextColor(const ColorValue& color) {
  const VerdAnnotEdit editor = CurrentEditor();
  if (editor == nullptr) return;
  // No style is read first, since the new colour does not depend on the old one.
  StyleCabinet change(gHost.sxExtra->NewCabinet());
  gHost.sxExtra->CabinetPutCabinet(change.get(), "textColor", ColorToCabinet(color));
  textColor_.SetColor(ToStyleColor(color));
  ApplyStyle(editor, change.release());
}

void CRichTextWidget::Script(bool superscript) {
  // Super- and subscript exclude each other: the other goes first.
  SetStyleFlag(superscript ? "subscript" : "superscript", false);
  // On text that is already superscript, Script(true) clears subscript and then switches
  // superscript off, leaving both buttons off. On subscript text it ends with superscript alone.
  const bool on = ToggleStyleFlag(superscript ? "superscript" : "subscript");
  superscript_.SetState(superscript && on);
  subscript_.SetState(!superscript && on);
}

void CRichTextWidget::Direction(bool rightToLeft) {
  const VerdAnnotEdit editor = CurrentEditor();
  if (editor == nullptr) return;
  StyleCabinet style(gHost.sxExtra->NewCabinet());
  // Direction and alignment go in one cabinet, so the editor gets both in a single change: right
  // to left aligns right, left to right aligns left.
  gHost.sxExtra->CabinetPutAtom(style.get(), "paradir",
                                rightToLeft ? css_names::gRtl.Get() : css_names::gLtr.Get());
  gHost.sxExtra->CabinetPutAtom(
      style.get(), "alignment",
      rightToLeft ? css_names::gCssRight.Get() : css_names::gCssLeft.Get());
  ApplyStyle(editor, style.release());
  leftToRight_.SetState(!rightToLeft);
  rightToLeft_.SetState(rightToLeft);
}

// ---- the colour of the comment being typed ----

CPopupColorWidget::CPopupColorWidget(VXDoc doc) : CPropWidget(doc, kNullAtom) {
  // Gives shown_ a defined value, RGB with all components zero, until Update or a choice by the
  // user replaces it.
  SetColorValue(shown_, kColorRGB, Fixed{}, Fixed{}, Fixed{}, Fixed{});
}

CPDAnnot* CPopupColorWidget::EditedAnnot() const {
  if (doc_ == nullptr || gHost.textServices->ActiveEditOfDoc == nullptr) return nullptr;
  const VerdAnnotEdit edit = gHost.textServices->ActiveEditOfDoc(doc_);
  if (edit == nullptr) return nullptr;
  // The editor leads to the comment's PDAnnot handle, which is checked before the factory looks up
  // the object for it. Each failing step gives null, which both callers test for.
  const PDAnnot annot = gHost.textServices->AnnotOfEdit(edit);
  if (!gHost.pdModel->AnnotIsValid(annot) || AnnotFactory() == nullptr) return nullptr;
  return AnnotFactory()->FindOrCreateAnnot(kFindOnly, annot);
}

void CPopupColorWidget::Build(CVidadiPropsToolbar&, VXView page) {
  view_.SetHandle(CVXColorSelectView::Create(page, kVXSwatchFill, VerdFourCC("ppcl")));
  view_.SetChangeHandler(&OnColorChanged, this);
  view_.SetToolTip(UiText(IDS_PROPBAR_TOOLTIP_STROKECOLOR).c_str());
}

void CPopupColorWidget::Update(bool editable) {
  const SXAtom key = property_names::gStrokeColor.Get();
  bool shown = false;
  if (CPDAnnot* annot = EditedAnnot()) {
    CAgg props = Wanted({key});
    annot->GetProperties(props, true);
    // Tested before EntryByAtom, which can add a missing key. A comment that gives no stroke
    // colour leaves `shown` false, and the control is hidden.
    if (props.HasEntryByAtom(key)) {
      shown_ = props.EntryByAtom(key).AsColor();
      view_.SetColor(ToStyleColor(shown_));
      shown = true;
    }
  }
  view_.SetEnabled(shown && editable);
  view_.SetVisible(shown);
}

void CPopupColorWidget::OnColorChanged(const VXStyleColor* color, void* clientData) {
  OnWidget<CPopupColorWidget>(clientData, [&](CPopupColorWidget& widget) {
    // Without a colour nothing changes, not even shown_.
    if (color == nullptr) return;
    widget.shown_ = FromStyleColor(*color);
    CPDAnnot* annot = widget.EditedAnnot();
    if (annot == nullptr) return;
    const SXAtom key = property_names::gStrokeColor.Get();
    CAgg props = Wanted({key});
    annot->GetProperties(props, true);
    // Choosing the colour the comment already has ends here, so no change is recorded and the
    // comment is not stamped anew.
    if (props.HasEntryByAtom(key) &&
        ColorValuesEqual(&props.EntryByAtom(key).AsColor(), &widget.shown_))
      return;
    // props was asked for the stroke colour only, so the write below is not meant to touch other
    // properties.
    props.EntryByAtom(key) = CAgg(widget.shown_);
    annot->SetProperties(props, AnnotChange::kRecordAndStamp);
  });
}

}  // namespace vidadi
