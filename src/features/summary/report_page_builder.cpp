/*
 * Lays out a report from top to bottom on the pages of a scratch document. A cursor falls from the
 * top of the content box to a bottom that leaves room for the footer, and text, dividers and
 * images collect in one writer until the page closes and takes them as its contents. Whatever does
 * not fit makes NewPage close the page with its footer and open the next with its header. The
 * picture of the page being described is held beside this and made again when its text runs on to
 * another report page. Finish closes the last page and hands the document to the caller.
 */
#include "features/summary/report_page_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "appearance/richtext/rich_text_keys.h"
#include "core/agg/agg_containers.h"
#include "core/color/color_value_ops.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/text/scoped_pd_page.h"
#include "core/warnings/warning_channel.h"
#include "features/summary/report_page_image.h"

namespace vidadi {

namespace {

constexpr double kLetterWidth = 612;
constexpr double kLetterHeight = 792;
constexpr double kMargin = 36;
constexpr double kFooterGap = 10;
// A measuring box is as tall as no report page is.
constexpr double kMeasureDepth = 30000;
constexpr std::uint32_t kMetricsOfLastText = 1;
constexpr const char* kReportFont = "Helvetica";
// What WriteText answers when it wrote nothing.
constexpr FixedRect kNothingWritten{Fixed::FromInt(1), Fixed::FromInt(-1), Fixed::FromInt(-1),
                                    Fixed::FromInt(1)};

Fixed F(double value) { return Fixed::FromDouble(value); }

FixedRect Normalised(const FixedRect& r) {
  return FixedRect{std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
                   std::min(r.top, r.bottom)};
}

// Anything but an array counts as empty, and so does a single run without text. Two or more runs
// count as text without a look inside them.
bool IsEmptyText(CAgg& richText) {
  if (richText.GetKind() != kAggArray) return true;
  CAggArray& runs = richText.AsArray();
  if (runs.size() == 0) return true;
  if (runs.size() > 1) return false;
  CAgg& run = runs[0];
  if (run.GetKind() != kAggAtomDict || !run.HasEntryByAtom(RichTextKeys::text.Get())) return true;
  CAgg text = run.EntryByAtom(RichTextKeys::text.Get());
  text.ConvertTo(kAggHostText);
  return text.AsHostText().IsEmpty();
}

}  // namespace

// Without arguments the page is 612 by 792 points and the content box runs from 36 to 576 across
// and from 36 to 756 upwards. The text writer needs the document, and OpenPage needs both, so the
// first page comes last.
std::unique_ptr<ReportPageBuilder> ReportPageBuilder::Create(const FixedRect* media,
                                                             const FixedRect* content) {
  const FixedRect mediaBox =
      media ? Normalised(*media) : FixedRect{Fixed{}, F(kLetterHeight), F(kLetterWidth), Fixed{}};
  const FixedRect contentBox =
      content ? Normalised(*content)
              : FixedRect{mediaBox.left + F(kMargin), mediaBox.top - F(kMargin),
                          mediaBox.right - F(kMargin), mediaBox.bottom + F(kMargin)};
  std::unique_ptr<ReportPageBuilder> builder(new ReportPageBuilder(mediaBox, contentBox));
  builder->doc_ = gHost.pdModel->NewScratchDoc();
  builder->zilDoc_ = gHost.pdModel->ZilDocOfDoc(builder->doc_);
  builder->text_.Open(builder->zilDoc_);
  builder->OpenPage();
  return builder;
}

ReportPageBuilder::ReportPageBuilder(const FixedRect& media, const FixedRect& content)
    : media_(media), content_(content) {
  style_.color = ColorValue{kColorRGB, {}};
  style_.assocColor = ColorValue{kColorRGB, {}};
}

// The page and the text writer are let go before the document they belong to. Host errors turn
// into warnings here, as a destructor must not throw. After Finish there is no open page and the
// document is no longer owned, so it stays open.
ReportPageBuilder::~ReportPageBuilder() {
  held_.reset();
  if (page_ != nullptr)
    WarnOfHostError("release a page of the summary", "",
                    [&] { gHost.pdModel->ReleasePage(page_); });
  text_.Close();
  if (owned_ && doc_ != nullptr)
    WarnOfHostError("close the summary document", "", [&] { gHost.pdModel->CloseDoc(doc_); });
}

PDDoc ReportPageBuilder::Finish() {
  ClosePage();
  held_.reset();
  text_.Close();
  // Ownership passes only after the last page has closed: if that raises an error, the builder
  // still owns the document and its destructor closes it.
  owned_ = false;
  return doc_;
}

// Columns outlive a page change: each starts again at the top and the first keeps its right edge.
// The shift made by ShowBeside does not, so a picture has to ask for it on every page. The header
// comes last because it writes through the cursor set up here.
void ReportPageBuilder::OpenPage() {
  page_ = gHost.pdModel->NewPage(doc_, -1, &media_);
  writer_.Reset();
  imageCount_ = 0;
  pageHasBody_ = false;
  sideLeft_ = 0;
  cursor_.y = content_.top.ToDouble();
  cursor_.bottom = content_.bottom.ToDouble() + footer_.height;
  cursor_.right = columns_.empty() ? content_.right.ToDouble() : cursor_.right;
  for (Column& column : columns_) column.y = cursor_.y;
  SetIndentFromStyle();
  DrawHeader();
}

void ReportPageBuilder::ClosePage() {
  if (page_ == nullptr) return;
  // The footer is a courtesy: a page that cannot take it closes without.
  WarnOfHostError("draw the summary page's footer", "", [&] { DrawFooter(); });
  CloseCurrent();
}

void ReportPageBuilder::CloseCurrent() {
  // The member is cleared first so that the destructor cannot release the page a second time. An
  // error while writing waits until the page is released and the writer is empty, then travels on.
  PDPage page = std::exchange(page_, nullptr);
  const std::int32_t error = CatchHostError([&] {
    text_.CollectTextFonts(writer_);
    writer_.WritePageContents(page);
  });
  gHost.pdModel->ReleasePage(page);
  writer_.Reset();
  Reraise(error);
}

void ReportPageBuilder::NewPage() {
  ClosePage();
  held_.reset();
  OpenPage();
}

// Text indented past the middle is drawn from the middle, so it keeps a readable width. With
// content from 36 to 576 and no columns, an indent of 300 would start at 336, leaving 240 points,
// less than half of 540; the text starts at 306 instead.
double ReportPageBuilder::IndentedX() const {
  if (!OverIndented()) return cursor_.x;
  const double left = sideLeft_ > 0 ? sideLeft_ : content_.left.ToDouble();
  return (left + content_.right.ToDouble()) / 2;
}

bool ReportPageBuilder::OverIndented() const {
  const double left = sideLeft_ > 0 ? sideLeft_ : content_.left.ToDouble();
  const double contentWidth = content_.right.ToDouble() - left;
  return cursor_.x > cursor_.right || cursor_.right - cursor_.x < contentWidth / 2;
}

void ReportPageBuilder::SetIndentFromStyle() {
  const double left = sideLeft_ > 0 ? sideLeft_ : content_.left.ToDouble();
  // Only the position stops at the left edge; the indent itself may be negative. Outdent by 20
  // from 10 stores -10, and a later Indent by 20 returns to 10, so paired calls stay balanced.
  cursor_.x = left + std::max(0.0, static_cast<double>(style_.indent));
}

// Moves the left edge of the text for the current page only; zero in sideLeft_ means the content
// box's own edge.
void ReportPageBuilder::ShowBeside(double textLeft) {
  sideLeft_ = textLeft;
  SetIndentFromStyle();
}

void ReportPageBuilder::SetAbsIndent(double amount) {
  style_.indent = static_cast<float>(std::max(0.0, amount));
  SetIndentFromStyle();
}

void ReportPageBuilder::Outdent(double amount) {
  style_.indent -= static_cast<float>(amount);
  SetIndentFromStyle();
}

// The image fills the strip that the new indent opens, and the cursor stays at its top, so that
// the next text stands beside the image. An image too high for the rest of the page starts a new
// one.
void ReportPageBuilder::Indent(double amount, ZilObj image, std::int32_t imageWidth,
                               std::int32_t imageHeight) {
  style_.indent += static_cast<float>(amount);
  SetIndentFromStyle();
  if (amount > 0 && imageWidth >= 1 && imageHeight >= 1 && gHost.zil->ObjectType(image) != kZilNull)
    PlaceImage(amount, image, imageWidth, imageHeight, 1, false);
}

// Prepares runs for LayOut, which reads the first run's size: afterwards there is at least one
// run, and each has a size, a colour and a text. The style's size is a factor, so a run of 12
// points under 1.5 becomes 18; a missing or non-positive size counts as kReportTextSize. A run's
// own colour wins over the style's.
CAgg ReportPageBuilder::StyledSpans(CAgg& richText, const ReportTextStyle& style) const {
  CAgg spans;
  if (richText.GetKind() == kAggArray) spans = richText;
  if (spans.GetKind() != kAggArray || spans.AsArray().size() == 0) {
    spans = CAgg();
    spans.ElementAt(0).EntryByAtom(RichTextKeys::text.Get()) = CAgg(CHostText());
  }
  CAggArray& runs = spans.AsArray();
  for (std::size_t i = 0; i < runs.size(); ++i) {
    CAgg& run = runs[i];
    if (run.GetKind() != kAggAtomDict) run = CAgg();
    double size = kReportTextSize;
    if (run.HasEntryByAtom(RichTextKeys::textSize.Get())) {
      CAgg given = run.EntryByAtom(RichTextKeys::textSize.Get());
      given.ConvertTo(kAggDouble);
      if (given.AsDouble() > 0) size = given.AsDouble();
    }
    run.EntryByAtom(RichTextKeys::textSize.Get()) = CAgg(size * style.size);
    if (!run.HasEntryByAtom(RichTextKeys::textColor.Get()))
      run.EntryByAtom(RichTextKeys::textColor.Get()) = CAgg(style.color);
    if (!run.HasEntryByAtom(RichTextKeys::text.Get()))
      run.EntryByAtom(RichTextKeys::text.Get()) = CAgg(CHostText());
  }
  return spans;
}

// Lays the text out in a writer of its own, in a box deep enough that only the width limits it,
// and reads the height afterwards. Text higher than `room` is dropped with the answer -1, leaving
// the page untouched; otherwise its operators are appended and the height is returned.
double ReportPageBuilder::LayOut(CAgg& spans, double left, double top, double right, double room) {
  const CHostText font(kReportFont, HostTextForm::kPDFText);
  VerdTextAttributes attributes{};
  attributes.fontName = font.get();
  CAgg first = spans.ElementAt(0).EntryByAtom(RichTextKeys::textSize.Get());
  first.ConvertTo(kAggDouble);
  attributes.fontSize = F(first.AsDouble() > 0 ? first.AsDouble() : kReportTextSize);
  const FixedRect box{F(left), F(top), F(std::max(right, left + 1)), F(top - kMeasureDepth)};
  CContentStreamWriter laidOut;
  text_.WriteTextRun(laidOut, spans, attributes, box, kVerdLayoutWrap);
  VerdTextMetrics metrics{};
  text_.GetTextFontMetrics(metrics, kMetricsOfLastText);
  const double height = std::fabs(metrics.height.ToDouble());
  if (height > room) return -1;
  writer_.ResetGStateDefaults();
  if (!laidOut.Text().empty()) writer_.WriteOperator(laidOut.Text().c_str());
  return height;
}

double ReportPageBuilder::MeasureHeight(CAgg& spans, double width) {
  const CHostText font(kReportFont, HostTextForm::kPDFText);
  VerdTextAttributes attributes{};
  attributes.fontName = font.get();
  attributes.fontSize = F(kReportTextSize);
  CContentStreamWriter scratch;
  text_.WriteTextRun(scratch, spans, attributes,
                     FixedRect{Fixed{}, F(kMeasureDepth), F(std::max(width, 1.0)), Fixed{}},
                     kVerdLayoutWrap);
  VerdTextMetrics metrics{};
  text_.GetTextFontMetrics(metrics, kMetricsOfLastText);
  return std::fabs(metrics.height.ToDouble());
}

// Text is never split: it goes whole onto this page or, if `continuous`, whole onto the next.
// Without `continuous` it either fits or answers kNothingWritten, and no page is turned for lack
// of room. The header and footer rely on that, since they are drawn while a page opens or closes.
FixedRect ReportPageBuilder::WriteText(CAgg& richText, const Association& association,
                                       bool continuous) {
  CAgg spans = StyledSpans(richText, style_);
  if (association.page != nullptr && (held_ == nullptr || !held_->Shows(association.page))) {
    // A page's picture stands just before the report page that describes it.
    if (held_ != nullptr || pageHasBody_) NewPage();
    held_ = ReportPageImage::Make(*this, association.page);
  }
  FixedRect written = kNothingWritten;
  bool refused = false;
  for (;;) {
    if (cursor_.y < cursor_.bottom) {
      if (!continuous) return written;
      const PDPage again = held_ ? held_->source() : nullptr;
      // NewPage drops the held picture, and the next picture is made from the same source page, so
      // an extra reference keeps that page alive in between.
      if (again != nullptr) gHost.pdModel->AddPageRef(again);
      const ScopedPDPage keep(again);
      NewPage();
      if (again != nullptr) held_ = ReportPageImage::Make(*this, again);
    }
    const double left = IndentedX();
    const double height = LayOut(spans, left, cursor_.y, cursor_.right, cursor_.y - cursor_.bottom);
    if (height >= 0) {
      written = FixedRect{F(left), F(cursor_.y), F(cursor_.right), F(cursor_.y - height)};
      cursor_.y -= height;
      // Headers and footers do not count as body, so a page that bears only its header can still
      // take a picture without a page turn.
      if (!drawingRunningText_) pageHasBody_ = true;
      break;
    }
    if (!continuous) return written;
    // Taller than a whole page: the text cannot be laid out at all.
    if (refused)
      RaiseHostError(kErrGeneral, "a comment's text is taller than a whole page of the summary");
    refused = true;
    // A cursor just below the bottom sends the next pass to a new page, where the text gets its
    // second and last try.
    cursor_.y = cursor_.bottom - 1;
  }
  if (held_ != nullptr) held_->Associate(association, written);
  return written;
}

// Restores the style but not the cursor's height, so the body starts below the header. The flag
// keeps running text from being drawn inside running text, and an error is held back until both
// are restored.
void ReportPageBuilder::DrawHeader() {
  if (!header_.present || drawingRunningText_) return;
  drawingRunningText_ = true;
  const ReportTextStyle saved = style_;
  style_ = header_.style;
  SetIndentFromStyle();
  const std::int32_t error = CatchHostError([&] { WriteText(header_.text, {}, false); });
  style_ = saved;
  SetIndentFromStyle();
  drawingRunningText_ = false;
  Reraise(error);
}

void ReportPageBuilder::DrawFooter() {
  if (!footer_.present || drawingRunningText_ || page_ == nullptr) return;
  drawingRunningText_ = true;
  // The footer borrows the cursor for the strip under the body and gives all of it back, unlike
  // the header, which uses up body space.
  const Cursor saved = cursor_;
  const ReportTextStyle savedStyle = style_;
  style_ = footer_.style;
  style_.indent = 0;
  cursor_.y = content_.bottom.ToDouble() + footer_.height;
  cursor_.bottom = content_.bottom.ToDouble();
  cursor_.x = content_.left.ToDouble();
  cursor_.right = content_.right.ToDouble();
  const std::int32_t error = CatchHostError([&] { WriteText(footer_.text, {}, false); });
  cursor_ = saved;
  style_ = savedStyle;
  drawingRunningText_ = false;
  Reraise(error);
}

void ReportPageBuilder::SetHeaderText(CAgg& richText) {
  header_.present = !IsEmptyText(richText);
  header_.text = header_.present ? richText : CAgg();
  header_.style = style_;
  // The header is drawn at once only while nothing has moved the cursor from the top; otherwise it
  // first appears on the next page. It keeps the style in force at this call.
  if (header_.present && cursor_.y >= content_.top.ToDouble()) DrawHeader();
}

void ReportPageBuilder::SetFooterText(CAgg& richText) {
  const double before = footer_.height;
  footer_.present = !IsEmptyText(richText);
  footer_.text = footer_.present ? richText : CAgg();
  footer_.style = style_;
  footer_.height = 0;
  if (footer_.present) {
    CAgg spans = StyledSpans(footer_.text, footer_.style);
    footer_.height = MeasureHeight(spans, content_.right.ToDouble() - IndentedX()) + kFooterGap;
  }
  // Only the change in height moves the bottom: a first footer 12 points high reserves 22 and
  // lifts a bottom of 36 to 58, and removing it brings back 36.
  cursor_.bottom += footer_.height - before;
}

void ReportPageBuilder::Divide(Fixed width, bool newPageAllowed) {
  const double w = width.ToDouble();
  // Ending the columns continues below the longest of them. This happens even when no line is
  // drawn for want of room.
  for (const Column& column : columns_) cursor_.y = std::min(cursor_.y, column.y);
  columns_.clear();
  cursor_.right = content_.right.ToDouble();
  if (cursor_.y - cursor_.bottom < 4 * w) {
    if (!newPageAllowed) return;
    NewPage();
  }
  const double x = IndentedX();
  const double y = cursor_.y - 2 * w;
  writer_.SaveGState();
  writer_.SetLineWidth(width);
  writer_.SetStrokeColor(style_.color);
  writer_.MoveTo(x, y);
  if (OverIndented()) {
    // The zigzag says that the indent has run past the middle of the page.
    writer_.LineTo(x + 5 * w, y);
    writer_.LineTo(x + 6 * w, y + w);
    writer_.LineTo(x + 7 * w, y - w);
    writer_.LineTo(x + 8 * w, y);
  }
  writer_.LineTo(cursor_.right, y);
  writer_.Stroke();
  writer_.RestoreGState();
  // The line takes a band of four widths and runs through its middle: from 700 with width 1 it
  // lies at 698 and the cursor goes to 696.
  cursor_.y -= 4 * w;
}

// The first column lives in the cursor, the others in columns_. Widths 200, 100, 100 on content
// from 36 to 576 give 36 to 236, 236 to 336 and 337 to 576: the last always stretches to the edge.
// Widths that are not positive or too wide together answer false and change nothing; fewer than
// two end the columns.
bool ReportPageBuilder::SetColumns(const std::vector<double>& widths) {
  const double left = content_.left.ToDouble();
  const double contentRight = content_.right.ToDouble();
  if (widths.size() < 2) {
    columns_.clear();
    cursor_.right = contentRight;
    return true;
  }
  double sum = 0;
  for (double w : widths) {
    if (!(w > 0)) return false;
    sum += w;
  }
  if (sum > contentRight - left) return false;
  columns_.clear();
  cursor_.right = left + widths[0];
  double start = cursor_.right;
  for (std::size_t i = 1; i < widths.size(); ++i) {
    const double from = i == 1 ? start : start + 1;
    const double to = i + 1 == widths.size() ? contentRight : from + widths[i];
    columns_.push_back(Column{from, cursor_.y, to});
    start = to;
  }
  return true;
}

std::vector<double> ReportPageBuilder::GetColumnWidths() const {
  std::vector<double> widths{content_.right.ToDouble() - content_.left.ToDouble()};
  for (const Column& column : columns_) widths.push_back(column.right - column.left);
  return widths;
}

// Columns count from 1 and are clamped to those there are. The height follows the image's
// proportions: 200 by 100 pixels at width 50 are 25 high. In the first column the image hangs to
// the left of the indent, in the others it starts at the column's left edge.
void ReportPageBuilder::PlaceImage(double width, ZilObj image, std::int32_t imageWidth,
                                   std::int32_t imageHeight, std::int32_t column, bool advance) {
  if (!(width > 0) || imageWidth < 1 || imageHeight < 1) return;
  column = std::clamp<std::int32_t>(column, 1, static_cast<std::int32_t>(columns_.size()) + 1);
  const double height = imageHeight * width / imageWidth;
  double* top = column == 1 ? &cursor_.y : &columns_[column - 2].y;
  if (*top - cursor_.bottom < height) {
    NewPage();
    top = column == 1 ? &cursor_.y : &columns_[column - 2].y;
  }
  const double left = column == 1 ? IndentedX() - width : columns_[column - 2].left;
  char name[16];
  // Names count up within a page and start again in OpenPage, so the name is taken only after a
  // possible page turn.
  std::snprintf(name, sizeof name, "Img%d", static_cast<int>(imageCount_++));
  const SXAtom atom = gHost.core->InternAtom(name);
  writer_.AddXObjectResource(atom, atom, image);
  writer_.SaveGState();
  // An image fills the unit square, so the matrix scales it to its size and puts its lower left
  // corner at `left`, one height below the top.
  writer_.ConcatMatrix(
      FixedMatrix{F(width), Fixed{}, Fixed{}, F(height), F(left), F(*top - height)});
  writer_.PaintXObject(atom, false);
  writer_.RestoreGState();
  if (advance) *top -= height;
}

}  // namespace vidadi
