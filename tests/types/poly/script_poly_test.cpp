// Scripts make, read and change polygons and polylines; the saved file
// passes qpdf, and a later run that only lists them or changes what they
// do not show leaves appearances another program made as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/types/line/qdf_reading.h"

namespace {

class ScriptPoly : public verdant::e2e::SavedFileTest {
 protected:
  ScriptPoly() : SavedFileTest("poly", 300) {}
};

TEST_F(ScriptPoly, PropertiesReadBackAndSurviveSaving) {
  const auto made = Batch(
      "var g = this.addAnnot({type: 'Polygon', page: 0, strokeColor: ['RGB', 1, 0, 0],\n"
      "  vertices: [[20, 20], [120, 20], [70, 100]], borderEffectStyle: 'C',\n"
      "  borderEffectIntensity: 1, name: 'g'});\n"
      "g.fillColor = ['RGB', 0, 1, 0];\n"
      "var l = this.addAnnot({type: 'PolyLine', page: 1, vertices: [[10, 10], [60, 60]],\n"
      "  arrowEnd: 'ClosedArrow', strokeColor: ['RGB', 0, 0, 1], name: 'l'});\n"
      "l.arrowBegin = 'Circle';\n"
      "console.log(JSON.stringify(g.vertices), g.fillColor.join(' '), g.borderEffectStyle);\n"
      "console.log(l.arrowBegin, l.arrowEnd, JSON.stringify(l.vertices));\n",
      "in.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out,
            "[[20,20],[120,20],[70,100]] RGB 0 1 0 C\n"
            "Circle ClosedArrow [[10,10],[60,60]]\n");
  ASSERT_EQ(std::system(("qpdf --check " + Path("out.pdf") + " >/dev/null 2>&1").c_str()), 0);
  const std::string saved = Plain("out.pdf");
  EXPECT_NE(saved.find("/LE [\n    /Circle\n    /ClosedArrow\n  ]"), std::string::npos) << saved;

  // Another program's look: the polygon's red stroke turned black, in place.
  std::string foreign = saved;
  const std::size_t red = foreign.find("1 0 0 RG");
  ASSERT_NE(red, std::string::npos);
  foreign.replace(red, 8, "0 0 0 RG");
  Write("foreign.pdf", foreign);

  const auto listed = Batch(
      "var g = this.getAnnot(0, 'g'), l = this.getAnnot(1, 'l');\n"
      "console.log(g.type, l.type, this.getVidadi().length);\n"
      "g.contents = 'a note'; l.author = 'someone';\n",
      "foreign.pdf", {"-o", Path("listed.pdf")});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "Polygon PolyLine 2\n");
  const std::string kept = verdant::e2e::StreamTexts(Plain("listed.pdf"));
  EXPECT_NE(kept.find("0 0 0 RG"), std::string::npos);
  EXPECT_EQ(kept.find("1 0 0 RG"), std::string::npos);

  // A change that shows rebuilds the look.
  const auto changed =
      Batch("this.getAnnot(0, 'g').width = 2;\n", "foreign.pdf", {"-o", Path("changed.pdf")});
  ASSERT_EQ(changed.status, 0) << changed.err;
  EXPECT_NE(verdant::e2e::StreamTexts(Plain("changed.pdf")).find("1 0 0 RG"), std::string::npos);
}

}  // namespace
