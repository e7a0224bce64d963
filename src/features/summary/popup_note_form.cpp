/*
 * Draws a pop-up note as a form XObject for printing: a white box with a coloured title bar, the
 * author, date and subject in the bar and the contents below. BuildPrintedPopupForm first moves
 * the rectangle inside the page's printable area, then paints and writes in page coordinates, so
 * later steps cover earlier ones. One text session serves all the writing and hands its fonts to
 * the stream before the form is made.
 */
#include "features/summary/popup_note_form.h"

#include <algorithm>
#include <optional>
#include <string>

#include "appearance/textwriter/text_services_session.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/agg/color_value.h"
#include "core/color/color_value_ops.h"
#include "core/dates/date_formatting.h"
#include "core/dates/pdf_date_parser.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr double kPrintMargin = 36;
constexpr double kTitleSize = 10;
constexpr double kBodySize = 10;
constexpr double kLineHeight = 1.2;  // of the font size
constexpr double kCorner = 16;
constexpr std::uint32_t kMetricsOfLastText = 1;
constexpr const char* kFont = "Helvetica";
constexpr const char* kBoldFont = "Helvetica-Bold";

Fixed F(double v) { return Fixed::FromDouble(v); }
bool IsDict(ZilObj o) { return gHost.zil->ObjectType(o) == kZilDict; }

/// A text entry of the pop-up, else of its comment; empty when neither has it.
CHostText EntryText(ZilObj popup, ZilObj parent, SXAtom key) {
  // The first dictionary with a string under the key wins, even if that string is empty; a value
  // of another type is passed over.
  for (ZilObj dict : {popup, parent}) {
    if (!IsDict(dict)) continue;
    const ZilObj value = gHost.zil->DictGet(dict, key);
    if (gHost.zil->ObjectType(value) != kZilString) continue;
    const CTextStringPtr text(TextString::FromZilObj(value));
    return CHostText(text.get());
  }
  return CHostText();
}

// The pop-up's own colour goes before its comment's. An array that cannot be read or that names no
// colour is skipped, and white is the last resort.
ColorValue BarColor(ZilObj popup, ZilObj parent) {
  for (ZilObj dict : {popup, parent}) {
    if (!IsDict(dict)) continue;
    ColorValue color{};
    if (ColorValue::FromZilArray(gHost.zil->DictGet(dict, pdf_names::gC.Get()), color) != nullptr &&
        color.space != kColorNone)
      return color;
  }
  return ColorValue{kColorGray, {Fixed::FromInt(1)}};
}

/// Black on light bars, white on dark ones.
ColorValue TitleColor(const ColorValue& bar) {
  // ConvertTo changes its argument, so a copy is converted and the caller's bar colour stays in
  // its own space.
  ColorValue rgb = bar;
  ConvertTo(rgb, kColorRGB);
  double squares = 0;
  for (int i = 0; i < 3; ++i)
    squares += rgb.components[i].ToDouble() * rgb.components[i].ToDouble();
  // White sums to 3 and yellow to 2, so both get black text; pure red sums to 1 and gets white.
  return squares > 1.5 ? ColorValue{kColorGray, {}} : ColorValue{kColorGray, {Fixed::FromInt(1)}};
}

/// The date as the viewer shows it, or the text as it stands.
CHostText DateText(const CHostText& pdfDate) {
  if (pdfDate.IsEmpty()) return pdfDate;
  const CTextStringPtr bytes(TextString::FromHostText(pdfDate.get()));
  const std::string raw(TextString::GetBytes(bytes.get()),
                        static_cast<std::size_t>(TextString::GetLength(bytes.get())));
  DateTimeRec date{};
  if (!ParseDateString(raw.c_str(), date)) return pdfDate;
  const std::string shown = FormatDateTimeText(date, DateStyle::kViewerLocal);
  return CHostText(shown.c_str(), HostTextForm::kUnicode, kUnicodeUTF8);
}

// The colour is converted to RGB because the attributes take three components. fontName takes
// font.get(), so the caller keeps the font alive while the attributes are in use.
VerdTextAttributes Attributes(const CHostText& font, double size, const ColorValue& color) {
  VerdTextAttributes a{};
  a.fontName = font.get();
  a.fontSize = F(size);
  ColorValue rgb = color;
  ConvertTo(rgb, kColorRGB);
  a.hasColor = true;
  for (int i = 0; i < 3; ++i) a.color[i] = rgb.components[i];
  return a;
}

