// The widgets of each page of the properties toolbar, left to right.
#include <functional>

#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "ui/propbar/basic_widgets.h"
#include "ui/propbar/choice_widgets.h"
#include "ui/propbar/props_toolbar.h"
#include "ui/propbar/rich_text_widget.h"

namespace vidadi {

namespace {

using Widgets = std::vector<std::unique_ptr<CPropWidget>>;

SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }

/// Builds the widgets of one page for a document and a subtype.
class PageMaker {
 public:
  // The subtype is interned once and handed to nearly every widget, which uses it to find the
  // defaults to read and write when nothing is selected.
  PageMaker(VXDoc doc, const char* subtype) : doc_(doc), subtype_(Atom(subtype)) {}

  // The widget's constructor takes the width flag before the swatch, the reverse of this method's
  // parameters. Both convert silently between bool and integer, so a mix-up would compile.
  PageMaker& Color(const char* property, std::int32_t swatch, bool widthGated = false) {
    return Add<CColorWidget>(Atom(property), subtype_, widthGated, swatch);
  }
  PageMaker& StrokeStyle(LineStyleOffer offer) { return Add<CStrokeStyleWidget>(subtype_, offer); }
  PageMaker& StrokeWidth(bool widthGated = false) {
    return Add<CStrokeWidthWidget>(subtype_, widthGated);
  }
  PageMaker& Arrows() { return Add<CArrowListWidget>(subtype_); }
  // The icon list also receives the strokeColor property, whichever icon property the page names.
  PageMaker& Icons(const char* property) {
    return Add<CIconListWidget>(Atom(property), Atom("strokeColor"), subtype_);
  }
  PageMaker& UnderlineStyle() { return Add<CUnderlineStyleWidget>(subtype_); }
  PageMaker& Opacity() { return Add<COpacityWidget>(subtype_); }
  PageMaker& Author() { return Add<CAuthorWidget>(subtype_); }
  PageMaker& KeepTool() { return Add<CStickyWidget>(subtype_); }
  // The only widget made from the document alone, without the page's subtype.
  PageMaker& PopupColor() { return Add<CPopupColorWidget>(); }
  PageMaker& RichText() { return Add<CRichTextWidget>(subtype_); }

  // Empties the maker, so it must be the last call; a second one would return no widgets.
  Widgets Take() { return std::move(widgets_); }

 private:
  // Creates the widget with the document as its first constructor argument, followed by the
  // caller's arguments. Returning the maker allows chaining, and the order of the calls becomes
  // the order on the page.
  template <typename Widget, typename... Args>
  PageMaker& Add(Args&&... args) {
    widgets_.push_back(std::make_unique<Widget>(doc_, std::forward<Args>(args)...));
    return *this;
  }

