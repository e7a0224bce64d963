// Host streams over memory and files, as the VerdSupport table serves them.
#include <gtest/gtest.h>

#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/host_stream.h"
#include "host/runtime/files/memory_stream.h"
#include "host/runtime/files/served_file.h"
#include "host/tables/served_tables.h"
#include "tests/host/runtime/files/file_test_folder.h"
#include "verd_support_table.h"

namespace verdant {
namespace {

// Reads and writes through streams opened over a block of memory or over an open file, using calls
// that count whole items. ReadAll drains a stream and RaisedCode turns a thrown HostError into its
// number. Streams and files have separate lifetimes, so each has to be closed, and the open counts
// checked at the end of two tests show up a handle left behind.
const VerdSupportTable& Support() { return VerdSupportServed().table; }

std::string ReadAll(SXStream stream) {
  std::string out;
  // Small on purpose, so that a text needs several reads: "abcdefgh" arrives as 3, 3 and 2 bytes,
  // and the following 0 ends the loop.
  char block[3];
  while (const std::size_t got = Support().ReadFile(block, 1, sizeof block, stream))
    out.append(block, got);
  return out;
}

template <typename Body>
std::int32_t RaisedCode(Body&& body) {
  try {
    body();
  } catch (const HostError& error) {
    EXPECT_FALSE(error.detail().empty());
    return error.code();
  }
  return 0;
}

TEST(MemoryStream, ReadsWritesAndSeeksOverACopy) {
  std::string bytes = "abcdefgh";
  SXStream stream = Support().OpenMemoryStream(bytes.data(), bytes.size());
  bytes[0] = 'X';  // the stream holds its own copy
  EXPECT_EQ(ReadAll(stream), "abcdefgh");
  // Writing at position 2 replaces "cd" in place; the length stays 8.
  StreamOf(stream).Seek(2);
  EXPECT_EQ(Support().WriteFile("ZZ", 1, 2, stream), 2u);
  StreamOf(stream).Seek(0);
  EXPECT_EQ(ReadAll(stream), "abZZefgh");
  Support().CloseStream(stream);
  EXPECT_EQ(OpenStreamCount(), 0u);
}

TEST(MemoryStream, ReadsWholeItemsAndLeavesAPartialOne) {
  SXStream stream = Support().OpenMemoryStream("0123456789", 10);
  char items[16] = {};
  // Ten bytes hold two whole items of 4, so the position stops at 8 and the last two bytes are
  // left for the next read.
  EXPECT_EQ(Support().ReadFile(items, 4, 4, stream), 2u);
  EXPECT_EQ(StreamOf(stream).Position(), 8);
  EXPECT_EQ(Support().ReadFile(items, 1, 4, stream), 2u);
  EXPECT_EQ(Support().ReadFile(items, 1, 4, stream), 0u);
  Support().CloseStream(stream);
}

TEST(HostStream, RefusesHandlesThatAreNotOpenAndOversizedTransfers) {
  SXStream stream = Support().OpenMemoryStream(nullptr, 0);
  char byte = 0;
  // Two items of SIZE_MAX bytes cannot be counted in a size_t, so the request is refused as a bad
  // parameter.
  EXPECT_EQ(RaisedCode([&] { Support().ReadFile(&byte, SIZE_MAX, 2, stream); }), kErrBadParameter);
  Support().CloseStream(stream);
  EXPECT_EQ(RaisedCode([&] { Support().ReadFile(&byte, 1, 1, stream); }), kErrBadParameter);
  EXPECT_EQ(RaisedCode([&] { Support().CloseStream(stream); }), kErrBadParameter);
  // Closing a null stream does nothing, unlike closing a stream a second time.
  Support().CloseStream(nullptr);
}

TEST(FileStream, ReadsAndWritesAnOpenFile) {
  const testing::TestFolder folder;
  const std::string path = folder.Write("data.bin", "hello");
  SXFile file = nullptr;
  ASSERT_EQ(OpenFileAt(path, kFileModeWrite, &file), kFileErrNone);
  SXStream reader = Support().FileReadStream(file);
  EXPECT_EQ(ReadAll(reader), "hello");
  EXPECT_EQ(RaisedCode([&] { Support().WriteFile("x", 1, 1, reader); }), kErrBadParameter);
  SXStream writer = Support().FileWriteStream(file);
  // Reading left the file's position at 5 and the writer continues from there: 5 + 6 = 11 bytes.
  EXPECT_EQ(Support().WriteFile(" world", 1, 6, writer), 6u);
  EXPECT_EQ(Support().GetFileEOF(file), 11);
  Support().CloseStream(reader);
  Support().CloseStream(writer);

  // A stream over a file that was closed under it is refused, not followed.
  SXStream orphan = Support().FileReadStream(file);
  Support().CloseFile(file);
  EXPECT_EQ(RaisedCode([&] { ReadAll(orphan); }), kErrBadParameter);
  // The stream outlives its file and still has to be closed.
  Support().CloseStream(orphan);

  ASSERT_EQ(OpenFileAt(path, kFileModeRead, &file), kFileErrNone);
  // A writer over a file opened for reading is refused when it is made, not at its first write.
  EXPECT_EQ(RaisedCode([&] { Support().FileWriteStream(file); }), FileErrorCode(kFileErrDenied));
  Support().CloseFile(file);
  EXPECT_EQ(OpenFileCount(), 0u);
}

}  // namespace
}  // namespace verdant
