// The stamp catalogue on the real host: the application's stamp files, the
// user's own stamps made from a page, and the edits that must keep the
// user's files and the catalogue in step.
#include <gtest/gtest.h>
#include <unistd.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "appearance/pageform/page_form_builder.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/af_calculate_cache.h"
#include "features/stamps/stamp_catalog.h"
#include "features/stamps/stamp_observers.h"
#include "host/document/model/model_document.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/fresh_temp_folder.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

/// Every event, in order, as "event:argument".
class EventLog : public CStampsObserver {
 public:
  void OnStampAdded(CStamp* s) override { events.push_back("added:" + s->GetLabel()); }
  void OnStampDeleting(CStamp* s) override { events.push_back("deleting:" + s->GetLabel()); }
  void OnCategoryAdded(const std::string& c) override { events.push_back("category:" + c); }
  void OnCategoryRemoved(const std::string& c) override { events.push_back("removed:" + c); }
  void OnFavoriteRemoved(CStamp* s) override { events.push_back("unfavourite:" + s->GetLabel()); }
  std::vector<std::string> events;
};

std::map<std::string, int> TreeOf(const std::string& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  std::map<std::string, int> entries;
  QPDFObjectHandle tree = pdf.getRoot().getKey("/Names").getKey("/Pages");
  const auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
  for (auto [key, page] : QPDFNameTreeObjectHelper(tree, pdf)) {
    int number = -1;
    for (std::size_t i = 0; i < pages.size(); ++i)
      if (pages[i].getObjectHandle().getObjGen() == page.getObjGen()) number = static_cast<int>(i);
    entries[key] = number;
  }
  return entries;
}

class StampCatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    data_ = verdant::testing::ProcessTempFolder("vidadi-stamps-") /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(data_);
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
    CStamps::ReleaseCatalog();
    source_ = verdant::OpenDocument(samples_.WithPages(1));
  }
  void TearDown() override {
    gHost.pdModel->CloseDoc(source_);
    CStamps::ReleaseCatalog();
    fs::remove_all(data_);
  }
  fs::path UserFolder() const { return data_ / "verdant" / "stamps"; }
  std::vector<fs::path> UserFiles() const {
    std::vector<fs::path> files;
    if (fs::exists(UserFolder()))
      for (const auto& item : fs::directory_iterator(UserFolder())) files.push_back(item.path());
    return files;
  }
  /// A form of the sample's first page in the catalogue's scratch document.
  ZilObj PageForm() {
    const ScopedPDPage page(gHost.pdModel->AcquirePage(source_, 0));
    return BuildAppearanceForPage(gHost.pdModel->ZilDocOfDoc(CStamps::GetCatalog().Scratch()),
                                  page.get(), {.background = true}, nullptr);
  }
  CStamp* Only(const std::string& category) {
    const auto stamps = CStamps::GetCategoryStamps(category);
    return stamps.size() == 1 ? stamps.front() : nullptr;
  }
  CStamp* ByLabel(const std::string& category, const std::string& label) {
    for (CStamp* stamp : CStamps::GetCategoryStamps(category))
      if (stamp->GetLabel() == label) return stamp;
    return nullptr;
  }

  fs::path data_;
  verdant::testing::SamplePdfs samples_;
  PDDoc source_ = nullptr;
};

TEST_F(StampCatalogTest, ApplicationStampsAreReadByCategory) {
  CStamp* approved = CStamps::FindStamp("SBApproved");
  ASSERT_NE(approved, nullptr);
  EXPECT_EQ(approved->GetLabel(), "Approved");
  EXPECT_EQ(approved->GetCategory(), "Business Stamps");
  EXPECT_FALSE(approved->IsUserStamp());
  EXPECT_TRUE(CStamps::IsApplicationCategory("Approval Stamps"));
  CStamp* received = CStamps::FindStamp("#DReceived");
  ASSERT_NE(received, nullptr);
  EXPECT_TRUE(received->IsDynamic());
  // Stamps of one file come page by page.
  const auto business = CStamps::GetCategoryStamps("Business Stamps");
  for (std::size_t i = 1; i < business.size(); ++i)
    EXPECT_LT(business[i - 1]->GetPage(), business[i]->GetPage());
  // With nothing stored, the last used stamp falls back to the approved one.
  EXPECT_EQ(CStamps::GetLastUsedStamp(), approved);
}

