/*
 * Lays out a FreeText's rich text with the host's text services and writes the result, clipped to
 * the box, into a content stream. The box is shrunk by the border's margin and turned upright for
 * the layout, and a matrix then turns the finished text back onto the page. The fonts the layout
 * used are added to the writer as resources, because the returned operators are copied in as they
 * come.
 */
#include "types/freetext/free_text_text.h"

#include <algorithm>
#include <memory>
#include <string>

#include "appearance/writer/content_stream_writer.h"
#include "core/geometry/fixed_matrix_ops.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"

namespace vidadi {

namespace {

constexpr char kDefaultFamily[] = "Helvetica";
constexpr std::int32_t kFullTurn = 360;
// The host script of UTF-8 bytes.
constexpr std::int32_t kUtf8Script = 0;

/// One text-services context for the document, closed on every path.
class ScopedTextContext {
 public:
  explicit ScopedTextContext(ZilDoc doc) : context_(gHost.textServices->OpenContext(doc, 0, 1)) {}
  ~ScopedTextContext() { gHost.textServices->CloseContext(context_); }
  ScopedTextContext(const ScopedTextContext&) = delete;
  ScopedTextContext& operator=(const ScopedTextContext&) = delete;
  VerdTextContext get() const { return context_; }

 private:
  VerdTextContext context_;
};

// The font list comes from the host as a raw block, so it goes back through the host's Free and
// not through delete.
struct HostFree {
  void operator()(void* block) const { gHost.support->Free(block); }
};

/// The text colour as RGB for the layout; false when the text sets none.
bool RgbOf(const ColorValue& color, Fixed (&rgb)[3]) {
  const auto d = [&](int i) {
    return DoubleFromFixed(color.components[static_cast<std::size_t>(i)]);
  };
  double r = 0, g = 0, b = 0;
  switch (color.space) {
    case kColorGray:
      r = g = b = d(0);
      break;
    case kColorRGB:
      r = d(0), g = d(1), b = d(2);
      break;
    case kColorCMYK:
      // Each ink is scaled by what black leaves: cyan 0.2 with black 0.5 gives red 0.8 * 0.5 =
      // 0.4.
      r = (1 - d(0)) * (1 - d(3)), g = (1 - d(1)) * (1 - d(3)), b = (1 - d(2)) * (1 - d(3));
      break;
    default:
      // `rgb` is left untouched here; the caller records the false result in `hasColor`.
      return false;
  }
  rgb[0] = FixedFromDouble(std::clamp(r, 0.0, 1.0));
  rgb[1] = FixedFromDouble(std::clamp(g, 0.0, 1.0));
  rgb[2] = FixedFromDouble(std::clamp(b, 0.0, 1.0));
  return true;
}

}  // namespace

void DrawFreeTextText(CContentStreamWriter& writer, ZilDoc doc, SXCabinet spans,
                      const FreeTextTextStyle& style, Fixed borderWidth, std::int32_t rotation,
                      const DoubleRect& box) {
  if (style.size <= Fixed{} || spans == nullptr) return;
  DoubleRect inner = box;
  if (borderWidth != Fixed{}) {
    // The margin applies to each side, so a border of 2 takes 4 from each and leaves 92 of a width
    // of 100.
    const double margin = 2 * DoubleFromFixed(borderWidth);
    inner.Inset(margin, margin);
  }
  // The text runs along the turned box: lay it out upright, then turn it.
  const std::int32_t turn = ((rotation % kFullTurn) + kFullTurn) % kFullTurn;
  FixedRect upright{};
  // Turns the box the opposite way to the text. A rotation of -90 is first brought to a turn of
  // 270, so the box is rotated by 90 here and the matrix turns by 270; the two cancel out.
  FixedRectRotate(upright, FixedRectFromDoubleRect(inner), (kFullTurn - turn) % kFullTurn);
  FixedMatrix matrix = kIdentityFixedMatrix;
  FixedMatrixRotate(&matrix, turn);

  const CHostText family(
      style.font == kNullAtom ? kDefaultFamily : gHost.core->AtomText(style.font),
      HostTextForm::kScript, kUtf8Script);
  VerdTextAttributes attributes{};
  attributes.fontName = family.get();
  attributes.fontSize = style.size;
  attributes.alignment = style.alignment;
  attributes.lineSpacing = style.leading;
  attributes.hasColor = RgbOf(style.color, attributes.color);

  // Declared before the layout result and the font list, so it is destroyed after them and the
  // context stays open while they are in use.
  const ScopedTextContext context(doc);
  CHostText content = CHostText::Adopt(gHost.textServices->LayoutRichText(
      context.get(), spans, &attributes, &upright, kVerdLayoutWrap));
  std::int32_t count = 0;
  const std::unique_ptr<VerdUsedFont, HostFree> fonts(
      gHost.textServices->UsedFonts(context.get(), &count));
  // The fonts are added under the keys the host gives, before the check for empty content, so a
  // layout without bytes may still leave resources on the writer.
  for (std::int32_t i = 0; i < count; ++i)
    writer.AddFontResource(fonts.get()[i].key, fonts.get()[i].key, fonts.get()[i].font);

  std::size_t length = 0;
  const char* bytes = content.GetBytesWithEncodingArg(&length, HostTextForm::kScript, kUtf8Script);
  if (bytes == nullptr || length == 0) return;
  writer.SaveGState();
  // The matrix goes in before the clip because `upright` is in the unturned coordinates of the
  // layout. The surrounding save and restore keep both from affecting later drawing.
  writer.ConcatMatrix(matrix);
  writer.Rect(upright);
  writer.Clip();
  // A PDF clip takes effect only once the path is ended, and ending it without painting keeps the
  // clip rectangle invisible.
  writer.EndPath();
  // The bytes are copied by length, which gives the writer a terminated string whether or not the
  // host's buffer has one.
  writer.WriteOperator(std::string(bytes, length).c_str());
  writer.RestoreGState();
}

}  // namespace vidadi