/// The visible part of the pop-up's page, 36 points in; none without a page.
std::optional<FixedRect> PrintableArea(ZilObj popup, ZilObj parent) {
  // The pop-up's own page entry is preferred; its comment's serves when that is not a dictionary.
  ZilObj pageDict = gHost.zil->DictGet(popup, pdf_names::gP.Get());
  if (!IsDict(pageDict) && IsDict(parent))
    pageDict = gHost.zil->DictGet(parent, pdf_names::gP.Get());
  if (!IsDict(pageDict)) return std::nullopt;
  const std::int32_t number = gHost.pdModel->PageNumberOfObject(pageDict);
  const PDDoc doc = gHost.pdModel->DocOfZilDoc(gHost.zil->DocOfObject(popup));
  if (number < 0 || doc == nullptr) return std::nullopt;
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, number));
  FixedRect media{}, crop{};
  gHost.pdModel->GetPageBox(page.get(), &media);
  gHost.pdModel->GetCropBox(page.get(), &crop);
  // Page space grows upwards, so the overlap of the two boxes takes the larger left and bottom and
  // the smaller right and top. A 612 by 792 page with equal boxes at the origin gives 36 to 576
  // across and 36 to 756 up.
  FixedRect area{std::max(media.left, crop.left), std::min(media.top, crop.top),
                 std::min(media.right, crop.right), std::max(media.bottom, crop.bottom)};
  area.left = area.left + F(kPrintMargin);
  area.right = area.right - F(kPrintMargin);
  area.top = area.top - F(kPrintMargin);
  area.bottom = area.bottom + F(kPrintMargin);
  return area;
}

}  // namespace

// Shifts without resizing. With an area from 36 to 576, a note from 400 to 600 moves by -24 to 376
// to 576. The right and top edges are tested first, so a note too large for the area that crosses
// them is aligned there and sticks out on the opposite side.
FixedRect MovedInside(const FixedRect& rect, const FixedRect& area) {
  FixedRect moved = rect;
  Fixed dx{}, dy{};
  if (area.right < rect.right)
    dx = area.right - rect.right;
  else if (rect.left < area.left)
    dx = area.left - rect.left;
  if (area.top < rect.top)
    dy = area.top - rect.top;
  else if (rect.bottom < area.bottom)
    dy = area.bottom - rect.bottom;
  moved.left = moved.left + dx;
  moved.right = moved.right + dx;
  moved.top = moved.top + dy;
  moved.bottom = moved.bottom + dy;
  return moved;
}

