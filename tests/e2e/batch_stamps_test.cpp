// verdant --batch making stamp pictures from a page: the four turned forms
// are kept in the saved file's library, and a new stamp of that name shows
// the page.
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/ppm_picture.h"
#include "tests/e2e/program_run.h"

namespace {

constexpr int kPageSide = 300;
// A green frame round page 0 and a red block in its upper left corner, so
// that a turned picture shows which way it turned.
constexpr const char* kMarkPage =
    "this.addAnnot({ type: 'Square', page: 0, rect: [30, 30, 270, 270], width: 8,\n"
    "                strokeColor: ['RGB', 0, 0.6, 0] });\n"
    "this.addAnnot({ type: 'Square', page: 0, rect: [40, 200, 100, 260], width: 1,\n"
    "                strokeColor: ['RGB', 1, 0, 0], fillColor: ['RGB', 1, 0, 0] });\n";

class BatchStampsTest : public verdant::e2e::BatchFolderTest {
 protected:
  BatchStampsTest() : BatchFolderTest("stamps", kPageSide) {}

  int Tool(const std::string& command) const {
    return std::system((command + " >/dev/null 2>&1").c_str());
  }
};

/// Sets an environment variable for the programs run while it lives.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (was_.has_value()) {
      setenv(name_, was_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> was_;
};

/// The saved library's entries by key (as UTF-8).
std::map<std::string, QPDFObjectHandle> Library(QPDF& pdf) {
  std::map<std::string, QPDFObjectHandle> entries;
  QPDFObjectHandle tree = pdf.getRoot().getKey("/Names").getKey("/AP");
  if (!tree.isDictionary()) return entries;
  for (const auto& [key, form] : QPDFNameTreeObjectHelper(tree, pdf)) entries[key] = form;
  return entries;
}

/// The lower left corner of the form's box through its matrix.
std::array<double, 2> PlacedCorner(QPDFObjectHandle form) {
  const auto box = form.getDict().getKey("/BBox").getArrayAsRectangle();
  const auto m = form.getDict().getKey("/Matrix").getArrayAsMatrix();
  double left = 1e9, bottom = 1e9;
  for (const double x : {box.llx, box.urx})
    for (const double y : {box.lly, box.ury}) {
      left = std::min(left, m.a * x + m.c * y + m.e);
      bottom = std::min(bottom, m.b * x + m.d * y + m.f);
    }
  return {left, bottom};
}

bool IsWhite(const std::array<int, 3>& c) { return c[0] > 240 && c[1] > 240 && c[2] > 240; }
bool IsRed(const std::array<int, 3>& c) { return c[0] > 200 && c[1] < 80 && c[2] < 80; }
bool IsGreen(const std::array<int, 3>& c) { return c[0] < 80 && c[1] > 110 && c[2] < 80; }

TEST_F(BatchStampsTest, APageBecomesAStampInEveryRotation) {
  const auto run =
      Batch(std::string(kMarkPage) +
                "this.stampAPFromPage({ cName: 'Approved', nPage: 0,"
                "                       bIncludeVidadi: true, cLang: 'DEU' });\n"
                "this.stampAPFromPage({ cName: 'Approved', nPage: 0,"
                "                       bIncludeVidadi: true });\n"
                "var s = this.addAnnot({ type: 'Stamp', page: 1,"
                "                        rect: [50, 50, 250, 250], AP: 'Approved' });\n"
                "console.log(s.AP);\n",
            "in.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Approved\n");
  EXPECT_EQ(Tool("qpdf --check " + Path("out.pdf")), 0) << "qpdf finds the saved file damaged";

  QPDF pdf;
  pdf.processFile(Path("out.pdf").c_str());
  auto library = Library(pdf);
  // Four forms under the given language, four under the interface's.
  ASSERT_EQ(library.size(), 8u);
  for (const char* rotation : {"0", "90", "180", "270"}) {
    SCOPED_TRACE(rotation);
    auto found = library.find(std::string("Approved-DEU-") + rotation);
    ASSERT_NE(found, library.end());
    ASSERT_TRUE(found->second.isStream());
    ASSERT_TRUE(found->second.getDict().getKey("/Matrix").isArray());
    const auto corner = PlacedCorner(found->second);
    EXPECT_NEAR(corner[0], 0, 0.01);
    EXPECT_NEAR(corner[1], 0, 0.01);
  }
  EXPECT_NE(library.at("Approved-DEU-0").getDict().getKey("/Matrix").unparse(),
            library.at("Approved-DEU-90").getDict().getKey("/Matrix").unparse());

  // The stamp shows page 0 at two thirds: the frame's left side near x 72,
  // the red block in the upper left, white between, nothing outside.
  ASSERT_EQ(Tool("pdftoppm -r 72 -f 2 -l 2 " + Path("out.pdf") + " " + Path("poppler")), 0);
  ASSERT_EQ(Tool("mutool draw -q -r 72 -o " + Path("mupdf.ppm") + " " + Path("out.pdf") + " 2"), 0);
  for (const char* file : {"poppler-2.ppm", "mupdf.ppm"}) {
    SCOPED_TRACE(file);
    const verdant::e2e::Picture picture(Path(file));
    EXPECT_TRUE(IsGreen(picture.At(72, 150)));
    EXPECT_TRUE(IsRed(picture.At(95, 205)));
    EXPECT_TRUE(IsWhite(picture.At(95, 95)));
    EXPECT_TRUE(IsWhite(picture.At(150, 150)));
    EXPECT_TRUE(IsWhite(picture.At(20, 150)));
  }
}

TEST_F(BatchStampsTest, ADocObjectWithoutDocumentStampsNothing) {
  const auto run = Batch(
      "this.stampAPFromPage({ doc: {}, cName: 'Approved' });\n"
      "console.log('done');\n",
      "in.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "done\n");
  QPDF pdf;
  pdf.processFile(Path("out.pdf").c_str());
  EXPECT_TRUE(Library(pdf).empty());
}

// The Stamps menu fills itself when it first opens; a batch run shows no
// menu, and its commands are found all the same.
TEST_F(BatchStampsTest, TheStampsMenuCommandsRunThoughNoMenuWasShown) {
  // The favourites and the current stamp are the user's: kept in the folder.
  const ScopedEnv config("XDG_CONFIG_HOME", Path("config"));
  const ScopedEnv data("XDG_DATA_HOME", Path("data"));
  const auto chosen = Batch(
      "app.runCommand('Vidadi:Stamp:SBDraft');\n"
      "console.log(this.addAnnot({ type: 'Stamp', page: 0, rect: [50, 50, 150, 100] }).AP);\n"
      "app.runCommand('Vidadi:AddFaveStamp');\n"
      "try { app.runCommand('Vidadi:AddFaveStamp'); } catch (e) { console.log('a favourite'); }\n"
      "app.runCommand('Vidadi:RemoveFaveStamp');\n"
      "app.runCommand('Vidadi:AddFaveStamp');\n",
      "in.pdf");
  EXPECT_EQ(chosen.status, 0) << chosen.err;
  EXPECT_EQ(chosen.out, "SBDraft\na favourite\n");

  // Those that open a window say that a batch run has none; the script
  // goes on, but the run has failed and writes no output.
  for (const char* command :
       {"Vidadi:ManageStamps", "Vidadi:CreateCustomStamp", "Vidadi:ShowStampsPalette"}) {
    SCOPED_TRACE(command);
    const auto run =
        Batch(std::string("app.runCommand('") + command + "');\nconsole.log('went on');\n",
              "in.pdf", {"-o", Path("out.pdf")});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "went on\n");
    EXPECT_NE(run.err.find("there is no window"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("is not written"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(Path("out.pdf")));
  }
}

}  // namespace
