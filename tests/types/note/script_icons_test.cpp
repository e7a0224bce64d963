// Notes, sounds and attachments driven by a batch script: made, read and
// changed through their script properties, saved, and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/e2e/program_run.h"
#include "tests/host/document/sample_pdfs.h"

namespace {

using verdant::e2e::RunProgram;
using verdant::e2e::VerdantProgram;

// Runs the program twice in batch mode and compares what its scripts print. The first run adds
// three annotations to a one-page PDF, changes two of them and saves the result. The second run
// opens that saved file, so it has something to read only if the first one succeeded.
TEST(IconScripts, ScriptsMakeReadAndChangeIconComments) {
  verdant::testing::SamplePdfs samples;
  const std::filesystem::path folder = samples.folder();
  const std::string input = samples.WithPages(1);
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before the program is started to attach it.
  std::ofstream(folder / "notes.txt") << "attached text\n";
  const std::string script = (folder / "icons.js").string();
  std::ofstream(script) << "var n = this.addAnnot({type: 'Text', page: 0, noteIcon: 'Note',"
                           " point: [50, 200], contents: 'read me'});\n"
                           "console.log(n.noteIcon, n.point, n.rect, n.strokeColor);\n"
                           "n.noteIcon = 'Comment'; n.state = 'Accepted';\n"
                           "console.log(n.rect, n.state);\n"
                           "var a = this.addAnnot({type: 'FileAttachment', page: 0,"
                           " attachmentPath: '"
                        << (folder / "notes.txt").string()
                        << "'});\n"
                           "console.log(a.attachIcon, a.contents, a.popupOpen);\n"
                           "a.attachIcon = 'Paperclip'; a.point = [300, 300];\n"
                           "console.log(a.rect);\n"
                           "var s = this.addAnnot({type: 'Sound', page: 0, soundIcon: 'Ear'});\n"
                           "console.log(s.soundIcon, s.rect);\n";
  const std::string output = (folder / "out.pdf").string();
  const auto made = RunProgram(VerdantProgram(), {"--batch", script, input, "-o", output});
  ASSERT_EQ(made.status, 0) << made.err;
  // Rectangles print as left, bottom, right, top, and the point is the top left corner. The note
  // at 50,200 is 18 by 20; as a Comment it becomes 20 by 18 and keeps that corner. The paperclip
  // hangs 17 below 300,300. The sound gets no point and lands with its corner at 100,100.
  EXPECT_EQ(made.out,
            "Note 50,200 50,180,68,200 RGB,1,1,0\n"
            "50,182,70,200 Accepted\n"
            "Paperclip notes.txt false\n"
            "300,283,307,300\n"
            "Ear 100,80,119,100\n");
  EXPECT_EQ(std::system(("qpdf --check '" + output + "' >/dev/null 2>&1").c_str()), 0);

  const std::string reread = (folder / "reread.js").string();
  std::ofstream(reread) << "var all = this.getVidadi(0);\n"
                           "all.forEach(function (c) { console.log(c.type, c.rect); });\n";
  const auto found = RunProgram(VerdantProgram(), {"--batch", reread, output});
  ASSERT_EQ(found.status, 0) << found.err;
  // Looking for substrings leaves the order of the listing open.
  EXPECT_NE(found.out.find("Text 50,182,70,200"), std::string::npos) << found.out;
  EXPECT_NE(found.out.find("FileAttachment 300,283,307,300"), std::string::npos) << found.out;
}

}  // namespace
