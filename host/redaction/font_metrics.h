#pragma once
// What the engine needs of a page font: how a string splits into glyph
// codes, how far each glyph moves the pen and how tall glyphs are. Read
// from the font's dictionary: simple fonts (their widths, or the standard
// metrics for the fourteen standard fonts), Type 3 fonts through their font
// matrix, and composite fonts with Identity or embedded horizontal CMaps.

#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace verdant::redaction {

struct GlyphCode {
  std::string bytes;  // the code as the string holds it
  /// Horizontal displacement in text space for a font size of 1; none
  /// when the font does not say.
  std::optional<double> width;
  bool isSpace = false;  // a one-byte code 32: word spacing applies
};

class FontMetrics {
 public:
  /// Reads the font; `why` stays empty when every string it shows can be
  /// measured, else says why not.
  explicit FontMetrics(QPDFObjectHandle font);

  std::vector<GlyphCode> Split(const std::string& text) const;
  double ascent() const { return ascent_; }
  double descent() const { return descent_; }
  const std::string& why() const { return why_; }

 private:
  struct CodeRange {
    std::string low, high;
  };
  struct CidRange {
    std::uint32_t low, high, cid;
    std::size_t length;
  };
  void ReadSimple(QPDFObjectHandle font, bool type3);
  void ReadComposite(QPDFObjectHandle font);
  void ReadCMap(const std::string& data);
  void ReadVerticalExtent(QPDFObjectHandle descriptor, double unit);
  std::optional<double> SimpleWidth(unsigned code) const;
  std::optional<std::uint32_t> CidOf(const std::string& code) const;

  bool composite_ = false;
  bool identity_ = false;
  double ascent_ = 0.8, descent_ = -0.2;
  std::string why_;
  // Simple fonts.
  std::vector<std::optional<double>> widths_ = std::vector<std::optional<double>>(256);
  // Composite fonts.
  std::vector<CodeRange> codeRanges_;
  std::vector<CidRange> cidRanges_;
  std::map<std::uint32_t, double> cidWidths_;
  double defaultWidth_ = 1.0;
};

}  // namespace verdant::redaction
