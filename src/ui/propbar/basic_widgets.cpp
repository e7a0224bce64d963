/*
 * Implements the properties bar's controls for author, colour, opacity, stroke width and keeping
 * the tool selected. Build creates a control's view and registers a static callback with the
 * widget as client data; AddWantedKeys names the properties it needs; Update moves values from the
 * comments or tool into the view. In the other direction, the callbacks recover the widget from
 * the client data and write the new value back, inside an error guard. The keep-tool box goes
 * through a pair of functions shared by its instances instead of through properties.
 */
#include "ui/propbar/basic_widgets.h"

#include <cfloat>
#include <cmath>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/utf16_text.h"
#include "model/props/property_names.h"
#include "model/states/new_comment_author.h"
#include "ui/propbar/props_toolbar.h"

namespace vidadi {

namespace {

namespace names = property_names;
constexpr std::int32_t kCellMargin = 5;
// Longer names show their start and an ellipsis. The author's cell is the
// page's widest: a full name of two or three words fits whole, and a page
// that grows too wide for a narrow window wraps into more rows.
constexpr std::size_t kAuthorUnits = 32;
constexpr char16_t kEllipsis = u'\u2026';

/// The start of a long author within the cell's width, ended by an ellipsis,
/// never splitting a surrogate pair.
std::u16string ShortAuthor(const std::u16string& whole) {
  // A review's name, "Full Name <address>", shows by its name: the address
  // alone would fill the cell.
  std::u16string author = whole;
  // The opening must not be at the very start, or cutting there would leave an empty name.
  if (const std::size_t open = author.rfind(u" <");
      open != std::u16string::npos && open > 0 && author.ends_with(u'>'))
    author.resize(open);
  if (author.size() <= kAuthorUnits) return author;
  // One unit is reserved for the ellipsis: a name of 40 units shows 31 and the ellipsis. If the
  // 31st is the first half of a surrogate pair it is dropped too, leaving 30.
  std::size_t kept = kAuthorUnits - 1;
  if (kept > 0 && author[kept - 1] >= 0xD800 && author[kept - 1] <= 0xDBFF) --kept;
  return author.substr(0, kept) + kEllipsis;
}

/// A widget's callback: its work inside the host's error frame; a failure is shown.
template <typename Widget, typename Body>
void OnWidget(void* clientData, Body&& body) {
  Guarded(
      0, [](std::int32_t code) { gHost.verdViewUI->ReportErrorCode(code); },
      [&] {
        // The client data must be the pointer given at registration, of exactly this widget type,
        // since the cast checks nothing. The widget must therefore outlive its view's callbacks.
        body(*static_cast<Widget*>(clientData));
        return 0;
      });
}

// Wraps the container found inside the page, sets its side margins and returns its handle, which
// serves as parent for the views placed in it.
VXView MakeCell(VXView page, CVXTableContainerView& cell) {
  cell.SetHandle(CVXTableContainerView::FindChildHandle(page));
  cell.SetMargins(kCellMargin, 0, kCellMargin, 0);
  return cell.handle();
}

// A missing width does not count as zero, so a control that depends on the width stays enabled
// then.
bool HasZeroWidth(CAgg& props) {
  return props.HasEntryByAtom(names::gWidth.Get()) &&
         props.EntryByAtom(names::gWidth.Get()).AsDouble() == 0.0;
}

}  // namespace

// ---- author ----

void CAuthorWidget::Build(CVidadiPropsToolbar&, VXView page) {
  CVXTableContainerView cell;
  const VXView inside = MakeCell(page, cell);
  cell.SetColumnCount(2);
  const CVXStaticTextView label(CVXStaticTextView::FindChildHandle(inside, 0));
  CHostText text(IDS_PROPBAR_LABEL_AUTHOR);
  std::size_t count = 0;
  // The count is in bytes while the string is built from 16-bit units, so it is halved: 12 bytes
  // make 6 units. Null bytes give an empty label.
  const char* bytes =
      text.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16Native);
  label.SetText(bytes == nullptr ? std::u16string()
                                 : std::u16string(reinterpret_cast<const char16_t*>(bytes),
                                                  count / sizeof(char16_t)));
  author_.SetHandle(CVXStaticTextView::FindChildHandle(inside, VerdFourCC("attx")));
}

void CAuthorWidget::AddWantedKeys(std::vector<SXAtom>& keys) const {
  keys.push_back(names::gAuthor.Get());
}