  VXDoc doc_;
  SXAtom subtype_;
  Widgets widgets_;
};

constexpr std::int32_t kFill = kVXSwatchFill;
constexpr std::int32_t kFillOrNone = kVXSwatchFillOrNone;
constexpr std::int32_t kStroke = kVXSwatchStroke;

// The pages of the families that share a layout; `tool` adds the keep-tool box.
void Lines(PageMaker& page) {
  // Plain without cloudy offers solid and the six dash patterns.
  page.Color("strokeColor", kStroke).StrokeStyle({.plain = true}).StrokeWidth().Arrows();
  page.Opacity().Author();
}
void Shapes(PageMaker& page) {
  page.Color("fillColor", kFillOrNone).Color("strokeColor", kStroke);
  page.StrokeStyle({.plain = true, .cloudy = true}).StrokeWidth().Opacity().Author();
}
void FreeTexts(PageMaker& page) {
  // The width flag is set for the stroke colour here and for the stroke width below, but not for
  // the fill.
  page.Color("fillColor", kFillOrNone).Color("strokeColor", kStroke, true);
  page.StrokeStyle({.noBorder = true, .plain = true, .cloudy = true})
      .StrokeWidth(true)
      .Opacity()
      .Author();
}
void Iconic(PageMaker& page, const char* property) {
  page.Color("strokeColor", kFill).Icons(property).Opacity().Author();
}
// Also used for the caret, highlight and strikeout selections, so those pages contain the
// underline style widget too.
void Markups(PageMaker& page) {
  page.Color("strokeColor", kFill).UnderlineStyle().Opacity().Author();
}
// The highlight and strikeout tools leave out the underline style; the underline tool uses Markups
// and keeps it.
void MarkupTool(PageMaker& page) { page.Color("strokeColor", kFill).Opacity().Author(); }
void Inks(PageMaker& page) { page.Color("strokeColor", kStroke).StrokeWidth().Opacity().Author(); }
void Stamps(PageMaker& page) { page.Color("strokeColor", kFill).Opacity().Author(); }
void Redacts(PageMaker& page) { page.Color("fillColor", kFill, true).Author(); }

// std::function lets a row hold either a shared layout function or a lambda that supplies an
// argument, such as the icon property.
struct PageRow {
  const char* subtype;
  std::function<void(PageMaker&)> fill;
  bool tool;
};

// The switch has no default and names all forty kinds, so a compiler that checks enum switches can
// point out a new kind without a page. A value outside the enum falls through to the author-only
// page at the end.
PageRow RowOf(PropsKind kind) {
  switch (kind) {
    case kPropsNone:
      return {"Annot", [](PageMaker& p) { p.Author(); }, false};
    case kPropsArrowTool:
      return {"Line", Lines, true};
    case kPropsCaret:
      return {"Caret", Markups, false};
    case kPropsCircle:
      return {"Circle", Shapes, false};
    case kPropsCircleTool:
      return {"Circle", Shapes, true};
    case kPropsCloudTool:
      // Shares the polygon subtype with the polygon tool but offers only the two cloudy borders,
      // so it cannot use Shapes.
      return {"Polygon",
              [](PageMaker& p) {
                p.Color("fillColor", kFillOrNone).Color("strokeColor", kStroke);
                p.StrokeStyle({.cloudy = true}).StrokeWidth().Opacity().Author();
              },
              true};
    case kPropsEraserTool:
      return {"Annot", [](PageMaker& p) { p.Author(); }, true};
    case kPropsFileAttach:
      return {"FileAttachment", [](PageMaker& p) { Iconic(p, "attachIcon"); }, false};
    case kPropsFileAttachTool:
      return {"FileAttachment", [](PageMaker& p) { Iconic(p, "attachIcon"); }, true};
    case kPropsFreeText:
    case kPropsFreeTextCallout:
      return {"FreeText", FreeTexts, false};
    case kPropsFreeTextTool:
    case kPropsFreeTextCalloutTool:
      return {"FreeText", FreeTexts, true};
    case kPropsMixed:
      // A mixed selection offers only what does not depend on a subtype. The author comes before
      // the opacity here, the reverse of the other pages that have both.
      return {"Annot", [](PageMaker& p) { p.Author().Opacity(); }, false};
    case kPropsHighlight:
      return {"Highlight", Markups, false};
    case kPropsHighlightTool:
      return {"Highlight", MarkupTool, true};
    case kPropsInk:
      return {"Ink", Inks, false};
    case kPropsInkTool:
      return {"Ink", Inks, true};
    case kPropsLine:
    // Dimension lines use the ordinary line page; only their title and panel differ.
    case kPropsLineDimension:
      return {"Line", Lines, false};
    case kPropsLineTool:
      return {"Line", Lines, true};
    case kPropsNote:
      return {"Text", [](PageMaker& p) { Iconic(p, "noteIcon"); }, false};
    case kPropsNoteTool:
      return {"Text", [](PageMaker& p) { Iconic(p, "noteIcon"); }, true};
    case kPropsPolygon:
      return {"Polygon", Shapes, false};
    case kPropsPolygonTool:
      return {"Polygon", Shapes, true};
    case kPropsPolyLine:
      return {"PolyLine", Lines, false};
    case kPropsPolyLineTool:
      return {"PolyLine", Lines, true};
    case kPropsTextEditing:
      // The one page without an author widget.
      return {"Annot", [](PageMaker& p) { p.PopupColor().RichText(); }, false};
    case kPropsSound:
      return {"Sound", [](PageMaker& p) { Iconic(p, "soundIcon"); }, false};
    case kPropsSoundTool:
      return {"Sound", [](PageMaker& p) { Iconic(p, "soundIcon"); }, true};
    case kPropsSquare:
      return {"Square", Shapes, false};
    case kPropsSquareTool:
      return {"Square", Shapes, true};
    case kPropsStamp:
      return {"Stamp", Stamps, false};
    case kPropsStampTool:
      return {"Stamp", Stamps, true};
    case kPropsStrikeOut:
      return {"StrikeOut", Markups, false};
    case kPropsStrikeOutTool:
      return {"StrikeOut", MarkupTool, true};
    case kPropsUnderline:
      return {"Underline", Markups, false};
    case kPropsUnderlineTool:
      return {"Underline", Markups, true};
    case kPropsRedact:
      return {"Redact", Redacts, false};
    case kPropsRedactTool:
      return {"Redact", Redacts, true};
  }
  // Also gives callers a usable page for a value that matches no case.
  return {"Annot", [](PageMaker& p) { p.Author(); }, false};
}

}  // namespace

std::vector<std::unique_ptr<CPropWidget>> MakePageWidgets(PropsKind kind, VXDoc doc) {
  const PageRow row = RowOf(kind);
  PageMaker page(doc, row.subtype);
  row.fill(page);
  // Added last, so it stands at the right end. The flag is separate from kToolKinds, and a new
  // tool kind has to be entered in both. The line tool ends up with seven widgets, a selected line
  // with six.
  if (row.tool) page.KeepTool();
  return page.Take();
}

}  // namespace vidadi
