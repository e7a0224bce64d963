/*
 * Draws a source page, turned upright and scaled to fit, into the report, and ties places on it to
 * the text written about them. Make runs Draw once, which settles the target page, sets map_ and
 * paints the source page as a form. Map and MapRect later carry source coordinates through that
 * same map_, so Associate relies on Draw having run. Associate also borrows the builder's style,
 * text session and current page writer. The image holds a reference to the source page and one to
 * the page it draws on until it is destroyed.
 */
#include "features/summary/report_page_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "appearance/pageform/page_form_builder.h"
#include "appearance/richtext/rich_text_keys.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

// The same name registers the form as a resource and paints it, so both uses in Draw must stay in
// step.
CachedAtom& gPageForm = pdf_names::gF;

constexpr double kTextOffset = 4;  // the connector ends this far left of and below the text
constexpr double kLabelSize = 10;
constexpr double kLabelPad = 1;
constexpr double kGutter = 24;  // between a picture and the text beside it

Fixed F(double value) { return Fixed::FromDouble(value); }

/// The plain text of a label: a text, or the first span of a rich text.
CHostText LabelText(const CAgg& label) {
  // ConvertTo changes a value in place, so the work is done on a local one and the caller's const
  // label is left alone.
  CAgg value = label;
  if (value.GetKind() == kAggArray) {
    // An empty array, or a first span without a text entry, gives an empty text, for which
    // Associate draws no label.
    if (value.AsArray().size() == 0) return CHostText();
    CAgg first = value.AsArray()[0];
    if (first.GetKind() != kAggAtomDict || !first.HasEntryByAtom(RichTextKeys::text.Get()))
      return CHostText();
    value = first.EntryByAtom(RichTextKeys::text.Get());
  }
  value.ConvertTo(kAggHostText);
  return value.AsHostText();
}

}  // namespace

std::unique_ptr<ReportPageImage> ReportPageImage::Make(ReportPageBuilder& builder, PDPage source) {
  std::unique_ptr<ReportPageImage> image(new ReportPageImage(builder, source));
  image->Draw();
  return image;
}

ReportPageImage::ReportPageImage(ReportPageBuilder& builder, PDPage source)
    : builder_(builder), source_(source), beside_(builder.joinAssocs()) {
  gHost.pdModel->AddPageRef(source_);
}

ReportPageImage::~ReportPageImage() {
  // page_ is still null when Draw failed before it had a page.
  if (page_ != nullptr)
    WarnOfHostError("release the summary's page picture", "",
                    [&] { gHost.pdModel->ReleasePage(page_); });
  WarnOfHostError("release the summarized page", "", [&] { gHost.pdModel->ReleasePage(source_); });
}

bool ReportPageImage::Shows(PDPage page) const {
  // Pages are compared by document and page number, so two different handles to one page still
  // match.
  return page != nullptr && gHost.pdModel->DocOfPage(page) == gHost.pdModel->DocOfPage(source_) &&
         gHost.pdModel->PageNumberOfPage(page) == gHost.pdModel->PageNumberOfPage(source_);
}

ReportPoint ReportPageImage::Map(double x, double y) const {
  return ReportPoint{map_.a * x + map_.c * y + map_.e, map_.b * x + map_.d * y + map_.f};
}

ReportBox ReportPageImage::MapRect(const FixedRect& rect) const {
  const double xs[2] = {rect.left.ToDouble(), rect.right.ToDouble()};
  const double ys[2] = {rect.bottom.ToDouble(), rect.top.ToDouble()};
  // The box starts inside out, so the first corner sets its four sides. All four corners are
  // mapped because a quarter turn makes the source's left edge the top edge of the picture.
  ReportBox box{1e30, 1e30, -1e30, -1e30};
  for (double x : xs)
    for (double y : ys) {
      const ReportPoint p = Map(x, y);
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
      box.bottom = std::min(box.bottom, p.y);
      box.top = std::max(box.top, p.y);
    }
  return box;
}

