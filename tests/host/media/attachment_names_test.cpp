// The names proposed for saving an embedded file never reach outside the
// folder the user picks, and stay recognisable.
#include <gtest/gtest.h>

#include <string>

#include "host/media/attachments/attachment_names.h"

namespace verdant::attachments {
namespace {

TEST(AttachmentNames, ANameFromTheDocumentBecomesAPlainFileName) {
  struct Case {
    const char* given;
    const char* proposed;
  };
  const Case cases[] = {
      {"report.xlsx", "report.xlsx"},
      {"../../x", "x"},
      {"/etc/passwd", "passwd"},
      {"C:\\a\\b", "b"},
      {"C:evil.exe", "Cevil.exe"},
      {"..", "attachment"},
      {"dir/", "attachment"},
      {"", "attachment"},
      {"CON", "_CON"},
      {"nul.txt", "_nul.txt"},
      {"com7.log", "_com7.log"},
      {"console.txt", "console.txt"},
      {"a\nb\tc.txt", "abc.txt"},
      {"notes. . ", "notes"},
      {".profile", "profile"},
      {"r\xC3\xA9sum\xC3\xA9.pdf", "r\xC3\xA9sum\xC3\xA9.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(SafeFileName(c.given), c.proposed);
  }
}

TEST(AttachmentNames, ALongNameIsCutAtACharacterBoundary) {
  std::string name;
  for (int i = 0; i < 200; ++i) name += "\xC3\xA9";  // 400 bytes of two-byte characters
  const std::string safe = SafeFileName(name);
  EXPECT_LE(safe.size(), 255u);
  EXPECT_EQ(safe.size() % 2, 0u) << "no character is cut in half";
}

}  // namespace
}  // namespace verdant::attachments