ZilObj BuildPrintedPopupForm(PDAnnot popup) {
  const ZilObj dict = gHost.pdModel->AnnotObject(popup);
  const ZilObj parent = gHost.zil->DictGet(dict, pdf_names::gParent.Get());
  const ZilDoc doc = gHost.zil->DocOfObject(dict);
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(popup, &rect);
  // A rectangle that cannot be placed stays where it is.
  WarnOfHostError("move the printed pop-up note inside the page", "", [&] {
    if (const std::optional<FixedRect> area = PrintableArea(dict, parent))
      rect = MovedInside(rect, *area);
  });

  const CHostText author = EntryText(dict, parent, pdf_names::gT.Get());
  const CHostText date = DateText(EntryText(dict, parent, pdf_names::gM.Get()));
  const CHostText subject = EntryText(dict, parent, pdf_names::gSubj.Get());
  // The order is reversed here: the comment's contents go before the pop-up's, unlike author, date
  // and subject.
  const CHostText contents = EntryText(parent, dict, pdf_names::gContents.Get());
  const double left = rect.left.ToDouble(), right = rect.right.ToDouble();
  const double top = rect.top.ToDouble(), bottom = rect.bottom.ToDouble();
  const double line = kTitleSize * kLineHeight;
  // With a line of 12 points the bar is 22 high, or 34 with a subject line.
  const double barHeight = line * 11 / 6 + (subject.IsEmpty() ? 0 : line);
  const double inset = line;

  TextServicesSession text;
  text.Open(doc);
  CContentStreamWriter out;
  const ColorValue bar = BarColor(dict, parent);
  // The order matters: white ground, then the bar, then the black frame, which the fills would
  // otherwise cover.
  out.SaveGState();
  out.SetFillColor(ColorValue{kColorGray, {Fixed::FromInt(1)}});
  out.Rect(left, bottom, right - left, top - bottom);
  out.Fill();
  out.SetFillColor(bar);
  out.Rect(left, top - barHeight, right - left, barHeight);
  out.Fill();
  out.SetStrokeColor(ColorValue{kColorGray, {}});
  out.Rect(left, bottom, right - left, top - bottom);
  out.Stroke();
  out.RestoreGState();

  const CHostText bold(kBoldFont, HostTextForm::kPDFText);
  const CHostText plain(kFont, HostTextForm::kPDFText);
  const ColorValue titleColor = TitleColor(bar);
  const VerdTextAttributes title = Attributes(bold, kTitleSize, titleColor);
  // Centres the one or two lines in the bar: (22 - 12) / 2 and (34 - 24) / 2 both leave 5 points
  // above the text.
  const double titleTop = top - (barHeight - line * (subject.IsEmpty() ? 1 : 2)) / 2;
  const FixedRect titleLine{F(left + inset), F(titleTop), F(right - inset), F(titleTop - line)};
  if (!author.IsEmpty()) text.WriteTextInBox(out, author.get(), title, titleLine, 0);
  if (!date.IsEmpty()) {
    Fixed authorWidth{}, dateWidth{}, height{};
    // Without an author the width stays zero, and the date has the whole line to itself.
    if (!author.IsEmpty()) text.MeasureText(author.get(), title, authorWidth, height);
    text.MeasureText(date.get(), title, dateWidth, height);
    // The date goes right when it leaves room beside the author, else not at all.
    const double room = right - left - 2 * inset - authorWidth.ToDouble() - dateWidth.ToDouble();
    // More than 48 points must stay free. In a note 200 wide, 176 lie between the insets: author
    // and date of 60 each leave 56 and the date is shown; with a date of 70 only 46 are left and
    // it is dropped.
    if (room > 4 * line) {
      VerdTextAttributes right_aligned = title;
      right_aligned.alignment = kVerdAlignRight;
      text.WriteTextInBox(out, date.get(), right_aligned, titleLine, 0);
    }
  }
  if (!subject.IsEmpty()) {
    const FixedRect second{F(left + inset), F(titleTop - line), F(right - inset),
                           F(titleTop - 2 * line)};
    text.WriteTextInBox(out, subject.get(), title, second, 0);
  }

  bool fits = true;
  if (!contents.IsEmpty()) {
    const VerdTextAttributes body = Attributes(plain, kBodySize, ColorValue{kColorGray, {}});
    const double bodyTop = top - barHeight - 2;
    const FixedRect box{F(left + 2), F(bodyTop), F(right - 2), F(bottom + 2)};
    // A trial run into a writer that is thrown away. Its box has the real width, so lines break
    // alike, but is 30000 points deep, so the full height can be measured.
    CContentStreamWriter measure;
    text.WriteTextInBox(measure, contents.get(), body,
                        FixedRect{box.left, box.top, box.right, F(bodyTop - 30000)},
                        kVerdLayoutWrap);
    VerdTextMetrics metrics{};
    // Must be read before the next text is written, since it asks for the metrics of the last one.
    text.GetTextFontMetrics(metrics, kMetricsOfLastText);
    // The limit is 2 points less than the box's height. A note 100 high without a subject has a
    // body box of 74, and text taller than 72 already counts as not fitting.
    fits = metrics.height.ToDouble() <= bodyTop - bottom - 4;
    // Contents that do not fit are still written into the real box; the corner mark below tells
    // the reader.
    text.WriteTextInBox(out, contents.get(), body, box, kVerdLayoutWrap);
  }
  // The reply count is asked only when the parent is a dictionary, as a pop-up may have none.
  const bool replies =
      IsDict(parent) && gHost.pdModel->AnnotReplyCount(gHost.pdModel->AnnotFromObject(parent)) > 0;
  if (!fits || replies) {
    // The corner says that there is more than the note shows.
    out.SaveGState();
    out.SetFillColor(ColorValue{kColorGray, {}});
    out.SetStrokeColor(ColorValue{kColorGray, {}});
    out.Rect(right - kCorner, bottom, kCorner, kCorner);
    out.FillStroke();
    out.SetFillColor(ColorValue{kColorGray, {Fixed::FromInt(1)}});
    // The white triangle covers the upper left half of the black square, leaving the lower right
    // half black. Being painted after the body, the mark hides any text beneath it.
    out.MoveTo(right - kCorner, bottom);
    out.LineTo(right, bottom + kCorner);
    out.LineTo(right - kCorner, bottom + kCorner);
    out.ClosePath();
    out.Fill();
    out.RestoreGState();
  }
  // Comes after the last text and before the form is made, so that the form can name every font
  // its text uses.
  text.CollectTextFonts(out);
  // The box is the moved rectangle in page coordinates, the same ones the drawing used.
  out.SetBBox(rect);
  const ZilObj form = out.MakeFormXObject(doc, 0);
  // The box stays where the note prints on the page.
  if (gHost.zil->ObjectType(form) == kZilStream)
    gHost.zil->DictRemove(form, pdf_names::gMatrix.Get());
  // The session stays open until the form has been built.
  text.Close();
  return form;
}

}  // namespace vidadi
