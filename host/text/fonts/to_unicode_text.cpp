/*
 * Builds the PostScript text of CMaps, the tables that turn a font's codes into Unicode values or
 * glyph numbers. Each public function writes a header, turns its mappings into one line each or
 * one per run, lets AppendBlocks pack the lines into blocks and closes with the shared trailer.
 * Runs come from neighbouring entries, so unsorted input gives a longer text.
 */
#include "host/text/fonts/to_unicode_text.h"

#include <cstdio>

namespace verdant {

namespace {

// The CMap format allows at most 100 mappings per block.
constexpr std::size_t kBlockLimit = 100;

std::string Header(const std::string& name, const char* ordering, int codeBytes, int cmapType = 2) {
  std::string text =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (";
  text += ordering;
  text += ") /Supplement 0 >> def\n/CMapName /" + name + " def\n/CMapType " +
          std::to_string(cmapType) + " def\n";
  text += codeBytes == 1 ? "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
                         : "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  return text;
}

// The two plain ends close the two begins that Header opens.
constexpr const char* kTrailer =
    "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

// Pads with zeros to at least this many digits, so 0x41 becomes 41 with two and 0041 with four.
std::string Hex(std::uint32_t value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "<%0*X>", digits, value);
  return buffer;
}

// Writes lines in blocks: "N begin<kind>" ... "end<kind>".
void AppendBlocks(std::string& text, const char* kind, const std::vector<std::string>& lines) {
  // The last block takes what is left, so 224 lines become blocks of 100, 100 and 24; no lines
  // means no block at all.
  for (std::size_t start = 0; start < lines.size(); start += kBlockLimit) {
    const std::size_t count = std::min(kBlockLimit, lines.size() - start);
    text += std::to_string(count) + " begin" + kind + "\n";
    for (std::size_t i = start; i < start + count; ++i) text += lines[i] + "\n";
    text += std::string("end") + kind + "\n";
  }
}

// Runs of codes whose values rise with them, kept within one high byte
// (a range may vary only its last byte).
template <typename Emit>
void ForEachRun(const std::vector<CodeMapping>& map, Emit emit) {
  std::size_t i = 0;
  while (i < map.size()) {
    // A run starts with one entry, so the loop moves on even when nothing follows. Codes 0x41,
    // 0x42, 0x44 with values 5, 6, 7 give two runs, and going from 0x00FF to 0x0100 splits as
    // well.
    std::size_t end = i + 1;
    while (end < map.size() && map[end].code == map[end - 1].code + 1 &&
           map[end].value == map[end - 1].value + 1 && (map[end].code >> 8) == (map[i].code >> 8)) {
      ++end;
    }
    emit(map[i], map[end - 1]);
    i = end;
  }
}

}  // namespace

std::string SingleByteToUnicode(const std::string& name, const std::vector<CodeMapping>& map) {
  std::string text = Header(name, "UCS", 1);
  std::vector<std::string> lines;
  for (const CodeMapping& mapping : map) {
    if (mapping.value != 0) lines.push_back(Hex(mapping.code, 2) + " " + Hex(mapping.value, 4));
  }
  AppendBlocks(text, "bfchar", lines);
  return text + kTrailer;
}

std::string IdentityUnicodeToUnicode(const std::string& name,
                                     const std::vector<std::uint32_t>& codes) {
  std::vector<CodeMapping> map;
  map.reserve(codes.size());
  for (const std::uint32_t code : codes) map.push_back({code, code});
  std::string text = Header(name, "UCS", 2);
  std::vector<std::string> lines;
  // A run needs just its ends and its first value: codes 0x41 to 0x43 give 0041, 0043 and 0041.
  ForEachRun(map, [&](const CodeMapping& first, const CodeMapping& last) {
    lines.push_back(Hex(first.code, 4) + " " + Hex(last.code, 4) + " " + Hex(first.value, 4));
  });
  AppendBlocks(text, "bfrange", lines);
  return text + kTrailer;
}

std::string UnicodeToCidCMap(const std::string& name, const std::vector<CodeMapping>& map) {
  std::string text = Header(name, "Identity", 2, 1);
  std::vector<std::string> lines;
  ForEachRun(map, [&](const CodeMapping& first, const CodeMapping& last) {
    // The CID is written in decimal, unlike the values of the ToUnicode maps.
    lines.push_back(Hex(first.code, 4) + " " + Hex(last.code, 4) + " " +
                    std::to_string(first.value));
  });
  AppendBlocks(text, "cidrange", lines);
  return text + kTrailer;
}

}  // namespace verdant
