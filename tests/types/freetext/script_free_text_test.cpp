// Scripts make, read and change text boxes and callouts; the saved file
// passes qpdf, and a later run that only lists them or changes what they
// do not show leaves appearances another program made as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/types/line/qdf_reading.h"

namespace {

// Runs scripts through the batch program and checks what they print, what the saved file contains
// and whether qpdf accepts it. The main test is a chain: the first run saves out.pdf, an edited
// copy of it becomes foreign.pdf, and two further runs each start from that copy, one with changes
// that do not show and one with a change that does.
class ScriptFreeText : public verdant::e2e::SavedFileTest {
 protected:
  ScriptFreeText() : SavedFileTest("freetext", 300) {}

  bool Checks(const std::string& name) {
    // Only exit status 0 passes, so qpdf's warnings fail the check as its errors do, and so does a
    // machine without qpdf.
    return std::system(("qpdf --check " + Path(name) + " >/dev/null 2>&1").c_str()) == 0;
  }
};

TEST_F(ScriptFreeText, BoxesAndCalloutsReadBackAndSurviveSaving) {
  const auto made = Batch(
      "var a = this.addAnnot({type: 'FreeText', page: 0, rect: [100, 100, 200, 150],\n"
      "  contents: 'Hello <world>', strokeColor: ['RGB', 0, 0, 1], fillColor: ['RGB', 1, 1, 0],\n"
      "  textSize: 200, alignment: 1, name: 'a'});\n"
      "var c = this.addAnnot({type: 'FreeText', page: 0, intent: 'FreeTextCallout',\n"
      "  rect: [300, 300, 400, 350], callout: [250, 250, 288, 325, 300, 325],\n"
      "  lineEnding: 'OpenArrow', name: 'c'});\n"
      "console.log(a.textSize, a.alignment, a.textFont, a.fillColor.join(' '), a.contents);\n"
      "console.log(c.intent, c.lineEnding, JSON.stringify(c.callout));\n"
      "c.rect = [310, 320, 410, 370];\n"
      "console.log(JSON.stringify(c.callout));\n"
      "a.richContents = [{text: 'Bold', fontWeight: 700}, {text: ' plain'}];\n"
      "console.log(a.contents, a.richContents.length);\n",
      "in.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(made.status, 0) << made.err;
  // The text size of 200 comes back as 144, the upper limit. Moving the callout's box by 10 and 20
  // takes the knee from (288, 325) to (298, 345) and the end to (310, 345), while the start stays
  // at (250, 250).
  EXPECT_EQ(made.out,
            "144 1 Helvetica RGB 1 1 0 Hello <world>\n"
            "FreeTextCallout OpenArrow [250,250,288,325,300,325]\n"
            "[250,250,298,345,310,345]\n"
            "Bold plain 2\n");
  ASSERT_TRUE(Checks("out.pdf"));
  const std::string saved = Plain("out.pdf");
  EXPECT_NE(saved.find("/DA (0 0 1 rg /Helv 144 Tf)"), std::string::npos) << saved;
  EXPECT_NE(saved.find("/LE /OpenArrow"), std::string::npos);
  EXPECT_NE(saved.find("/RC ("), std::string::npos);

  // Another program's look: the box's blue border turned green, in place.
  std::string foreign = saved;
  const std::size_t blue = foreign.find("0 0 1 RG");
  ASSERT_NE(blue, std::string::npos);
  // Old and new text are both eight characters long, so the stream's length and the file's offsets
  // still hold.
  foreign.replace(blue, 8, "0 1 0 RG");
  Write("foreign.pdf", foreign);

  const auto listed = Batch(
      "var a = this.getAnnot(0, 'a'), c = this.getAnnot(0, 'c');\n"
      "console.log(a.type, c.type, this.getVidadi().length);\n"
      "a.author = 'someone'; c.subject = 'a subject';\n",
      "foreign.pdf", {"-o", Path("listed.pdf")});
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "FreeText FreeText 2\n");
  const std::string kept = verdant::e2e::StreamTexts(Plain("listed.pdf"));
  EXPECT_NE(kept.find("0 1 0 RG"), std::string::npos);
  // Green present and blue absent together show that neither listing nor the author and subject
  // changes redrew the box.
  EXPECT_EQ(kept.find("0 0 1 RG"), std::string::npos);

  // A change that shows rebuilds the look.
  const auto changed =
      Batch("this.getAnnot(0, 'a').width = 2;\n", "foreign.pdf", {"-o", Path("changed.pdf")});
  ASSERT_EQ(changed.status, 0) << changed.err;
  EXPECT_TRUE(Checks("changed.pdf"));
  // The annotation's own stroke colour was still blue; only its drawing had been edited, so a
  // rebuild brings the blue back.
  EXPECT_NE(verdant::e2e::StreamTexts(Plain("changed.pdf")).find("0 0 1 RG"), std::string::npos);
}

TEST_F(ScriptFreeText, ABadCalloutIsAnErrorOfTheScript) {
  const auto run = Batch(
      "var c = this.addAnnot({type: 'FreeText', page: 0, intent: 'FreeTextCallout',\n"
      "  rect: [300, 300, 400, 350]});\n"
      "c.callout = [1, 2, 3, 4, 5];\n",
      "in.pdf", {});
  // The bad array must end the run with status 1 and a message, not be passed over in silence.
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(run.err.empty());
}

}  // namespace