void ReportPageImage::Draw() {
  PDDoc doc = builder_.GetDoc();
  FixedRect media = builder_.mediaBox();
  if (beside_) {
    // The left half of the page, within the margins, beside the text.
    const FixedRect& content = builder_.contentBox();
    const Fixed middle = Fixed::FromDouble((media.left.ToDouble() + media.right.ToDouble()) / 2);
    // The picture starts at the current text top, below what the page already holds. On a page
    // from 0 to 612 the middle is 306, so the picture ends at 294 and the text starts at 318.
    media = FixedRect{content.left, builder_.TextTop(), middle - Fixed::FromDouble(kGutter / 2),
                      content.bottom};
    builder_.ShowBeside(middle.ToDouble() + kGutter / 2);
    page_ = builder_.page_;
    // This page is the builder's; the extra reference pays for the ReleasePage in the destructor,
    // which runs for both kinds of page.
    gHost.pdModel->AddPageRef(page_);
  } else {
    page_ = gHost.pdModel->NewPage(doc, gHost.pdModel->PageCount(doc) - 1, &media);
  }
  FixedRect box{};
  gHost.pdModel->GetCropBox(source_, &box);
  const int rotation = gHost.pdModel->PageRotation(source_);
  const double width = box.right.ToDouble() - box.left.ToDouble();
  const double height = box.top.ToDouble() - box.bottom.ToDouble();
  // At a quarter turn the page is seen with width and height exchanged, and the scale must be
  // taken from the sizes as seen. A 612 by 792 page turned by 90 shows as 792 by 612; on a 612 by
  // 792 page it gets the scale 612 / 792, about 0.773.
  const bool turned = rotation == 90 || rotation == 270;
  const double shownWidth = turned ? height : width;
  const double shownHeight = turned ? width : height;
  const double mediaWidth = media.right.ToDouble() - media.left.ToDouble();
  const double mediaHeight = media.top.ToDouble() - media.bottom.ToDouble();
  if (!(shownWidth > 0) || !(shownHeight > 0)) return;  // a page of no size shows nothing
  const double scale = std::min(mediaWidth / shownWidth, mediaHeight / shownHeight);
  // The page's centre to the origin, turned upright, scaled, then to the
  // middle of the picture's page.
  const double angle = -rotation * std::numbers::pi / 180;
  // Page rotations are multiples of 90, so rounding makes the sine and cosine exactly 0, 1 or -1
  // before scaling and leaves no tiny skew from the floating-point angle.
  const double cosine = std::round(std::cos(angle)) * scale;
  const double sine = std::round(std::sin(angle)) * scale;
  const double cx = (box.left.ToDouble() + box.right.ToDouble()) / 2;
  const double cy = (box.bottom.ToDouble() + box.top.ToDouble()) / 2;
  const double mx = (media.left.ToDouble() + media.right.ToDouble()) / 2;
  const double my = (media.bottom.ToDouble() + media.top.ToDouble()) / 2;
  // The last two entries move the source centre onto the target centre. In the example turned by
  // 90, the source's lower left corner (0, 0) lands at about (0, 632), the upper left corner of
  // the picture.
  map_ = Affine{
      cosine, sine, -sine, cosine, mx - (cosine * cx - sine * cy), my - (sine * cx + cosine * cy)};

  CContentStreamWriter out;
  const ReportBox shown = MapRect(box);
  PageFormRequest request;
  request.annotations = true;
  request.copies = &builder_.copies_;  // fonts and images the pages share are copied once
  ZilObj form = BuildPageForm(builder_.zilDoc(), source_, gHost.pdModel->PageObject(source_),
                              request, nullptr);
  if (gHost.zil->ObjectType(form) != kZilNull) {
    // map_ already holds the whole placement, rotation included; a matrix left in the form would
    // be applied on top of it.
    gHost.zil->DictRemove(form, pdf_names::gMatrix.Get());
    out.AddXObjectResource(gPageForm.Get(), gPageForm.Get(), form);
    out.SaveGState();
    out.ConcatMatrix(FixedMatrix{F(map_.a), F(map_.b), F(map_.c), F(map_.d), F(map_.e), F(map_.f)});
    out.PaintXObject(gPageForm.Get(), false);
    out.RestoreGState();
  }
  if (std::fabs(scale - 1) > 1e-6) {
    // A page shown larger or smaller than itself gets an edge.
    out.SaveGState();
    out.SetStrokeColor(ColorValue{kColorGray, {}});
    out.Rect(shown.left, shown.bottom, shown.right - shown.left, shown.top - shown.bottom);
    out.Stroke();
    out.RestoreGState();
  }
  Flush(out);
}