void CAuthorWidget::Update(bool) {
  CAgg props = Wanted({names::gAuthor.Get()});
  // With comments selected, or without a document, the author comes from the ordinary property
  // values instead.
  if (selection_.empty() && doc_ != nullptr) {
    // A tool's page names who its comments will be signed by: in a review
    // that is the review's name, not the tools' stored default.
    props.RemoveEntryByAtom(names::gAuthor.Get());
    ApplyAuthorOfNewAnnot(gHost.verdView->PDDocOfDoc(doc_), props);
  } else {
    ReadValues(props);
  }
  std::u16string shown;
  if (props.HasEntryByAtom(names::gAuthor.Get())) {
    CHostText& author = props.EntryByAtom(names::gAuthor.Get()).AsHostText();
    std::size_t count = 0;
    const char* bytes =
        author.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF16Native);
    if (bytes != nullptr)
      shown.assign(reinterpret_cast<const char16_t*>(bytes), count / sizeof(char16_t));
  }
  // A shortened name keeps the whole of it in the tip.
  author_.SetText(ShortAuthor(shown));
  // A name that fits sets an empty tip, which replaces the one an earlier, longer name may have
  // left.
  author_.SetToolTip(ShortAuthor(shown) != shown ? Utf8FromUtf16(shown).c_str() : "");
}

// ---- colour ----

CColorWidget::CColorWidget(VXDoc doc, SXAtom property, SXAtom subtype, bool widthGated,
                           std::int32_t swatchStyle)
    : CPropWidget(doc, subtype),
      property_(property),
      widthGated_(widthGated),
      swatchStyle_(swatchStyle) {
  // Starts as RGB with zero components, which is black, until an update or a choice gives a real
  // colour.
  SetColorValue(shown_, kColorRGB, Fixed{}, Fixed{}, Fixed{}, Fixed{});
}

void CColorWidget::Build(CVidadiPropsToolbar& owner, VXView page) {
  // Kept because a colour change ends by refreshing the whole toolbar, which needs the owner after
  // Build has returned.
  owner_ = &owner;
  const bool fill = property_ == property_names::gFillColor.Get();
  view_.SetHandle(
      CVXColorSelectView::Create(page, swatchStyle_, VerdFourCC(fill ? "cwfc" : "cwsc")));
  view_.SetChangeHandler(&OnColorChanged, this);
  const std::string label =
      UiText(fill ? IDS_PROPBAR_TOOLTIP_FILLCOLOR : IDS_PROPBAR_TOOLTIP_STROKECOLOR);
  view_.SetToolTip(label.c_str());
  view_.SetLabel(label.c_str());
}

void CColorWidget::AddWantedKeys(std::vector<SXAtom>& keys) const {
  keys.push_back(property_);
  // The width is asked for only to decide whether the colour can be changed; this widget never
  // writes it.
  if (widthGated_) keys.push_back(names::gWidth.Get());
}

void CColorWidget::Update(bool editable) {
  CAgg props = widthGated_ ? Wanted({property_, names::gWidth.Get()}) : Wanted({property_});
  ReadValues(props);
  // Without a common value, several selected comments show as mixed, while a single one or none
  // leaves the swatch with its last colour.
  if (props.HasEntryByAtom(property_)) {
    shown_ = props.EntryByAtom(property_).AsColor();
    view_.SetColor(ToStyleColor(shown_));
  } else if (selection_.size() > 1) {
    view_.SetMixed();  // the selected comments differ
  }
  // When gated, a width of exactly zero disables the swatch even if the comments are editable.
  view_.SetEnabled(editable && !(widthGated_ && HasZeroWidth(props)));
  view_.SetVisible(true);
}

void CColorWidget::OnColorChanged(const VXStyleColor* color, void* clientData) {
  OnWidget<CColorWidget>(clientData, [&](CColorWidget& widget) {
    // A null colour carries no choice and changes nothing.
    if (color != nullptr) widget.ColorChanged(FromStyleColor(*color));
  });
}

void CColorWidget::ColorChanged(const ColorValue& color) {
  shown_ = color;
  CAgg props = Wanted({property_});
  ReadValues(props);
  // The new colour is compared with the current value and written only if it differs or no value
  // is there. Choosing red for a red comment thus writes nothing, while a mixed selection is
  // always written.
  const bool same = props.HasEntryByAtom(property_) &&
                    ColorValuesEqual(&props.EntryByAtom(property_).AsColor(), &shown_);
  if (!same) {
    props.EntryByAtom(property_) = CAgg(shown_);
    WriteValues(props);
  }
  // Runs even when nothing was written, so the toolbar's views are brought back in line with the
  // stored values.
  if (owner_ != nullptr) owner_->Refresh();
}

// ---- opacity ----

double COpacityWidget::Clamp(double opacity) {
  if (opacity < 0.0) return 0.0;
  // The tolerance lets a value one rounding step above 1 pass unchanged; 1.5 becomes 1 and -0.2
  // becomes 0.
  if (opacity - 1.0 > DBL_EPSILON) return 1.0;
  return opacity;
}

void COpacityWidget::Build(CVidadiPropsToolbar&, VXView page) {
  view_.SetHandle(CVXTransparencySelectView::Create(page, VerdFourCC("opts")));
  view_.SetChangeHandler(&OnOpacityChanged, this);
  view_.SetToolTip(UiText(IDS_PROPBAR_TOOLTIP_OPACITY).c_str());
}

void COpacityWidget::AddWantedKeys(std::vector<SXAtom>& keys) const {
  keys.push_back(names::gOpacity.Get());
}

