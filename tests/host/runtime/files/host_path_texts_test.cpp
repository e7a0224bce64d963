// Paths made from host texts and written into them.
#include <gtest/gtest.h>

#include <string>

#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/served_path.h"
#include "host/tables/served_tables.h"

namespace verdant {
namespace {

const VerdSupportTable& Support() { return VerdSupportServed().table; }
const SXExtraTable& Texts() { return SXExtraServed().table; }
SXFileSys Posix() { return Support().DefaultFileSystem(); }

// A host text from UTF-8, destroyed when the test step ends.
struct Text {
  SXText handle;
  explicit Text(const char* utf8 = "") : handle(Texts().TextFromUnicode(utf8, 2)) {}
  Text(const char16_t* units, std::size_t count)
      : handle(Texts().TextFromSizedUnicode(units, count * 2, 1)) {}
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  ~Text() { Texts().DestroyText(handle); }
  std::string utf8() const {
    char* bytes = static_cast<char*>(Texts().TextBytes(handle, 2, nullptr));
    std::string copy(bytes);
    Support().Free(bytes);
    return copy;
  }
};

struct Path {
  SXPath handle;
  explicit Path(SXPath path) : handle(path) {}
  Path(const Path&) = delete;
  Path& operator=(const Path&) = delete;
  ~Path() { Support().ReleasePath(Posix(), handle); }
};

SXPath FromText(const Text& text) {
  return Support().MakePath(Posix(), InternAtom("DIPathWithSXText"), text.handle, nullptr);
}
SXPath ChildFromText(SXPath folder, const Text& name) {
  return Support().MakePath(Posix(), InternAtom("FolderPathNameWithSXText"), folder, name.handle);
}

std::int32_t RaisedCode(const auto& body) {
  try {
    body();
  } catch (const HostError& error) {
    EXPECT_FALSE(error.detail().empty());
    return error.code();
  }
  return 0;
}

TEST(HostPathTexts, MakePathsFromTextsAndWriteThemBack) {
  const Text folderText("/tmp/Übersicht/./a/..");
  const Path folder(FromText(folderText));
  EXPECT_EQ(PathOf(folder.handle), "/tmp/Übersicht");
  const Text name("Prüfung.fdf");
  const Path child(ChildFromText(folder.handle, name));
  EXPECT_EQ(PathOf(child.handle), "/tmp/Übersicht/Prüfung.fdf");

  const Text out;
  EXPECT_EQ(Support().PathToText(Posix(), child.handle, out.handle), 0);
  EXPECT_EQ(out.utf8(), "/tmp/Übersicht/Prüfung.fdf");
  EXPECT_EQ(Support().PathNameText(Posix(), child.handle, out.handle), 0);
  EXPECT_EQ(out.utf8(), "Prüfung.fdf");
  EXPECT_EQ(Support().PathToDIPathText(Posix(), child.handle, folder.handle, out.handle), 0);
  EXPECT_EQ(out.utf8(), "Prüfung.fdf");
  EXPECT_EQ(Support().PathToDIPathText(Posix(), child.handle, nullptr, out.handle), 0);
  EXPECT_EQ(out.utf8(), "/tmp/Übersicht/Prüfung.fdf");
}

TEST(HostPathTexts, RefuseTextsThatNameNoPath) {
  const Path folder(Support().MakePath(Posix(), InternAtom("DIPath"), "/tmp", nullptr));
  const char16_t withZero[] = {u'a', u'\0', u'b'};
  const char16_t loneSurrogate[] = {u'a', char16_t(0xD800)};
  const Text empty;
  const Text zero(withZero, 3);
  const Text surrogate(loneSurrogate, 2);
  const Text slash("a/b");
  const Text dots("..");
  for (const Text* bad : {&empty, &zero, &surrogate}) {
    EXPECT_EQ(RaisedCode([&] { FromText(*bad); }), kErrBadParameter);
    EXPECT_EQ(RaisedCode([&] { ChildFromText(folder.handle, *bad); }), kErrBadParameter);
  }
  for (const Text* bad : {&slash, &dots})
    EXPECT_EQ(RaisedCode([&] { ChildFromText(folder.handle, *bad); }), kErrBadParameter);
  EXPECT_EQ(RaisedCode([&] {
              Support().MakePath(Posix(), InternAtom("DIPathWithSXText"), nullptr, nullptr);
            }),
            kErrBadParameter);
  EXPECT_EQ(RaisedCode([&] { Support().PathToText(Posix(), folder.handle, nullptr); }),
            kErrBadParameter);
}

TEST(HostPathTexts, BytesThatAreNoUTF8GiveNoTextButADisplayName) {
  const Path odd(Support().MakePath(Posix(), InternAtom("DIPath"), "/tmp/caf\xE9.pdf", nullptr));
  const Text out("kept?");
  EXPECT_EQ(Support().PathToText(Posix(), odd.handle, out.handle), kFileErrBadPath);
  EXPECT_EQ(out.utf8(), "");
  EXPECT_EQ(Support().PathNameText(Posix(), odd.handle, out.handle), kFileErrBadPath);

  const VerdViewTable& view = VerdViewServed().table;
  char* bytes = nullptr;
  EXPECT_EQ(view.FileDisplayName(Posix(), odd.handle, out.handle, &bytes), 0);
  EXPECT_EQ(out.utf8(), "caf\uFFFD.pdf");
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(bytes), "caf\uFFFD.pdf");
  Support().Free(bytes);

  const Path root(Support().MakePath(Posix(), InternAtom("DIPath"), "/", nullptr));
  EXPECT_EQ(view.FileDisplayName(Posix(), root.handle, out.handle, nullptr), 0);
  EXPECT_EQ(out.utf8(), "/");
  EXPECT_EQ(Support().PathNameText(Posix(), root.handle, out.handle), 0);
  EXPECT_EQ(out.utf8(), "");
}

}  // namespace
}  // namespace verdant
