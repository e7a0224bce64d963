/*
 * Makes and finds uncoloured tiling patterns and the colour spaces that paint them, all held in a
 * caller's resource dictionary. A fixed table supplies each pattern's cell, steps and drawing
 * operators, chosen by name. The Create functions write new entries, the Find functions only read,
 * and GetPatternColorSpace joins the two by creating what it does not find. New objects go into
 * the document that owns the resources.
 */
#include "appearance/patterns/tiling_patterns.h"

#include <array>
#include <cstring>
#include <string>

#include "core/files/owned_host_stream.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/warnings/warning_channel.h"
#include "verd_geometry.h"

namespace vidadi {
namespace {

// In bytes. The table's contents are all shorter than this, so they are stored uncompressed.
constexpr std::size_t kCompressAbove = 256;
constexpr std::int64_t kTilingPatternType = 1;
constexpr std::int64_t kUncoloured = 2;  // PaintType: the fill gives the colour
constexpr std::int64_t kFastTiling = 3;  // TilingType: constant spacing, faster

struct TilingPatternRow {
  const char* name;
  FixedRect bbox;  // left, top, right, bottom
  Fixed xStep;
  Fixed yStep;
  const char* content;  // byte for byte, blanks included
};

constexpr Fixed N(int value) { return Fixed::FromInt(value); }

// The contents set no colour, as an uncoloured pattern must not. Strokes have to meet at the cell
// edges: the squiggle starts at 0, 1 and ends at 10, 1, just where the next cell begins with an
// xStep of 10. The hatches run past their 2 by 2 cell for the same reason. In "nehatch" the lines
// y = x, y = x - 2 and y = x + 2 fill the diagonal and the two corners it misses.
const std::array<TilingPatternRow, 5> kTilingPatternTable{{
    {"squiggly",
     {N(0), N(12), N(10), N(0)},
     N(10),
     N(13),
     "q 1 i  1 J 1 j 1 w 10 M []0 d 0 1 m 5 11 l 10 1 l S Q "},
    {"nehatch",
     {N(0), N(2), N(2), N(0)},
     N(2),
     N(2),
     "q 1 i  1 J 1 j 0.25 w 10 M []0 d -4 -4 m 6 6 l -2 -4 m 8 6 l -6 -4 m 4 6 l S Q "},
    {"nwhatch",
     {N(0), N(2), N(2), N(0)},
     N(2),
     N(2),
     "q 1 i  1 J 1 j 0.25 w 10 M []0 d 6 -4 m -4 6 l 8 -4 m -2 6 l 4 -4 m -6 6 l S Q "},
    {"vhatch",
     {N(0), N(2), N(2), N(0)},
     N(2),
     N(2),
     "q 1 i  1 J 1 j 0.25 w 10 M []0 d 1 -2 m 1 4 l S Q "},
    {"hhatch",
     {N(0), N(2), N(2), N(0)},
     N(2),
     N(2),
     "q 1 i  1 J 1 j 0.25 w 10 M []0 d -2 1 m 4 1 l S Q "},
}};

const ZilTable& Zil() { return *gHost.zil.table; }

// Equal text interns to the same atom, so comparing atoms compares names. The null answer means
// that the table has no such pattern.
const TilingPatternRow* FindRow(SXAtom name) {
  for (const TilingPatternRow& row : kTilingPatternTable) {
    if (gHost.core->InternAtom(row.name) == name) return &row;
  }
  return nullptr;
}

ZilObj NewContentStream(ZilDoc doc, const char* content) {
  const std::size_t length = std::strlen(content);
  const CHostStream source(gHost.support->OpenMemoryStream(content, length));
  // Stays null for short content; the pattern's entries are then put on the stream itself by
  // CreateTilingPattern.
  ZilObj attributes = Zil().NewNull();
  if (length > kCompressAbove) {
    attributes = Zil().NewDict(doc, false, 1);
    const ZilObj filters = Zil().NewArray(doc, false, 1);
    Zil().ArrayPut(filters, 0, Zil().NewName(doc, false, pdf_names::gFlateDecode.Get()));
    Zil().DictPut(attributes, pdf_names::gFilter.Get(), filters);
  }
  return Zil().NewStream(doc, source.get(), 0, true, attributes, Zil().NewNull(),
                         static_cast<std::int64_t>(length));
}

// Checks the type at both levels, so absent or damaged resources give the null object. Nothing is
// added to the resources.
ZilObj EntryOf(ZilObj resources, SXAtom group, SXAtom name) {
  if (Zil().ObjectType(resources) != kZilDict) return Zil().NewNull();
  const ZilObj dict = Zil().DictGet(resources, group);
  if (Zil().ObjectType(dict) != kZilDict) return Zil().NewNull();
  return Zil().DictGet(dict, name);
}

}  // namespace

// Does not look for an existing pattern: an entry already stored under the name is replaced.
// Callers that want to reuse one ask FindTilingPattern first.
ZilObj CreateTilingPattern(ZilObj resources, SXAtom name) {
  const TilingPatternRow* row = FindRow(name);
  if (row == nullptr) return Zil().NewNull();
  ZilObj pattern = Zil().NewNull();
  const std::int32_t error = WarnOfHostError("make the tiling pattern", "", [&] {
    const ZilDoc doc = Zil().DocOfObject(resources);
    const ZilObj stream = NewContentStream(doc, row->content);
    Zil().DictPut(stream, pdf_names::gType.Get(),
                  Zil().NewName(doc, false, pdf_names::gPattern.Get()));
    Zil().DictPut(stream, pdf_names::gPatternType.Get(),
                  Zil().NewInteger(doc, false, kTilingPatternType));
    Zil().DictPut(stream, pdf_names::gPaintType.Get(), Zil().NewInteger(doc, false, kUncoloured));
    Zil().DictPut(stream, pdf_names::gTilingType.Get(), Zil().NewInteger(doc, false, kFastTiling));
    Zil().DictPut(stream, pdf_names::gXStep.Get(), Zil().NewFixed(doc, false, row->xStep));
    Zil().DictPut(stream, pdf_names::gYStep.Get(), Zil().NewFixed(doc, false, row->yStep));
    WriteRectEntry(doc, stream, pdf_names::gBBox.Get(), row->bbox);
    const ZilObj own = GetZilDictEntry(stream, pdf_names::gResources.Get());
    const ZilObj procSet = Zil().NewArray(doc, false, 1);
    Zil().ArrayPut(procSet, 0, Zil().NewName(doc, false, pdf_names::gPDF.Get()));
    Zil().DictPut(own, pdf_names::gProcSet.Get(), procSet);
    // Stored only once the stream is complete, so an error in an earlier step leaves no half-made
    // pattern in the resources.
    Zil().DictPut(GetZilDictEntry(resources, pdf_names::gPattern.Get()), name, stream);
    pattern = stream;
  });
  // The variable is set by the last step of the guarded block, and an error answers null whatever
  // was reached.
  return error == 0 ? pattern : Zil().NewNull();
}

ZilObj FindTilingPattern(ZilObj resources, SXAtom name) {
  return EntryOf(resources, pdf_names::gPattern.Get(), name);
}

// A base of "DeviceRGB" gives "Pattern+DeviceRGB". Creation and lookup both build the name here,
// so they agree on the key.
SXAtom PatternColorSpaceName(SXAtom base) {
  return gHost.core->InternAtom((std::string("Pattern+") + gHost.core->AtomText(base)).c_str());
}

// For "DeviceRGB" this stores the array [/Pattern /DeviceRGB], whose second entry says how to read
// the colour given with the pattern. No guard stands here, so host errors reach the caller.
ZilObj CreatePatternColorSpace(ZilObj resources, SXAtom base) {
  const ZilDoc doc = Zil().DocOfObject(resources);
  const ZilObj spaces = GetZilDictEntry(resources, pdf_names::gColorSpace.Get());
  const ZilObj space = Zil().NewArray(doc, true, 2);
  Zil().ArrayPut(space, 0, Zil().NewName(doc, false, pdf_names::gPattern.Get()));
  Zil().ArrayPut(space, 1, Zil().NewName(doc, false, base));
  Zil().DictPut(spaces, PatternColorSpaceName(base), space);
  return space;
}

ZilObj FindPatternColorSpace(ZilObj resources, SXAtom name) {
  return EntryOf(resources, pdf_names::gColorSpace.Get(), name);
}

ZilObj GetPatternColorSpace(ZilObj resources, SXAtom base) {
  const ZilObj found = FindPatternColorSpace(resources, PatternColorSpaceName(base));
  // Any stored value that is not null is accepted, without a check that it is an array.
  if (Zil().ObjectType(found) != kZilNull) return found;
  return CreatePatternColorSpace(resources, base);
}

}  // namespace vidadi
