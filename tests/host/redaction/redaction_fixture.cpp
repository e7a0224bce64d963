/*
 * Fills the host's request records and reads the resulting files with independent tools. WordsOf
 * and DecodedFile run pdftotext and qpdf through Shell and work from what these print. WordsOf
 * answers in user space, so the box of a word can go straight into AreaOver, and from there
 * through RequestFor into the served table.
 */
#include "tests/host/redaction/redaction_fixture.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>

#include "host/tables/served_tables.h"

namespace verdant::testing {

const CoreToolTable& Tool() { return CoreToolServed().table; }

RedactionArea AreaOver(int page, double left, double bottom, double right, double top) {
  RedactionArea area{};
  area.size = sizeof area;
  // The corners go top left, top right, bottom left, bottom right: row by row, not around the
  // outline.
  area.quad = FixedQuad{{Fixed::FromDouble(left), Fixed::FromDouble(top)},
                        {Fixed::FromDouble(right), Fixed::FromDouble(top)},
                        {Fixed::FromDouble(left), Fixed::FromDouble(bottom)},
                        {Fixed::FromDouble(right), Fixed::FromDouble(bottom)}};
  area.pageIndex = page;
  area.opacity = 1;
  area.placement = kIdentityFixedMatrix;
  area.reserved = -1;
  return area;
}

RedactionApplyRequest RequestFor(const std::vector<RedactionArea>& areas,
                                 const RedactionProgress* progress) {
  RedactionApplyRequest request{};
  request.size = sizeof request;
  // Points into the caller's vector, which has to outlive the request and must not grow meanwhile;
  // the same lifetime rule holds for progress.
  request.areas = areas.data();
  request.areaCount = static_cast<std::int32_t>(areas.size());
  request.progress = progress;
  return request;
}

std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  // Appending by length keeps zero bytes, which the pixel checks depend on.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  return output;
}

std::vector<Word> WordsOf(const std::string& path, int page) {
  // Pages count from zero here and from one in pdftotext.
  const std::string n = std::to_string(page + 1);
  const std::string html = Shell("pdftotext -q -bbox -f " + n + " -l " + n + " '" + path + "' -");
  std::smatch match;
  double height = 0;
  if (std::regex_search(html, match, std::regex(R"re(<page width="[^"]+" height="([^"]+)")re"))) {
    height = std::stod(match[1]);
  }
  std::vector<Word> words;
  const std::regex word(
      R"re(<word xMin="([^"]+)" yMin="([^"]+)" xMax="([^"]+)" yMax="([^"]+)">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    // pdftotext measures down from the top, so the edges swap: on a 792 point page, yMax 95
    // becomes bottom 697.
    words.push_back({m[5], std::stod(m[1]), height - std::stod(m[4]), std::stod(m[3]),
                     height - std::stod(m[2])});
  }
  return words;
}

std::string DecodedFile(const std::string& path) {
  return Shell("qpdf --qdf --object-streams=disable '" + path + "' -");
}

Scratch::Scratch() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "verdant-redaction-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so the pattern has to be a writable string.
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::filesystem::filesystem_error("making a redaction test's folder", pattern,
                                            std::error_code(errno, std::generic_category()));
  folder_ = pattern;
}

Scratch::~Scratch() { std::filesystem::remove_all(folder_); }

}  // namespace verdant::testing