// Pages added to and taken from other documents leave the stamp files
// closed: the stamps' pages are read from their files' trees when edited.
TEST_F(StampCatalogTest, PageEditsElsewhereOpenNoStampFile) {
  ASSERT_TRUE(CStamps::NewStamp(PageForm(), "Mine", "My Stamps", false, false));
  CStamps::GetCatalog().ReleaseDocuments();
  const std::size_t open = verdant::OpenModelDocumentCount();
  const FixedRect box{Fixed{}, Fixed::FromInt(100), Fixed::FromInt(100), Fixed{}};
  gHost.pdModel->ReleasePage(gHost.pdModel->NewPage(source_, 0, &box));
  gHost.forms->DeletePage(source_, 0);
  EXPECT_EQ(verdant::OpenModelDocumentCount(), open);
  EXPECT_EQ(Only("My Stamps")->GetPage(), 1);
}

TEST_F(StampCatalogTest, DamagedFilesAreSkipped) {
  const std::size_t warned = RecentWarnings().size();
  fs::create_directories(UserFolder());
  std::ofstream(UserFolder() / "broken.pdf") << "%PDF-1.4\nnot really\n";
  ASSERT_TRUE(CStamps::NewStamp(PageForm(), "Mine", "My Stamps", false, false));
  CStamps::ReleaseCatalog();
  ASSERT_NE(Only("My Stamps"), nullptr);
  EXPECT_NE(CStamps::FindStamp("SBApproved"), nullptr);
  // The file skipped is named in the log, with why.
  const auto all = RecentWarnings();
  const auto named = std::find_if(all.begin() + static_cast<std::ptrdiff_t>(warned), all.end(),
                                  [](const Warning& warning) {
                                    return warning.operation == "open the stamp file" &&
                                           warning.subject.ends_with("/broken.pdf") &&
                                           warning.reason.find("damaged") != std::string::npos;
                                  });
  EXPECT_NE(named, all.end());
}

TEST_F(StampCatalogTest, CustomStampFromAPageMakesItsOwnFile) {
  EventLog log;
  ASSERT_TRUE(CStamps::NewStamp(PageForm(), "Signed", "My Stamps", false, false));
  EXPECT_EQ(log.events, (std::vector<std::string>{"category:My Stamps", "added:Signed"}));
  const auto files = UserFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].stem().string().size(), 22u);
  CStamp* stamp = Only("My Stamps");
  ASSERT_NE(stamp, nullptr);
  EXPECT_EQ(stamp->GetPage(), 1);  // after the cover page
  EXPECT_EQ(CStamps::GetLastUsedStampName(), stamp->GetName());
  EXPECT_EQ(TreeOf(files[0].string()), (std::map<std::string, int>{{stamp->GetKey(), 1}}));

  // A new run reads it back as a user category.
  const std::string name = stamp->GetName();
  CStamps::ReleaseCatalog();
  EXPECT_TRUE(CStamps::GetUserCategories().count("My Stamps"));
  ASSERT_NE(CStamps::FindStamp(name), nullptr);
  EXPECT_TRUE(CStamps::FindStamp(name)->IsUserStamp());
  FixedRect box{};
  EXPECT_TRUE(CStamps::FindStamp(name)->GetBBox(box));
  EXPECT_GT(box.right.ToDouble() - box.left.ToDouble(), 1);
}