void COpacityWidget::Update(bool editable) {
  CAgg props = Wanted({names::gOpacity.Get()});
  ReadValues(props);
  // Without a value the view keeps the opacity it last showed; there is no mixed state as there is
  // for the colour.
  if (props.HasEntryByAtom(names::gOpacity.Get()))
    view_.SetValue(Clamp(props.EntryByAtom(names::gOpacity.Get()).AsDouble()));
  view_.SetEnabled(editable);
}

void COpacityWidget::OnOpacityChanged(float opacity, void* clientData) {
  OnWidget<COpacityWidget>(clientData, [&](COpacityWidget& widget) {
    CAgg props = Wanted({names::gOpacity.Get()});
    // Clamped on the way in as well as for display, so an out-of-range number from the view is not
    // stored. Nothing is compared first: each change is written.
    props.EntryByAtom(names::gOpacity.Get()) = CAgg(Clamp(static_cast<double>(opacity)));
    widget.WriteValues(props);
  });
}

// ---- stroke width ----

void CStrokeWidthWidget::Build(CVidadiPropsToolbar&, VXView page) {
  view_.SetHandle(CVXLineWeightSelectView::Create(page, VerdFourCC("swln")));
  view_.SetChangeHandler(&OnWidthChanged, this);
  view_.SetToolTip(UiText(IDS_PROPBAR_TOOLTIP_STROKEWIDTH).c_str());
  for (const int sample : {1, 2, 3}) view_.AddSample(Fixed::FromInt(sample));
  struct Choice {
    double points;
    StringId label;
  };
  // Widths in points with their labels. They are doubles because of the half point, whereas the
  // whole-number samples above can be made from integers.
  constexpr Choice kChoices[] = {
      {0.5, IDS_STROKEWEIGHT_HALF}, {1, IDS_STROKEWEIGHT_ONE},  {2, IDS_STROKEWEIGHT_TWO},
      {3, IDS_STROKEWEIGHT_THREE},  {4, IDS_STROKEWEIGHT_FOUR}, {6, IDS_STROKEWEIGHT_SIX},
      {8, IDS_STROKEWEIGHT_EIGHT},  {10, IDS_STROKEWEIGHT_TEN},
  };
  for (const Choice& choice : kChoices)
    view_.AddChoice(Fixed::FromDouble(choice.points), UiText(choice.label).c_str());
}

void CStrokeWidthWidget::AddWantedKeys(std::vector<SXAtom>& keys) const {
  keys.push_back(names::gWidth.Get());
}

void CStrokeWidthWidget::Update(bool editable) {
  CAgg props = Wanted({names::gWidth.Get()});
  ReadValues(props);
  if (props.HasEntryByAtom(names::gWidth.Get()))
    view_.SetValue(Fixed::FromDouble(props.EntryByAtom(names::gWidth.Get()).AsDouble()));
  // The same gate as for the colour: a zero width disables the control when the widget was made to
  // depend on it.
  view_.SetEnabled(editable && !(widthGated_ && HasZeroWidth(props)));
}

void CStrokeWidthWidget::OnWidthChanged(Fixed width, void* clientData) {
  OnWidget<CStrokeWidthWidget>(clientData, [&](CStrokeWidthWidget& widget) {
    CAgg props = Wanted({names::gWidth.Get()});
    // Passing through float limits the stored width to single precision. The listed choices, 0.5
    // and whole numbers up to 10, are exact in it and come through unchanged.
    props.EntryByAtom(names::gWidth.Get()) =
        CAgg(static_cast<double>(static_cast<float>(width.ToDouble())));
    widget.WriteValues(props);
  });
}

// ---- keep tool ----

namespace {

// One pair for all keep-tool widgets. Either function may be null, so both are checked before use.
StickyToolCalls gStickyTool;

}  // namespace

// Replaces both functions at once; a box already on screen picks up the new state at its next
// update.
void SetStickyToolCalls(StickyToolCalls calls) { gStickyTool = calls; }

void CStickyWidget::Build(CVidadiPropsToolbar&, VXView page) {
  const VXView inside = MakeCell(page, cell_);
  box_.SetHandle(CVXCheckBoxView::Create(inside, VerdFourCC("swch")));
  box_.SetTitle(UiText(IDS_PROPBAR_LABEL_KEEPTOOLSELECTED).c_str());
  box_.SetClickHandler(&OnClicked, this);
}

void CStickyWidget::Update(bool) {
  // Ticked exactly while the tool stays selected after each new comment.
  const std::optional<bool> sticky = gStickyTool.get != nullptr ? gStickyTool.get() : std::nullopt;
  // With no getter, or no answer from it, the box keeps its present tick.
  if (sticky.has_value()) box_.SetChecked(*sticky);
}

void CStickyWidget::OnClicked(void* clientData, bool checked) {
  OnWidget<CStickyWidget>(clientData, [&](CStickyWidget&) {
    // The widget itself stores nothing: the click goes straight to the setter, and the next update
    // reads the state back through the getter. Without a setter the click has no effect on the
    // tool.
    if (gStickyTool.set != nullptr) gStickyTool.set(checked);
  });
}

}  // namespace vidadi
