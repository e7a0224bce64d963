// Low-level documents saved under a header line of their own and opened
// only when their first line starts with the expected prefix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/document/objects/zil_ops.h"
#include "host/document/serialize/low_level_file.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/served_file.h"
#include "host/runtime/files/served_path.h"
#include "host/runtime/files/temp_files.h"
#include "host/runtime/prefs/pref_ops.h"

namespace verdant {
namespace {

// Runs body and answers the detail text of the HostError it raised, after checking its code. When
// nothing is raised, ADD_FAILURE marks the test as failed without stopping it, and the empty text
// then fails the callers' searches as well. An exception of another type passes through to the
// test framework.
template <typename Body>
std::string ErrorOf(Body&& body, std::int32_t expectedCode) {
  try {
    body();
  } catch (const HostError& error) {
    EXPECT_EQ(error.code(), expectedCode);
    return error.detail();
  }
  ADD_FAILURE() << "no host error raised";
  return {};
}

// Gives each test a temporary path of its own. The destructor removes the file before it releases
// the path, because PathOf still needs the path to name the file.
class LowLevelFile : public ::testing::Test {
 protected:
  LowLevelFile() : path_(TempPath(nullptr, nullptr)) {}
  ~LowLevelFile() override {
    std::remove(PathOf(path_).c_str());
    ReleasePath(nullptr, path_);
  }

  // Writes doc under header through a freshly opened file. The save is expected to throw in some
  // tests, so the file is closed on that way out too and the error is passed on for ErrorOf to
  // catch. A failed ASSERT_EQ returns from this helper only, not from the test that called it.
  void Save(ZilDoc doc, const char* header, std::uint16_t mode = kFileModeWrite) {
    SXFile file = nullptr;
    ASSERT_EQ(OpenFileAt(PathOf(path_), mode, &file), 0);
    const ZilSaveParams params{.size = sizeof(ZilSaveParams), .header = header, .reserved = {}};
    try {
      low_level_file::SaveZilDocToFile(doc, file, kZilSaveFull, &params);
    } catch (...) {
      CloseFile(file);
      throw;
    }
    CloseFile(file);
  }
  // Opens the saved file read-only if its first line starts with prefix. The caller closes the
  // document it gets; a refusal arrives as a HostError.
  ZilDoc Open(const char* prefix) {
    const ZilOpenParams params{.size = sizeof(ZilOpenParams),
                               .flags = kZilOpenReadOnly,
                               .fileSys = nullptr,
                               .path = path_,
                               .headerPrefix = prefix};
    return low_level_file::OpenFDF(&params);
  }
  std::string Bytes() const {
    std::ifstream in(PathOf(path_), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }

  SXPath path_;
};

TEST_F(LowLevelFile, SavesUnderItsHeaderAndOpensBack) {
  const ZilDoc doc = zil::NewDoc(0);
  zil::DictPut(low_level_file::DocRoot(doc), InternAtom("Note"), zil::NewInteger(doc, false, 42));
  // Headers of other lengths keep the cross-reference offsets right.
  for (const char* header : {"%QRV-1.0", "%FDF-1.2", "%ABCD-2.10"}) {
    SCOPED_TRACE(header);
    Save(doc, header);
    // A reverse search limited to position 0 can only match at the very start, so this proves that
    // the header and its line break are the first bytes of the file.
    EXPECT_EQ(Bytes().rfind(std::string(header) + "\n", 0), 0u);
    // Five characters make "%QRV-" of "%QRV-1.0" but "%ABCD" of "%ABCD-2.10", so a prefix is also
    // accepted when it stops before the hyphen.
    const std::string prefix = std::string(header).substr(0, 5);
    const ZilDoc opened = Open(prefix.c_str());
    EXPECT_EQ(zil::IntegerValue(zil::DictGet(low_level_file::DocRoot(opened), InternAtom("Note"))),
              42);
    zil::CloseDoc(opened);
  }
  zil::CloseDoc(doc);
}

TEST_F(LowLevelFile, RefusesWrongHeadersAndFiles) {
  const ZilDoc doc = zil::NewDoc(0);
  Save(doc, "%FDF-1.2");
  const std::string detail = ErrorOf([&] { Open("%QRV-"); }, kErrBadParameter);
  EXPECT_NE(detail.find(PathOf(path_)), std::string::npos) << detail;
  EXPECT_NE(detail.find("%QRV-"), std::string::npos) << detail;

  // Each header breaks the form of "%QRV-1.0" in its own way: no hyphen and version, no leading
  // percent sign, a space in place of the hyphen.
  for (const char* header : {"%QRV", "QRV-1.0x", "%QRV 1.0"}) {
    SCOPED_TRACE(header);
    EXPECT_NE(ErrorOf([&] { Save(doc, header); }, kErrBadParameter).find("header"),
              std::string::npos);
  }
  // A file opened for reading cannot take the save.
  EXPECT_NE(ErrorOf([&] { Save(doc, "%QRV-1.0", kFileModeRead); }, FileErrorCode(kFileErrDenied))
                .find(PathOf(path_)),
            std::string::npos);
  zil::CloseDoc(doc);
}

TEST_F(LowLevelFile, AnFdfFileLargerThanItsLimitIsRefusedNamingTheLimit) {
  const ZilDoc doc = zil::NewDoc(0);
  Save(doc, "%FDF-1.2");
  zil::CloseDoc(doc);
  // The same file grown past the limit with trailing space: nothing else about it is wrong.
  std::filesystem::resize_file(PathOf(path_), (std::uintmax_t{128} << 20) + 1);
  const std::string detail = ErrorOf([&] { Open("%FDF-"); }, kErrBadParameter);
  EXPECT_NE(detail.find(PathOf(path_)), std::string::npos) << detail;
  EXPECT_NE(detail.find("larger than the 128 MiB"), std::string::npos) << detail;
  EXPECT_NE(detail.find("\"FDFLimitMB\""), std::string::npos) << detail;
}

// The preference moves the limit either way; a limit of nothing keeps the default.
TEST_F(LowLevelFile, ThePreferenceSetsHowLargeAnFdfFileMayBe) {
  constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
  // The cases sit on the edge of the limit. With a limit of 1, a file of 1048576 bytes opens and
  // one of 1048577 is refused. With 0 the default of 128 applies, so 1048577 bytes open, and 129
  // lets in a file one byte over that default.
  struct Case {
    std::int32_t limitMB;
    std::uintmax_t size;
    const char* refusal;  // null: it opens
  } const cases[] = {
      {1, kMiB + 1, "larger than the 1 MiB"},
      {1, kMiB, nullptr},
      {0, kMiB + 1, nullptr},
      {129, (128 * kMiB) + 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.limitMB << " MiB, a file of " << c.size);
    const ZilDoc doc = zil::NewDoc(0);
    Save(doc, "%FDF-1.2");
    zil::CloseDoc(doc);
    std::filesystem::resize_file(PathOf(path_), c.size);
    prefs::SetPrefInt("Comments", "FDFLimitMB", c.limitMB);
    if (c.refusal == nullptr) {
      // A refusal here would escape as a HostError and fail the test, so opening and closing is
      // the whole check.
      zil::CloseDoc(Open("%FDF-"));
    } else {
      const std::string detail = ErrorOf([&] { Open("%FDF-"); }, kErrBadParameter);
      EXPECT_NE(detail.find(c.refusal), std::string::npos) << detail;
    }
  }
  // The preference is not part of the fixture, so it is taken away here; otherwise the last case's
  // 129 would still apply to tests that run later in the same process.
  prefs::RemovePref("Comments", "FDFLimitMB");
}

}  // namespace
}  // namespace verdant