// A file loses a stamp's page but keeps the others; only a file without
// stamps goes.
TEST_F(StampCatalogTest, DeletingAStampKeepsTheOthersOfItsFile) {
  ASSERT_TRUE(CStamps::NewStamp(PageForm(), "First", "My Stamps", false, false));
  ASSERT_TRUE(CStamps::NewStamp(PageForm(), "Second", "My Stamps", false, false));
  ASSERT_EQ(UserFiles().size(), 1u);
  CStamps::DeleteStamp(ByLabel("My Stamps", "First"));
  ASSERT_EQ(UserFiles().size(), 1u);
  CStamp* second = Only("My Stamps");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetPage(), 1);
  EXPECT_EQ(TreeOf(UserFiles()[0].string()), (std::map<std::string, int>{{second->GetKey(), 1}}));

  EventLog log;
  CStamps::DeleteStamp(second);
  EXPECT_TRUE(UserFiles().empty());
  EXPECT_FALSE(CStamps::IsKnownCategory("My Stamps"));
  EXPECT_EQ(log.events, (std::vector<std::string>{"unfavourite:Second", "deleting:Second",
                                                  "removed:My Stamps"}));
}

// Every change gives a new name: the stamp is found under it, stays a
// favourite and stays the last used one, also when only the label changed.
TEST_F(StampCatalogTest, EditsRegisterTheNewNameAndKeepFavourites) {
  ASSERT_TRUE(CStamps::NewStamp(PageForm(), "Draft", "My Stamps", false, false));
  CStamp* stamp = Only("My Stamps");
  CStamps::SetFavorite(stamp, true);
  struct Edit {
    const char* label;
    const char* category;
  };
  for (const Edit& edit :
       {Edit{"Draft", "My Stamps"}, Edit{"Final", "My Stamps"}, Edit{"Final", "Other Stamps"}}) {
    SCOPED_TRACE(std::string(edit.label) + " in " + edit.category);
    const std::string oldName = stamp->GetName();
    ASSERT_TRUE(
        CStamps::ModifyStamp(stamp, edit.label, edit.category, gHost.zil->NewNull(), false));
    EXPECT_NE(stamp->GetName(), oldName);
    EXPECT_EQ(CStamps::FindStamp(oldName), nullptr);
    EXPECT_EQ(CStamps::FindStamp(stamp->GetName()), stamp);
    EXPECT_EQ(Only(edit.category), stamp);
    EXPECT_EQ(stamp->GetLabel(), edit.label);
    EXPECT_TRUE(CStamps::IsFavorite(stamp));
    EXPECT_EQ(CStamps::GetFavoriteNames(), std::vector<std::string>{stamp->GetName()});
    EXPECT_EQ(CStamps::GetLastUsedStampName(), stamp->GetName());
    EXPECT_EQ(TreeOf(stamp->GetFile())[stamp->GetKey()], stamp->GetPage());
  }
  // The move left the first category's file without stamps, and the new
  // file holds the stamp; a new run agrees.
  const std::string name = stamp->GetName();
  CStamps::ReleaseCatalog();
  ASSERT_NE(CStamps::FindStamp(name), nullptr);
  EXPECT_EQ(CStamps::FindStamp(name)->GetCategory(), "Other Stamps");
  EXPECT_TRUE(CStamps::IsCategoryEmpty("My Stamps"));
}

TEST_F(StampCatalogTest, DeletingACategoryLetsGoOfFavouritesAndReportsEveryFile) {
  ASSERT_TRUE(CStamps::NewStamp(PageForm(), "One", "My Stamps", false, false));
  CStamp* one = Only("My Stamps");
  CStamps::SetFavorite(one, true);
  // A second file of the category, read before the first (names sort
  // "+" first), as another user's copy would be.
  const fs::path first = UserFiles().at(0);
  const fs::path copy = UserFolder() / "+copy.pdf";
  fs::copy_file(first, copy);
  CStamps::ReleaseCatalog();
  ASSERT_TRUE(CStamps::HasSeveralFiles("My Stamps"));
  CStamps::SetLastUsedStamp(Only("My Stamps"));
  // One of the files cannot be removed any more: it has gone already.
  fs::remove(copy);
  EventLog log;
  EXPECT_FALSE(CStamps::DeleteCategory("My Stamps"));
  EXPECT_FALSE(CStamps::IsKnownCategory("My Stamps"));
  EXPECT_TRUE(CStamps::GetFavoriteNames().empty());
  EXPECT_EQ(CStamps::GetLastUsedStampName(), kFallbackStampName);
  EXPECT_FALSE(fs::exists(first));
  EXPECT_EQ(log.events.front(), "removed:My Stamps");
}

