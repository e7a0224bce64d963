/*
 * Fills five linked PDF objects for one face: the Type0 font, its CID font, the descriptor, the
 * font file and the ToUnicode map. The constructor makes them empty, so content can refer to the
 * font before its data exists. Use gathers glyphs and their characters in glyphs_, and Update
 * derives the subset, widths, name and Unicode map from that one map. Update has to run after the
 * last Use, or the objects lack the newest glyphs.
 */
#include "host/text/layout/subsetting/embedded_font.h"

#include <hb-subset.h>

#include <cstdio>
#include <functional>

#include "host/runtime/core/host_errors.h"

namespace verdant::text_layout {

namespace {

constexpr int kSymbolicFlag = 4;
constexpr int kStemV = 80;
constexpr double kGlyphSpace = 1000.0;
constexpr std::size_t kSubsetTagLength = 6;
constexpr std::size_t kMapEntriesPerBlock = 100;
// Tables the embedded outlines need no longer: the layout is done.
constexpr hb_tag_t kDroppedTables[] = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('k', 'e', 'r', 'n'), HB_TAG('m', 'o', 'r', 'x'), HB_TAG('J', 'S', 'T', 'F'),
    HB_TAG('B', 'A', 'S', 'E'), HB_TAG('D', 'S', 'I', 'G'), HB_TAG('h', 'd', 'm', 'x'),
    HB_TAG('V', 'D', 'M', 'X'), HB_TAG('L', 'T', 'S', 'H'), HB_TAG('M', 'A', 'T', 'H'),
};

QPDFObjectHandle Name(const std::string& name) { return QPDFObjectHandle::newName("/" + name); }

// Four upper-case digits, the width of one two-byte code or UTF-16 unit: 0x41 gives "0041". The
// mask drops higher bits, so the text fits the buffer.
std::string Hex4(std::uint32_t value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%04X", value & 0xFFFF);
  return buffer;
}

}  // namespace

// The objects are indirect, so Update can replace their content while references to them stay
// valid.
EmbeddedFont::EmbeddedFont(LowLevelDocument& doc, ShapingFace& face, std::string key)
    : doc_(doc), face_(face), key_(std::move(key)) {
  QPDF& pdf = doc.pdf();
  descriptor_ = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
  cidFont_ = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
  type0_ = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
  file_ = pdf.makeIndirectObject(QPDFObjectHandle::newStream(&pdf));
  toUnicode_ = pdf.makeIndirectObject(QPDFObjectHandle::newStream(&pdf));
  glyphs_[0] = u"";  // the subset always keeps the missing-glyph outline
}

// The first non-empty text recorded for a glyph stays. A later one with other characters is
// ignored and does not mark the font as changed.
void EmbeddedFont::Use(std::uint32_t glyph, std::u16string_view text) {
  const auto [at, added] = glyphs_.try_emplace(glyph, text);
  if (added) {
    changed_ = true;
  } else if (at->second.empty() && !text.empty()) {
    at->second = text;  // first seen inside a cluster: now its characters are known
    changed_ = true;
  }
}

// The tag follows from the glyph numbers alone, so a grown subset normally gets a new name. It is
// written as six base-26 digits, lowest first: glyphs 0 and 28 hash to 28, which gives "CBAAAA".
std::string EmbeddedFont::BaseFontName() const {
  std::size_t hash = 0;
  for (const auto& [glyph, text] : glyphs_) hash = hash * 31 + glyph;
  std::string tag;
  for (std::size_t i = 0; i < kSubsetTagLength; ++i, hash /= 26)
    tag += static_cast<char>('A' + hash % 26);
  return tag + "+" + face_.postScriptName();
}

std::string EmbeddedFont::SubsetData() const {
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (input == nullptr) RaiseError(kErrNoMemory, "text layout: no memory to subset a font");
  hb_set_t* glyphs = hb_subset_input_glyph_set(input);
  for (const auto& entry : glyphs_) hb_set_add(glyphs, entry.first);
  hb_set_clear(hb_subset_input_unicode_set(input));
  // This set already holds HarfBuzz's own default tables to drop; the loop adds to them.
  hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const hb_tag_t tag : kDroppedTables) hb_set_add(dropped, tag);
  // The Identity /CIDToGIDMap written by Update is right only because the subset retains glyph
  // numbers.
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
  hb_face_t* subset = hb_subset_or_fail(face_.face(), input);
  // Released before the result is checked, so the failure path does not leak it.
  hb_subset_input_destroy(input);
  if (subset == nullptr)
    RaiseError(kErrGeneral, "text layout: cannot subset the font " + face_.location().path);
  hb_blob_t* blob = hb_face_reference_blob(subset);
  unsigned int length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  // Copied here because the blob owns the data and is released next.
  std::string bytes(data, length);
  hb_blob_destroy(blob);
  hb_face_destroy(subset);
  return bytes;
}

