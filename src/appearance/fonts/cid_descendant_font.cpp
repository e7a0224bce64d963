// The built-in CIDFont descendants of the standard CJK fonts.
#include <array>
#include <string_view>
#include <vector>

#include "appearance/fonts/font_resources.h"
#include "core/fonts/standard_fonts.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"

namespace vidadi {

namespace {

// One width shared by the CIDs from first to last, both included, in thousandths of the font size:
// {4, 5, 556} gives CIDs 4 and 5 a width of 556.
struct WidthRow {
  std::int32_t first;
  std::int32_t last;
  std::int32_t width;
};

// What one built-in font puts in its dictionaries. The ordering and supplement name the character
// collection whose CIDs the width rows refer to, so these must be changed together.
struct CIDFontData {
  const char* ordering;
  std::int32_t supplement;
  const char* cidFont;
  std::int32_t ascent, capHeight, descent, flags, stemV, xHeight;
  std::array<std::int32_t, 4> bbox;
  std::array<std::uint8_t, 12> panose;  // all zero: no Style entry
  std::vector<WidthRow> widths;
};

// Written as DW, which applies to each CID that no width row covers.
constexpr std::int32_t kDefaultWidth = 1000;

// The widths known for each font: its proportional Latin run and its last
// rows; the CIDs between take the default width.
const std::array<CIDFontData, 7>& Fonts() {
  // Built once and never changed, so the pointers FontOf returns stay valid. FontOf picks rows by
  // position: inserting or moving a row means changing kChoices as well.
  static const std::array<CIDFontData, 7> fonts = {{
      {"Japan1",
       2,
       "HeiseiKakuGo-W5",
       752,
       737,
       -221,
       4,
       114,
       553,
       {-92, -250, 1010, 922},
       {8, 1, 2, 11, 6, 0, 0, 0, 0, 0, 0, 0},
       {{1, 2, 278}, {3, 3, 355}, {4, 5, 556}, {231, 632, 500}, {8718, 8719, 500}}},
      {"Japan1",
       2,
       "HeiseiMin-W3",
       723,
       709,
       -241,
       6,
       69,
       450,
       {-123, -257, 1001, 910},
       {1, 5, 2, 2, 4, 0, 0, 0, 0, 0, 0, 0},
       {{1, 1, 250}, {2, 2, 333}, {3, 3, 408}, {230, 632, 500}, {8718, 8719, 500}}},
      {"CNS1",
       0,
       "MSung-Light",
       752,
       737,
       -271,
       6,
       58,
       553,
       {-160, -249, 1015, 888},
       {},
       {{1, 2, 250}, {3, 3, 408}, {4, 4, 668}, {98, 98, 1000}, {13648, 13742, 500}}},
      {"CNS1",
       0,
       "MHei-Medium",
       752,
       737,
       -271,
       6,
       58,
       553,
       {-45, -250, 1015, 887},
       {},
       {{1, 2, 278}, {3, 3, 355}, {4, 5, 556}, {97, 98, 1000}, {13648, 13742, 500}}},
      {"GB1",
       2,
       "STSong-Light",
       752,
       737,
       -271,
       6,
       58,
       553,
       {-25, -254, 1000, 880},
       {},
       {{1, 1, 207}, {2, 2, 270}, {3, 3, 342}, {7715, 7715, 1000}, {7716, 7716, 500}}},
      {"Korea1",
       1,
       "HYSMyeongJo-Medium",
       752,
       737,
       -271,
       6,
       58,
       553,
       {0, -148, 1001, 880},
       {},
       {{1, 1, 333}, {2, 3, 416}, {4, 4, 833}, {98, 100, 1000}, {8094, 8190, 500}}},
      {"Korea1",
       1,
       "HYGoThic-Medium",
       752,
       737,
       -271,
       6,
       58,
       553,
       {-6, -145, 1003, 880},
       {},
       {{1, 1, 333}, {2, 3, 416}, {4, 4, 833}, {100, 100, 1000}, {8094, 8190, 500}}},
  }};
  return fonts;
}

// The row of a base font: the named member of its collection, else the
// collection's other member.
const CIDFontData* FontOf(std::string_view baseFont) {
  struct Choice {
    std::string_view baseFont;
    // Indexes into Fonts(). GB1 has a single row there, so both of its choices are 4.
    std::size_t named, other;
  };
  static constexpr std::array<Choice, 4> kChoices = {{
      {"HeiseiKakuGo-W5-UniJIS-UCS2-H", 0, 1},
      {"MSung-Light-UniCNS-UCS2-H", 2, 3},
      {"STSong-Light-UniGB-UCS2-H", 4, 4},
      {"HYSMyeongJo-Medium-UniKS-UCS2-H", 5, 6},
  }};
  // Entry i belongs to entry i of kChoices; the two arrays must keep the same order.
  static constexpr std::array<std::string_view, 4> kSuffixes = {"UniJIS-UCS2-H", "UniCNS-UCS2-H",
                                                                "UniGB-UCS2-H", "UniKS-UCS2-H"};
  for (std::size_t i = 0; i < kChoices.size(); ++i) {
    // The suffix is the CMap's name and so settles the collection before the font's own name is
    // compared.
    if (!baseFont.ends_with(kSuffixes[i])) continue;
    // HeiseiKakuGo-W5-UniJIS-UCS2-H matches in full and takes row 0; any other name with that
    // ending, such as HeiseiMin-W3-UniJIS-UCS2-H, takes row 1.
    return &Fonts()[baseFont == kChoices[i].baseFont ? kChoices[i].named : kChoices[i].other];
  }
  return nullptr;
}

const ZilTable& Zil() { return *gHost.zil.table; }

// Fills one dictionary through chained calls, each returning the writer. It declares no
// destructor, so nothing is done to the dictionary when the writer goes, and the handle from get()
// can be put into another one.
class DictWriter {
 public:
  DictWriter(ZilDoc doc, std::int32_t capacity)
      : doc_(doc), dict_(Zil().NewDict(doc, false, capacity)) {}
  DictWriter& Name(const char* key, const char* value) {
    return Put(key, Zil().NewName(doc_, false, gHost.core->InternAtom(value)));
  }
  DictWriter& Int(const char* key, std::int64_t value) {
    return Put(key, Zil().NewInteger(doc_, false, value));
  }
  // The length is passed along, so a value may contain zero bytes, as the Panose string does.
  DictWriter& String(const char* key, std::string_view value) {
    return Put(key, Zil().NewString(doc_, false, value.data(), value.size()));
  }
  DictWriter& Put(const char* key, ZilObj value) {
    Zil().DictPut(dict_, gHost.core->InternAtom(key), value);
    return *this;
  }
  ZilObj get() const { return dict_; }

