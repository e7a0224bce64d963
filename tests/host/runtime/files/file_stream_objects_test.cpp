// PDF stream objects made from open files (CoreTool "files and streams"),
// read back through the PDF library's own decoders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/served_path.h"
#include "host/tables/served_tables.h"
#include "tests/host/runtime/files/file_test_folder.h"

namespace verdant {
namespace {

const VerdSupportTable& Support() { return VerdSupportServed().table; }
const ZilTable& Zil() { return ZilServed().table; }
const CoreToolTable& Tool() { return CoreToolServed().table; }

std::int32_t RaisedCode(const auto& body) {
  try {
    body();
  } catch (const HostError& error) {
    EXPECT_FALSE(error.detail().empty());
    return error.code();
  }
  return 0;
}

class FileStreamObjects : public ::testing::Test {
 protected:
  void SetUp() override { doc_ = Zil().NewDoc(0); }
  void TearDown() override {
    for (SXFile file : files_) Support().CloseFile(file);
    Zil().CloseDoc(doc_);
  }

  SXFile Open(const std::string& bytes) {
    const std::string name = folder_.Write("f" + std::to_string(files_.size()), bytes);
    SXPath path = Support().MakePath(nullptr, InternAtom("DIPath"), name.c_str(), nullptr);
    SXFile file = nullptr;
    EXPECT_EQ(Support().OpenFile(nullptr, path, kFileModeRead, &file), 0);
    Support().ReleasePath(nullptr, path);
    files_.push_back(file);
    return file;
  }

  ZilObj Make(SXFile file, const std::vector<const char*>& filterNames) {
    std::vector<SXAtom> filters;
    for (const char* name : filterNames) filters.push_back(InternAtom(name));
    return Tool().NewStreamFromFile(doc_, file, filters.data(),
                                    static_cast<std::int32_t>(filters.size()));
  }

  std::string Read(ZilObj stream, ZilStreamMode mode) {
    SXStream data = Zil().OpenStream(stream, mode);
    std::string bytes;
    char block[256];
    for (std::size_t got; (got = Support().ReadFile(block, 1, sizeof block, data)) != 0;)
      bytes.append(block, got);
    Support().CloseStream(data);
    return bytes;
  }

  std::int64_t Entry(ZilObj stream, const char* key) {
    const ZilObj value = Zil().DictGet(stream, InternAtom(key));
    return Zil().ObjectType(value) == kZilInteger ? Zil().IntegerValue(value) : -1;
  }

  testing::TestFolder folder_;
  ZilDoc doc_ = nullptr;
  std::vector<SXFile> files_;
};

TEST_F(FileStreamObjects, EncodeForTheirFiltersAndDecodeBack) {
  std::string binary;
  for (int i = 0; i < 3000; ++i) binary += static_cast<char>((i * 37) % 256);
  binary += std::string(8, '\0');
  const std::vector<std::vector<const char*>> filterLists = {
      {}, {"ASCII85Decode"}, {"ASCIIHexDecode"}, {"FlateDecode"}, {"ASCII85Decode", "FlateDecode"}};
  for (const std::string& bytes : {std::string(), std::string("abc"), binary}) {
    for (const auto& filters : filterLists) {
      const ZilObj stream = Make(Open(bytes), filters);
      EXPECT_EQ(Zil().ObjectType(stream), kZilStream);
      EXPECT_TRUE(Zil().IsIndirect(stream));
      EXPECT_EQ(Read(stream, kZilStreamGeneral), bytes)
          << bytes.size() << " bytes, " << filters.size() << " filters";
    }
  }
  // The stored form is the standard one.
  EXPECT_EQ(Read(Make(Open("abc"), {"ASCII85Decode"}), kZilStreamRaw), "@:E^~>");
  EXPECT_EQ(Read(Make(Open(std::string(4, '\0') + "abcd"), {"ASCII85Decode"}), kZilStreamRaw),
            "z@:E_W~>");
  EXPECT_EQ(Read(Make(Open("\x01\xAB"), {"ASCIIHexDecode"}), kZilStreamRaw), "01AB>");
}

TEST_F(FileStreamObjects, StartAtTheFilePositionAndCompleteTheirLengths) {
  SXFile file = Open("skip:kept");
  Support().SetFilePos(file, 5);
  const ZilObj stream = Make(file, {"ASCII85Decode"});
  EXPECT_EQ(Read(stream, kZilStreamGeneral), "kept");
  EXPECT_EQ(Tool().CompleteStream(stream).word1, stream.word1);
  EXPECT_EQ(Entry(stream, "Length"), static_cast<std::int64_t>(Read(stream, kZilStreamRaw).size()));
  EXPECT_EQ(Entry(stream, "DL"), 4);
  const ZilObj filters = Zil().DictGet(stream, InternAtom("Filter"));
  EXPECT_EQ(Zil().NameValue(filters), InternAtom("ASCII85Decode"));
}

TEST_F(FileStreamObjects, RefuseWhatTheyCannotEncodeOrComplete) {
  SXFile file = Open("x");
  EXPECT_EQ(RaisedCode([&] { Make(file, {"DCTDecode"}); }), kErrBadParameter);
  EXPECT_EQ(RaisedCode([&] { Tool().NewStreamFromFile(doc_, file, nullptr, -1); }),
            kErrBadParameter);
  EXPECT_EQ(RaisedCode([&] { Tool().NewStreamFromFile(doc_, nullptr, nullptr, 0); }),
            kErrBadParameter);
  EXPECT_EQ(RaisedCode([&] { Tool().CompleteStream(Zil().NewDict(doc_, true, 0)); }),
            kErrBadParameter);
}

}  // namespace
}  // namespace verdant
