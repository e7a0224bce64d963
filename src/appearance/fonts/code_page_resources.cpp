/*
 * Finds or writes two resources for a code page, an Encoding dictionary and a ToUnicode CMap, each
 * entered under the given name in its own category of the resources. The Get functions look first
 * and create only when the result is null, so fonts that use the same resources and name share one
 * object. The contents come from the code page table, and nothing is created for a name the table
 * lacks.
 */
#include "appearance/fonts/code_page_resources.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "appearance/fonts/code_page_table.h"
#include "core/files/owned_host_stream.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

// Room for Type, Differences and, where the row has one, BaseEncoding.
constexpr std::int32_t kEncodingCapacity = 3;
constexpr std::int32_t kDifferencesCapacity = 138;
// Short maps are stored plain: compressing them gains nothing.
constexpr std::size_t kCompressAbove = 256;

const ZilTable& Zil() { return *gHost.zil.table; }

// A missing category and one that is not a dictionary both give the null object, so callers need
// no separate test for them.
ZilObj FindIn(ZilObj resources, SXAtom category, SXAtom name) {
  if (!Zil().DictHasKey(resources, category)) return Zil().NewNull();
  const ZilObj entries = Zil().DictGet(resources, category);
  if (Zil().ObjectType(entries) != kZilDict) return Zil().NewNull();
  return Zil().DictGet(entries, name);
}

std::string Format(const char* pattern, auto... values) {
  // snprintf cuts the text at 511 characters, so each call must stay below that; CMapText does so
  // by formatting one range per call and joining the results.
  char line[512];
  std::snprintf(line, sizeof line, pattern, values...);
  return line;
}

std::string CMapText(const CodePageRow& row, const std::vector<UnicodeRange>& ranges) {
  // Each count written into the map is the size of the vector whose lines follow it, so count and
  // lines agree.
  std::string text = Format(
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo\n<<\n"
      "/Registry (%s)\n/Ordering (%s)\n/Supplement 0\n>> def\n/CMapName /%s def\n"
      "%d begincodespacerange\n",
      row.name, row.name, row.name, static_cast<int>(row.codespace.size()));
  for (const CodeRange& range : row.codespace) {
    text += Format("<%.2X> <%.2X>\n", range.first, range.last);
  }
  text += Format("endcodespacerange\n\n%d beginbfrange\n", static_cast<int>(ranges.size()));
  for (const UnicodeRange& range : ranges) {
    // The precisions are minimum widths filled with zeros: codes 0x80 to 0x8F starting at U+0410
    // become <80> <8F> <0410>.
    text += Format("<%.2X> <%.2X> <%.4X>\n", range.firstCode, range.lastCode, range.firstUnicode);
  }
  text += "endbfrange\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return text;
}

}  // namespace

ZilObj FindCodePageEncoding(ZilObj resources, SXAtom name) {
  return FindIn(resources, pdf_names::gEncoding.Get(), name);
}

ZilObj CreateCodePageEncoding(ZilObj resources, SXAtom name) {
  const CodePageRow* row = FindCodePage(name);
  if (row == nullptr) return Zil().NewNull();
  // The null object is this call's failure; the font is then written without the encoding.
  return Guarded(Zil().NewNull(), WarnOnError("write the font's encoding", ""), [&] {
    const ZilDoc doc = Zil().DocOfObject(resources);
    const ZilObj encoding = Zil().NewDict(doc, true, kEncodingCapacity);
    Zil().DictPut(encoding, pdf_names::gType.Get(),
                  Zil().NewName(doc, false, pdf_names::gEncoding.Get()));
    const ZilObj differences = Zil().NewArray(doc, false, kDifferencesCapacity);
    std::int32_t index = 0;
    for (const std::string& element : row->differences) {
      // An element starting with a digit is a code, any other a glyph name; names after a code
      // take consecutive codes from it on. "128" followed by "Euro" becomes 128 /Euro. Elements
      // must not be empty, since front() is read.
      const bool code = std::isdigit(static_cast<unsigned char>(element.front())) != 0;
      const ZilObj value = code
                               ? Zil().NewInteger(doc, false, std::stoll(element))
                               : Zil().NewName(doc, false, gHost.core->InternAtom(element.c_str()));
      Zil().ArrayPut(differences, index++, value);
    }
    Zil().DictPut(encoding, pdf_names::gDifferences.Get(), differences);
    if (row->baseEncoding != nullptr) {
      Zil().DictPut(encoding, pdf_names::gBaseEncoding.Get(),
                    Zil().NewName(doc, false, gHost.core->InternAtom(row->baseEncoding)));
    }
    // Entered in the resources last, so an error raised while the encoding is being filled leaves
    // no partial entry there.
    Zil().DictPut(GetZilDictEntry(resources, pdf_names::gEncoding.Get()), name, encoding);
    return encoding;
  });
}

ZilObj GetCodePageEncoding(ZilObj resources, SXAtom name) {
  const ZilObj found = FindCodePageEncoding(resources, name);
  // An entry of any type but null is returned as it stands, not replaced.
  return Zil().ObjectType(found) != kZilNull ? found : CreateCodePageEncoding(resources, name);
}

ZilObj FindToUnicodeCMap(ZilObj resources, SXAtom name) {
  return FindIn(resources, pdf_names::gToUnicode.Get(), name);
}

// CreateCodePageEncoding catches host errors and gives null; here they go on to the caller, and
// null means an unknown name or a row without Unicode ranges.
ZilObj CreateToUnicodeCMap(ZilObj resources, SXAtom name) {
  const CodePageRow* row = FindCodePage(name);
  if (row == nullptr) return Zil().NewNull();
  const std::vector<UnicodeRange> ranges = UnicodeRangesOf(*row);
  if (ranges.empty()) return Zil().NewNull();
  const std::string text = CMapText(*row, ranges);
  const ZilDoc doc = Zil().DocOfObject(resources);
  ZilObj attributes = Zil().NewNull();
  if (text.size() > kCompressAbove) {
    attributes = Zil().NewDict(doc, false, 1);
    const ZilObj filters = Zil().NewArray(doc, false, 1);
    Zil().ArrayPut(filters, 0, Zil().NewName(doc, false, pdf_names::gFlateDecode.Get()));
    Zil().DictPut(attributes, pdf_names::gFilter.Get(), filters);
  }
  // Opened on the buffer of text, which is declared earlier and so is destroyed after the stream.
  const CHostStream source(gHost.support->OpenMemoryStream(text.data(), text.size()));
  const ZilObj stream = Zil().NewStream(doc, source.get(), 0, true, attributes, Zil().NewNull(),
                                        static_cast<std::int64_t>(text.size()));
  Zil().DictPut(GetZilDictEntry(resources, pdf_names::gToUnicode.Get()), name, stream);
  return stream;
}

ZilObj GetToUnicodeCMap(ZilObj resources, SXAtom name) {
  const ZilObj found = FindToUnicodeCMap(resources, name);
  return Zil().ObjectType(found) != kZilNull ? found : CreateToUnicodeCMap(resources, name);
}

}  // namespace vidadi