 private:
  ZilDoc doc_;
  ZilObj dict_;
};

ZilObj IntArray(ZilDoc doc, const std::vector<std::int64_t>& values) {
  const ZilObj array = Zil().NewArray(doc, false, static_cast<std::int32_t>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) {
    Zil().ArrayPut(array, static_cast<std::int32_t>(i), Zil().NewInteger(doc, false, values[i]));
  }
  return array;
}

// A row with one CID becomes "cid [width]", any other "first last width".
ZilObj WidthArray(ZilDoc doc, const std::vector<WidthRow>& rows) {
  // Three elements a row is the upper limit, as a row with one CID takes two.
  const ZilObj array = Zil().NewArray(doc, false, static_cast<std::int32_t>(rows.size() * 3));
  // Kept across rows, since they differ in length and a position cannot be worked out from the row
  // number: {3, 3, 355} followed by {4, 5, 556} gives 3 [355] 4 5 556.
  std::int32_t index = 0;
  const auto push = [&](ZilObj value) { Zil().ArrayPut(array, index++, value); };
  for (const WidthRow& row : rows) {
    push(Zil().NewInteger(doc, false, row.first));
    if (row.first == row.last) {
      push(IntArray(doc, {row.width}));
    } else {
      push(Zil().NewInteger(doc, false, row.last));
      push(Zil().NewInteger(doc, false, row.width));
    }
  }
  return array;
}

}  // namespace

// Builds the value for a Type 0 font's DescendantFonts, an array holding one CIDFont. The
// resources serve only to find the document and are not changed, so the caller has to store the
// result. A base font that ends in none of the known CMap names gives the null object, before any
// dictionary is made.
ZilObj BuildCIDDescendantFont(ZilObj resources, SXAtom baseFont) {
  const ZilDoc doc = Zil().DocOfObject(resources);
  const CIDFontData* data = FontOf(gHost.core->AtomText(baseFont));
  if (data == nullptr) return Zil().NewNull();
  DictWriter style(doc, 1);
  const bool hasPanose = data->panose != std::array<std::uint8_t, 12>{};
  if (hasPanose) {
    style.String("Panose", std::string_view(reinterpret_cast<const char*>(data->panose.data()),
                                            data->panose.size()));
  }
  // FontName here and BaseFont below take the same name, without the CMap suffix, since the CMap
  // belongs to the Type 0 font and not to its descendant.
  DictWriter descriptor(doc, 10);
  descriptor.Name("Type", "FontDescriptor")
      .Name("FontName", data->cidFont)
      .Int("ItalicAngle", 0)
      .Put("FontBBox", IntArray(doc, {data->bbox[0], data->bbox[1], data->bbox[2], data->bbox[3]}))
      .Put("Style", style.get())
      .Int("Ascent", data->ascent)
      .Int("CapHeight", data->capHeight)
      .Int("Descent", data->descent)
      .Int("Flags", data->flags)
      .Int("StemV", data->stemV)
      .Int("XHeight", data->xHeight);
  // The collection must be the one the font's CMap maps into; FontOf sees to that by choosing the
  // row on the suffix.
  DictWriter info(doc, 3);
  info.String("Registry", "Adobe")
      .String("Ordering", data->ordering)
      .Int("Supplement", data->supplement);
  DictWriter cidFont(doc, 7);
  cidFont.Name("Type", "Font")
      .Name("Subtype", "CIDFontType0")
      .Name("BaseFont", data->cidFont)
      .Put("FontDescriptor", descriptor.get())
      .Put("CIDSystemInfo", info.get())
      .Int("DW", kDefaultWidth)
      .Put("W", WidthArray(doc, data->widths));
  const ZilObj descendants = Zil().NewArray(doc, false, 1);
  Zil().ArrayPut(descendants, 0, cidFont.get());
  return descendants;
}

}  // namespace vidadi
