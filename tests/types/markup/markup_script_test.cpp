// Text markups made, read and changed from a script.
#include <gtest/gtest.h>

#include "tests/script/annots/annot_script_fixture.h"

namespace vidadi::script_tests {
namespace {

TEST_F(AnnotScriptTest, TextMarkupsFromAScript) {
  for (const char* type : {"Highlight", "Underline", "StrikeOut", "Squiggly"}) {
    SCOPED_TRACE(type);
    // The snippet declares a constant, so each run wraps it in a function of its own; otherwise
    // the second run could clash with the first. Each run also adds a fresh annotation.
    const std::string made = "const a = this.addAnnot({type: '" + std::string(type) +
                             "', page: 0, strokeColor: ['RGB', 1, 0, 0],"
                             " quads: [[10, 62, 90, 62, 10, 50, 90, 50]]});";
    EXPECT_EQ(Run("(() => { " + made +
                  " return [a.type, a.quads.length, a.quads[0].join(' ')].join('|'); })()"),
              std::string(type) + "|1|10 62 90 62 10 50 90 50");
    // The second quad's first y is 42. Its lower side is at y 30, and the rectangle's bottom,
    // rect[1], must fall below that once the drawing has followed the new quads.
    EXPECT_EQ(Run("(() => { " + made +
                  " a.quads = [[10, 62, 90, 62, 10, 50, 90, 50], [10, 42, 60, 42, 10, 30, 60, 30]];"
                  " return [a.quads.length, a.quads[1][1], a.rect[1] < 30].join('|'); })()"),
              "2|42|true");
  }
}

}  // namespace
}  // namespace vidadi::script_tests
