/*
 * Turns a saved PDF into text that tests can search: qpdf writes an uncompressed copy, and string
 * scans then cut stream bodies and annotation objects out of it. The scans rely on that copy's
 * layout.
 */
#include "tests/types/line/qdf_reading.h"

#include <cstdlib>

namespace verdant::e2e {

std::string SavedFileTest::Plain(const std::string& name) {
  const std::string plain = "qpdf --qdf --object-streams=disable " + Path(name) + " " +
                            Path("plain-" + name) + " 2>/dev/null";
  EXPECT_EQ(std::system(plain.c_str()), 0);
  return Read("plain-" + name);
}

std::string StreamTexts(const std::string& qdf) {
  // A plain scan: a backtracking pattern over a long stream runs out of stack.
  static const std::string kBegin = "stream\n", kEnd = "endstream";
  std::string out;
  for (std::size_t at = qdf.find(kBegin); at != std::string::npos; at = qdf.find(kBegin, at)) {
    const std::size_t begin = at + kBegin.size();
    const std::size_t end = qdf.find(kEnd, begin);
    if (end == std::string::npos) break;
    out.append(qdf, begin, end - begin);
    // Resuming after "endstream" matters, because that word followed by a line break contains
    // "stream\n" and would count as a new beginning.
    at = end + kEnd.size();
  }
  return out;
}

std::string AnnotObject(const std::string& qdf, const std::string& name) {
  const std::size_t at = qdf.find("/NM (" + name + ")");
  if (at == std::string::npos) return {};
  // The name lies inside the object, so its header is found by searching backwards.
  const std::size_t begin = qdf.rfind(" obj", at);
  const std::size_t end = qdf.find("endobj", at);
  return qdf.substr(begin, end - begin);
}

bool QpdfFindsNothing(const std::string& path) {
  return std::system(("qpdf --check " + path + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace verdant::e2e
