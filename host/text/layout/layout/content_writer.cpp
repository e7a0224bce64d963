#include "host/text/layout/layout/content_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace verdant::text_layout {

namespace {

// Boxes for missing characters: a share of the size, outlined this thin.
constexpr double kBoxHeight = 0.7;
constexpr double kBoxWidth = 0.5;
constexpr double kBoxInset = 0.05;
constexpr double kBoxStroke = 0.05;
constexpr double kGlyphSpace = 1000.0;
// Adjustments below this many thousandths of an em are not worth writing.
constexpr double kAdjustmentEpsilon = 0.01;

std::string Num(double value) {
  if (std::fabs(value) < 0.0005) return "0";
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  std::string text(buffer, result.ptr);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string Hex4(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex(4, '0');
  for (int i = 3; i >= 0; --i, value >>= 4) hex[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return hex;
}

std::string Rgb(const std::array<double, 3>& color, const char* op) {
  return Num(color[0]) + " " + Num(color[1]) + " " + Num(color[2]) + " " + op + "\n";
}

struct Rule {
  double x, y, width, height;
  std::optional<std::array<double, 3>> color;
  bool outline;
};

/// The characters each glyph stands for: the first glyph of a cluster takes
/// the cluster's units.
std::vector<std::u16string_view> GlyphTexts(const GlyphRun& run) {
  std::vector<std::uint32_t> clusters;
  for (const Glyph& glyph : run.glyphs) clusters.push_back(glyph.cluster);
  std::sort(clusters.begin(), clusters.end());
  clusters.erase(std::unique(clusters.begin(), clusters.end()), clusters.end());
  std::vector<std::u16string_view> texts;
  std::vector<bool> taken(clusters.size(), false);
  const std::u16string_view units = run.text;
  for (const Glyph& glyph : run.glyphs) {
    const auto at = std::lower_bound(clusters.begin(), clusters.end(), glyph.cluster);
    const auto index = static_cast<std::size_t>(at - clusters.begin());
    const std::size_t end = index + 1 < clusters.size() ? clusters[index + 1] : run.end;
    if (taken[index] || glyph.cluster < run.start) {
      texts.emplace_back();
      continue;
    }
    taken[index] = true;
    texts.push_back(units.substr(glyph.cluster - run.start, end - glyph.cluster));
  }
  return texts;
}

class Writer {
 public:
  explicit Writer(DocumentFonts& fonts) : fonts_(fonts) {}

  void Run(const GlyphRun& run, double x, double baseline) {
    const double size = run.drawSize();
    const double y = baseline + run.rise();
    if (run.style->underline || run.style->strikethrough) Decorate(run, x, y);
    if (run.face == nullptr) {
      double pen = x;
      for (const Glyph& glyph : run.glyphs) {
        const double inset = kBoxInset * size;
        rules_.push_back(
            Rule{pen + inset, y, kBoxWidth * size, kBoxHeight * size, run.style->color, true});
        pen += glyph.advance;
      }
      return;
    }
    EmbeddedFont& font = fonts_.FontFor(*run.face);
    written_.fonts.insert(&font);
    if (&font != currentFont_ || size != currentSize_) {
      text_ += "/" + font.key() + " " + Num(size) + " Tf\n";
      currentFont_ = &font;
      currentSize_ = size;
    }
    if (run.style->color && run.style->color != currentColor_) {
      text_ += Rgb(*run.style->color, "rg");
      currentColor_ = run.style->color;
    }
    const std::vector<std::u16string_view> texts = GlyphTexts(run);
    const double toGlyphSpace = kGlyphSpace / size;
    const double unitScale = size / run.face->unitsPerEm();
    double pen = x;
    bool open = false;
    for (std::size_t i = 0; i < run.glyphs.size(); ++i) {
      const Glyph& glyph = run.glyphs[i];
      font.Use(glyph.id, texts[i]);
      const bool offset = glyph.dx != 0 || glyph.dy != 0;
      if (!open || offset) {
        if (open) text_ += "] TJ\n";
        text_ += "1 0 0 1 " + Num(pen + glyph.dx) + " " + Num(y + glyph.dy) + " Tm [";
        open = true;
      }
      text_ += "<" + Hex4(glyph.id) + ">";
      // The reader advances by the glyph's width; the shaper may say otherwise.
      const double width = run.face->Advance(glyph.id) * unitScale;
      const double adjustment = (width - glyph.advance) * toGlyphSpace;
      if (offset) {
        text_ += "] TJ\n";
        open = false;
      } else if (std::fabs(adjustment) > kAdjustmentEpsilon) {
        text_ += " " + Num(adjustment) + " ";
      }
      pen += glyph.advance;
    }
    if (open) text_ += "] TJ\n";
  }

  WrittenContent Finish(bool overflow) {
    std::string content = "q\n";
    if (!text_.empty()) content += "BT\n" + text_ + "ET\n";
    for (const Rule& rule : rules_) {
      if (rule.color) content += Rgb(*rule.color, rule.outline ? "RG" : "rg");
      const std::string box =
          Num(rule.x) + " " + Num(rule.y) + " " + Num(rule.width) + " " + Num(rule.height) + " re ";
      content += rule.outline ? Num(rule.height * kBoxStroke / kBoxHeight) + " w " + box + "S\n"
                              : box + "f\n";
    }
    written_.content = content + "Q\n";
    written_.overflow = overflow;
    return std::move(written_);
  }

 private:
  void Decorate(const GlyphRun& run, double x, double y) {
    const ShapingFace* face = run.face;
    const double size = run.drawSize();
    const double em = face ? face->unitsPerEm() : 1000;
    const double stroke = (face ? face->strokeSize() : 50) * size / em;
    if (run.style->underline) {
      const double offset = (face ? face->underlineOffset() : -100) * size / em;
      rules_.push_back(
          Rule{x, y + offset - stroke / 2, run.width, stroke, run.style->color, false});
    }
    if (run.style->strikethrough) {
      const double offset = (face ? face->strikeoutOffset() : 300) * size / em;
      rules_.push_back(
          Rule{x, y + offset - stroke / 2, run.width, stroke, run.style->color, false});
    }
  }

  DocumentFonts& fonts_;
  WrittenContent written_;
  std::string text_;
  std::vector<Rule> rules_;
  const EmbeddedFont* currentFont_ = nullptr;
  double currentSize_ = 0;
  std::optional<std::array<double, 3>> currentColor_;
};

}  // namespace

WrittenContent WriteContent(const LaidText& text, const Placement& placement,
                            DocumentFonts& fonts) {
  Writer writer(fonts);
  bool overflow = false;
  double baseline = placement.firstBaseline;
  const double width = placement.right - placement.left;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const LaidLine& line = text.lines[i];
    if (i > 0) {
      const LaidLine& previous = text.lines[i - 1];
      baseline -= placement.lineSpacing > 0 ? placement.lineSpacing
                                            : previous.descent + previous.gap + line.ascent;
    }
    if (i > 0 && placement.bottom && baseline - line.descent < *placement.bottom - 1e-6) {
      overflow = true;
      break;
    }
    double x = placement.left;
    if (line.alignment == 1) x += (width - line.width) / 2;
    if (line.alignment == 2) x += width - line.width;
    for (const GlyphRun& run : line.runs) {
      writer.Run(run, x, baseline);
      x += run.width;
    }
  }
  WrittenContent written = writer.Finish(overflow);
  for (EmbeddedFont* font : written.fonts) font->Update();
  return written;
}

}  // namespace verdant::text_layout