// Relies on glyphs_ being sorted by number: glyphs 0, 5 and 6 give [0 [w0] 5 [w5 w6]]. Advances
// are scaled to thousandths of the em, so 1024 in a face of 2048 units becomes 500.
QPDFObjectHandle EmbeddedFont::Widths() const {
  // Consecutive glyphs share one array: [first [w1 w2 ...] ...].
  QPDFObjectHandle widths = QPDFObjectHandle::newArray();
  QPDFObjectHandle group;
  std::uint32_t next = 0;
  const double scale = kGlyphSpace / face_.unitsPerEm();
  for (const auto& entry : glyphs_) {
    if (!group.isInitialized() || entry.first != next) {
      if (group.isInitialized()) widths.appendItem(group);
      widths.appendItem(QPDFObjectHandle::newInteger(entry.first));
      group = QPDFObjectHandle::newArray();
    }
    group.appendItem(QPDFObjectHandle::newReal(face_.Advance(entry.first) * scale, 2));
    next = entry.first + 1;
  }
  if (group.isInitialized()) widths.appendItem(group);
  return widths;
}

// Glyphs without text get no entry. A glyph that stands for several characters maps to all of
// their units: glyph 0x12 for "fi" gives <0012> <00660069>.
std::string EmbeddedFont::UnicodeMap() const {
  std::vector<std::pair<std::uint32_t, std::u16string>> entries;
  for (const auto& [glyph, text] : glyphs_)
    if (!text.empty()) entries.emplace_back(glyph, text);
  std::string map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // A bfchar block may hold at most 100 entries, so 250 entries are written as blocks of 100, 100
  // and 50.
  for (std::size_t i = 0; i < entries.size(); i += kMapEntriesPerBlock) {
    const std::size_t count = std::min(kMapEntriesPerBlock, entries.size() - i);
    map += std::to_string(count) + " beginbfchar\n";
    for (std::size_t j = i; j < i + count; ++j) {
      map += "<" + Hex4(entries[j].first) + "> <";
      for (const char16_t unit : entries[j].second) map += Hex4(unit);
      map += ">\n";
    }
    map += "endbfchar\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// changed_ starts true, so the first call fills the objects even if no text used the font. It is
// cleared only at the end, so after a subset that raises the next call tries again.
void EmbeddedFont::Update() {
  if (!changed_) return;
  const std::string baseFont = BaseFontName();
  const double scale = kGlyphSpace / face_.unitsPerEm();
  const auto number = [](double value) { return QPDFObjectHandle::newReal(value, 1); };

  // Made before any object is touched: if it raises, the font in the document stays as it was.
  const std::string outlines = SubsetData();
  file_.replaceStreamData(outlines, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
  // The stream is given without a filter, so its plain size is the length wanted here.
  file_.getDict().replaceKey("/Length1",
                             QPDFObjectHandle::newInteger(static_cast<long long>(outlines.size())));
  descriptor_.replaceKey("/Type", Name("FontDescriptor"));
  descriptor_.replaceKey("/FontName", Name(baseFont));
  descriptor_.replaceKey("/Flags", QPDFObjectHandle::newInteger(kSymbolicFlag));
  // The order is left, bottom, right, top, in thousandths of the em.
  QPDFObjectHandle box = QPDFObjectHandle::newArray();
  for (const double edge : {0.0, face_.descender() * scale, kGlyphSpace, face_.ascender() * scale})
    box.appendItem(number(edge));
  descriptor_.replaceKey("/FontBBox", box);
  descriptor_.replaceKey("/ItalicAngle", QPDFObjectHandle::newInteger(0));
  descriptor_.replaceKey("/Ascent", number(face_.ascender() * scale));
  descriptor_.replaceKey("/Descent", number(face_.descender() * scale));
  descriptor_.replaceKey("/CapHeight", number(face_.capHeight() * scale));
  descriptor_.replaceKey("/StemV", QPDFObjectHandle::newInteger(kStemV));
  descriptor_.replaceKey("/FontFile2", file_);

  QPDFObjectHandle systemInfo = QPDFObjectHandle::newDictionary();
  systemInfo.replaceKey("/Registry", QPDFObjectHandle::newString("Adobe"));
  systemInfo.replaceKey("/Ordering", QPDFObjectHandle::newString("Identity"));
  systemInfo.replaceKey("/Supplement", QPDFObjectHandle::newInteger(0));
  cidFont_.replaceKey("/Type", Name("Font"));
  cidFont_.replaceKey("/Subtype", Name("CIDFontType2"));
  cidFont_.replaceKey("/BaseFont", Name(baseFont));
  cidFont_.replaceKey("/CIDSystemInfo", systemInfo);
  cidFont_.replaceKey("/FontDescriptor", descriptor_);
  cidFont_.replaceKey("/W", Widths());
  cidFont_.replaceKey("/CIDToGIDMap", Name("Identity"));

  QPDFObjectHandle descendants = QPDFObjectHandle::newArray();
  descendants.appendItem(cidFont_);
  type0_.replaceKey("/Type", Name("Font"));
  type0_.replaceKey("/Subtype", Name("Type0"));
  type0_.replaceKey("/BaseFont", Name(baseFont));
  type0_.replaceKey("/Encoding", Name("Identity-H"));
  type0_.replaceKey("/DescendantFonts", descendants);
  toUnicode_.replaceStreamData(UnicodeMap(), QPDFObjectHandle::newNull(),
                               QPDFObjectHandle::newNull());
  type0_.replaceKey("/ToUnicode", toUnicode_);
  // A font saved before grows glyphs: each of its objects is written again.
  for (const QPDFObjectHandle& object : {type0_, cidFont_, descriptor_, file_, toUnicode_})
    doc_.MarkChanged(object);
  changed_ = false;
}

}  // namespace verdant::text_layout