void ReportPageImage::Flush(CContentStreamWriter& out) {
  // The fonts used through the shared text session must be in the writer's resources before its
  // content goes to the page.
  builder_.text_.CollectTextFonts(out);
  out.WritePageContents(page_);
}

void ReportPageImage::Associate(const ReportPageBuilder::Association& association,
                                const FixedRect& written) {
  // A left side beyond the right one is WriteText's answer for "nothing written", so there is no
  // text to tie to.
  if (page_ == nullptr || written.left > written.right) return;
  const double mediaWidth =
      builder_.mediaBox().right.ToDouble() - builder_.mediaBox().left.ToDouble();
  if (association.rect && association.drawConnector) {
    const ReportBox comment = MapRect(*association.rect);
    const ReportBox text = ReportBox{written.left.ToDouble(), written.bottom.ToDouble(),
                                     written.right.ToDouble(), written.top.ToDouble()}
                               .Moved(-kTextOffset, -kTextOffset);
    const ReportTextStyle& style = builder_.style();
    // Each page gets its half; side by side, the picture on the left, the
    // halves meet at the pages' common edge.
    if (beside_) {
      StrokeConnector(builder_.writer_, ConnectorBetween(comment, text), style.assocColor,
                      style.assocOpacity);
    } else {
      // The picture's page is treated as lying directly left of the text page. With pages 612
      // wide, text at x 72 is first moved to 68 and then drawn towards 680 on the picture, while a
      // comment at x 300 becomes -312 on the text page. Both strokes follow one line, and each
      // page shows the part within its own edges.
      CContentStreamWriter onPicture;
      StrokeConnector(onPicture, ConnectorBetween(comment, text.Moved(mediaWidth, 0)),
                      style.assocColor, style.assocOpacity);
      Flush(onPicture);
      StrokeConnector(builder_.writer_, ConnectorBetween(comment.Moved(-mediaWidth, 0), text),
                      style.assocColor, style.assocOpacity);
    }
  }
  if (association.label) {
    const CHostText text = LabelText(*association.label);
    if (text.IsEmpty()) return;
    ReportPoint at{};
    if (association.labelPoint)
      at = Map(association.labelPoint->x.ToDouble(), association.labelPoint->y.ToDouble());
    else if (association.rect)
      at = Map(association.rect->left.ToDouble(), association.rect->top.ToDouble());
    else
      return;
    DrawLabel(text, at);
  }
}

void ReportPageImage::DrawLabel(const CHostText& text, ReportPoint at) {
  const CHostText font("Helvetica", HostTextForm::kPDFText);
  VerdTextAttributes attributes{};
  attributes.fontName = font.get();
  attributes.fontSize = F(kLabelSize);
  Fixed width{}, height{};
  builder_.text_.MeasureText(text.get(), attributes, width, height);
  const double w = width.ToDouble() + 2 * kLabelPad;
  const double h = height.ToDouble() + 2 * kLabelPad;
  CContentStreamWriter out;
  out.SaveGState();
  out.SetFillColor(ColorValue{kColorGray, {Fixed::FromInt(1)}});
  out.SetStrokeColor(ColorValue{kColorGray, {}});
  // The given point is the upper left corner of the label, which grows right and down from there.
  out.Rect(at.x, at.y - h, w, h);
  out.FillStroke();
  out.RestoreGState();
  // The text box is one point wider than the measured text: the padding is taken off at the left
  // and kept as slack at the right.
  builder_.text_.WriteTextInBox(
      out, text.get(), attributes,
      FixedRect{F(at.x + kLabelPad), F(at.y - kLabelPad), F(at.x + w), F(at.y - h)}, 0);
  Flush(out);
}

}  // namespace vidadi
