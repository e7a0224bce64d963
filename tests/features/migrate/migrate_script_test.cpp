// Doc.migrateVidadiFrom in a batch run: the comments of an earlier version,
// saved in its file, copied into the run's document, and a first argument
// that is not a Feat object refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/features/migrate/version_pdfs.h"

namespace vidadi::testing {
namespace {

class MigrateScriptTest : public verdant::e2e::BatchFolderTest {
 protected:
  MigrateScriptTest() : BatchFolderTest("migrate", 300) {}
};

TEST_F(MigrateScriptTest, CopiesTheCommentsOfAnEarlierFile) {
  VersionText first = VersionText::Prose(12, 7);
  VersionText second = first.Edited(4, 11);
  first.WritePdf(Path("first.pdf"));
  second.WritePdf(Path("second.pdf"));
  // A square over a word of the first page, saved with the first version.
  const PlacedWord& word = first.placed()[30];
  const std::string rect = "[" + std::to_string(word.left) + ", " + std::to_string(word.bottom) +
                           ", " + std::to_string(word.right) + ", " + std::to_string(word.top) +
                           "]";
  Write("mark.js", "this.addAnnot({type: 'Square', page: 0, rect: " + rect + "});");
  const verdant::e2e::ProgramRun marked =
      Batch(Read("mark.js"), "first.pdf", {"-o", Path("marked.pdf")});
  ASSERT_EQ(marked.status, 0) << marked.err;

  Write("migrate.js", "console.log(this.migrateVidadiFrom(new Feat(), '" + Path("marked.pdf") +
                          "'));\n"
                          "console.log(this.getVidadi().filter(a => a.type == 'Square').length);\n"
                          "try { this.migrateVidadiFrom({}, 'x.pdf'); } catch (e) {"
                          " console.log('refused ' + e.number); }\n"
                          "try { this.migrateVidadiFrom(new Feat(), '" +
                          Path("gone.pdf") + "'); } catch (e) { console.log(e.message); }\n");
  const verdant::e2e::ProgramRun run = Batch(Read("migrate.js"), "second.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  // A source that cannot be opened is refused with the reason, not a number.
  EXPECT_TRUE(run.out.starts_with("true\n1\nrefused 1\n")) << run.out << run.err;
  EXPECT_NE(run.out.find("could not be migrated: "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("error "), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vidadi::testing