TEST_F(StampCatalogTest, CompressingACategoryMarksOnlyWhatItCompressed) {
  ASSERT_TRUE(CStamps::NewStamp(PageForm(), "Plain", "My Stamps", false, false));
  const fs::path file = UserFiles().at(0);
  EXPECT_FALSE(CStamps::IsCategoryCompressed("My Stamps"));
  ASSERT_TRUE(CStamps::CompressCategory("My Stamps"));
  EXPECT_TRUE(CStamps::IsCategoryCompressed("My Stamps"));
  CStamps::ReleaseCatalog();
  EXPECT_TRUE(CStamps::IsCategoryCompressed("My Stamps"));

  // A file with a stream whose data cannot be decoded: nothing is marked
  // and the file stays as it was.
  ASSERT_TRUE(CStamps::NewStamp(PageForm(), "Broken", "Bad Stamps", false, false));
  fs::path bad;
  for (const fs::path& path : UserFiles())
    if (path != file) bad = path;
  {
    QPDF pdf;
    pdf.processFile(bad.c_str());
    QPDFObjectHandle junk = pdf.newStream(std::string("this is no hex"));
    junk.replaceDict(QPDFObjectHandle::parse("<< /Filter /ASCIIHexDecode >>"));
    pdf.getTrailer().getKey("/Info").replaceKey("/Junk", junk);
    const std::string written = bad.string() + ".new";  // the writer keeps the name until it writes
    QPDFWriter writer(pdf, written.c_str());
    writer.setCompressStreams(false);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.write();
  }
  fs::rename(bad.string() + ".new", bad);
  CStamps::ReleaseCatalog();
  std::ostringstream before;
  before << std::ifstream(bad, std::ios::binary).rdbuf();
  EXPECT_FALSE(CStamps::CompressCategory("Bad Stamps"));
  EXPECT_FALSE(CStamps::IsCategoryCompressed("Bad Stamps"));
  std::ostringstream after;
  after << std::ifstream(bad, std::ios::binary).rdbuf();
  EXPECT_EQ(before.str(), after.str());
}

// The fields of a dynamic stamp's file are calculated once for pictures,
// and again once they may show something else: the identity changed, or
// the file was closed (and its fields read back as stored).
TEST_F(StampCatalogTest, PicturesOfADynamicStampAreCalculatedAgainWhenTheIdentityChanges) {
  CStamp* received = CStamps::FindStamp("#DReceived");
  ASSERT_NE(received, nullptr);
  AFCalculateCache& calculated = AFCalculateCache::Instance();
  received->BuildAppearance(nullptr, 0, nullptr, StampUse::kPicture);
  const PDDoc file = CStamps::GetCatalog().cache.doc();
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(calculated.Contains(file));
  gHost.verdViewUI->CommitPrefSection("Identity");
  EXPECT_FALSE(calculated.Contains(file)) << "a new identity is shown by the next picture";
  received->BuildAppearance(nullptr, 0, nullptr, StampUse::kPicture);
  EXPECT_TRUE(calculated.Contains(file));
  gHost.verdViewUI->CommitPrefSection("Vidadi");
  EXPECT_TRUE(calculated.Contains(file)) << "other preferences change nothing shown";
  CStamps::GetCatalog().ReleaseDocuments();
  EXPECT_FALSE(calculated.Contains(file));
}

}  // namespace
}  // namespace vidadi
