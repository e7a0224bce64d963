// A folder review as two reviewers run it: each with a config folder of
// their own, each program run a new process, one shared folder between
// them (on the disk, or a real Apache's WebDAV folder). The store is made by
// the documents' scripts and reached through the Collab object as a
// review's store is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/support/apache_server.h"
#include "tests/support/peer_required.h"

namespace {

namespace fs = std::filesystem;

class FolderReviewBatchTest : public verdant::e2e::BatchFolderTest {
 protected:
  FolderReviewBatchTest() : BatchFolderTest("folder-review", 300) {
    for (const char* who : {"Ann Lee", "Bob"}) {
      const fs::path config = folder_ / ConfigOf(who) / "verdant";
      fs::create_directories(config);
      std::ofstream(config / "preferences") << "verdant-cabinet 1\ncabinet \"Identity\" {\n"
                                            << "  string \"field0\" \"" << who << "\"\n}\n";
    }
  }
  ~FolderReviewBatchTest() override { unsetenv("XDG_CONFIG_HOME"); }

  static std::string ConfigOf(const std::string& who) { return "config-" + who.substr(0, 3); }

  verdant::e2e::ProgramRun As(const std::string& who, const std::string& script) {
    setenv("XDG_CONFIG_HOME", Path(ConfigOf(who)).c_str(), 1);
    return Batch("var folder = " + Quoted(Path("shared")) + ";\n" + script, "in.pdf");
  }
  static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

  static constexpr const char* kListComments =
      "function list(doc) {\n"
      "  var out = (doc.getVidadi() || []).map(function (a) { return a.author + ':' + a.name; });\n"
      "  out.sort(); console.log(out.join(' '));\n"
      "}\n";
};

TEST_F(FolderReviewBatchTest, TwoReviewersSeeEachOthersCommentsAfterSync) {
  const auto ann = As("Ann Lee", std::string(kListComments) +
                                     "var store = new FSVidadItore(this, 'Ann Lee', folder);\n"
                                     "this.addAnnot({type: 'Text', page: 0, name: 'ann-1',\n"
                                     "               author: 'Ann Lee', contents: 'From Ann'});\n"
                                     "console.log(store.sync());\n");
  ASSERT_EQ(ann.status, 0) << ann.err;
  EXPECT_EQ(ann.out, "true\n");
  EXPECT_TRUE(fs::exists(folder_ / "shared" / "Ann_0020Lee.fdf"));
  std::ifstream notice(folder_ / "shared" / "folderinfo.txt");
  std::string url;
  std::getline(notice, url);
  EXPECT_NE(url.find("in.pdf"), std::string::npos) << url;

  // Bob joins: his store is the document's, synchronized through Collab.
  const auto bob = As("Bob", std::string(kListComments) +
                                 "this.collabStore = new FSVidadItore(this, 'Bob', folder);\n"
                                 "console.log(this.collabStore.init(true));\n"
                                 "list(this);\n"
                                 "this.addAnnot({type: 'Square', page: 0, name: 'bob-1',\n"
                                 "               author: 'Bob', rect: [10, 10, 60, 60]});\n"
                                 "console.log(this.Collab.sync('Bob'));\n");
  ASSERT_EQ(bob.status, 0) << bob.err;
  EXPECT_EQ(bob.out, "true\nAnn Lee:ann-1\ntrue\n");
  EXPECT_TRUE(fs::exists(folder_ / "shared" / "Bob.fdf"));

  // Ann's next run makes her store as the review's kind "FSFDF" with the
  // folder's URL as its settings, and sees Bob's square; her own file is not
  // read back, and a second look reads nothing again.
  const auto again =
      As("Ann Lee", std::string(kListComments) +
                        "console.log(Collab.createVidadItore({cName: 'FSFDF',\n"
                        "    doc: this, cUser: 'Ann Lee', cSettings: 'file://' + folder}));\n"
                        "console.log(this.collabStore.init(true));\n"
                        "list(this);\n"
                        "console.log(this.Collab.sync('Ann Lee', false, true));\n"
                        "list(this);\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "true\ntrue\nBob:bob-1\ntrue\nBob:bob-1\n");
}

TEST_F(FolderReviewBatchTest, AFolderThatIsNoneIsRefusedWithAClearMessage) {
  std::ofstream(folder_ / "shared") << "a file, not a folder";
  const auto run =
      As("Bob",
         "var store = new FSVidadItore(this, 'Bob', folder);\n"
         "console.log(store.init());\n"
         "console.log(store.sync());\n"
         "try { new FSVidadItore(this, 'Bob', ''); } catch (e) { console.log('no folder'); }\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // Nothing to read from a folder that is not there yet; nothing can be
  // written either.
  EXPECT_EQ(run.out, "true\nfalse\nno folder\n");
  EXPECT_NE(run.err.find("could not be made or written"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("could not be found"), std::string::npos) << run.err;
  EXPECT_TRUE(fs::is_regular_file(folder_ / "shared"));
}

TEST_F(FolderReviewBatchTest, TwoReviewersShareAWebDAVFolderThroughTheStoreKind) {
  std::string why;
  const auto apache = verdant::testing::ApacheServer::StartDavFolder("reviews", why);
  if (!apache) VIDADI_PEER_MISSING(why);
  const fs::path onServer = apache->root() / "htdocs" / "reviews" / "plan";
  // What an invitation's or a web document's script does: the kind's store,
  // named by its settings, bound to the document.
  const std::string bind =
      "console.log(Collab.createVidadItore({cName: 'DAVFDF', doc: this,\n"
      "    cSettings: " +
      Quoted(apache->Url("/reviews/plan")) + "}));\n";

  const auto ann = As("Ann Lee", std::string(kListComments) + bind +
                                     "this.addAnnot({type: 'Text', page: 0, name: 'ann-1',\n"
                                     "               author: 'Ann Lee', contents: 'From Ann'});\n"
                                     "console.log(this.Collab.sync('Ann Lee'));\n");
  ASSERT_EQ(ann.status, 0) << ann.err;
  EXPECT_EQ(ann.out, "true\ntrue\n") << ann.err;
  EXPECT_TRUE(fs::exists(onServer / "Ann_0020Lee.fdf"));
  EXPECT_TRUE(fs::exists(onServer / "folderinfo.txt"));

  const auto bob = As("Bob", std::string(kListComments) + bind +
                                 "console.log(this.collabStore.init(true));\n"
                                 "list(this);\n"
                                 "this.addAnnot({type: 'Square', page: 0, name: 'bob-1',\n"
                                 "               author: 'Bob', rect: [10, 10, 60, 60]});\n"
                                 "console.log(this.Collab.sync('Bob'));\n");
  ASSERT_EQ(bob.status, 0) << bob.err;
  EXPECT_EQ(bob.out, "true\ntrue\nAnn Lee:ann-1\ntrue\n") << bob.err;
  EXPECT_TRUE(fs::exists(onServer / "Bob.fdf"));

  const auto again = As("Ann Lee", std::string(kListComments) + bind +
                                       "console.log(this.Collab.sync('Ann Lee', false, true));\n"
                                       "list(this);\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "true\ntrue\nBob:bob-1\n") << again.err;
}

}  // namespace
