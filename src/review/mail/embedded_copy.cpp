/*
 * Takes the file embedded in a file specification, writes it to a new temporary folder and opens
 * it in the viewer. The name is read from the dictionary, turned into UTF-8 and cut to its last
 * component before a path is made from it. The bytes are then copied block by block under an error
 * guard, so that a failed copy removes the file and its folder before the error goes on. Once the
 * viewer has been asked to open the copy, its removal is tied to the document's closing.
 */
#include "review/mail/embedded_copy.h"

#include <memory>
#include <type_traits>

#include "core/files/host_file.h"
#include "core/files/host_path.h"
#include "core/files/temp_document_copies.h"
#include "core/files/temp_file_folder.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "review/workflow/utf8_texts.h"

namespace vidadi {

namespace {

constexpr std::int32_t kErrCannotOpenCopy = 0x4003000C;
constexpr std::size_t kBlock = 4096;

const ZilTable& Zil() { return *gHost.zil.table; }

// Answers an empty text when the entry is absent or no string, which lets the caller try the next
// key. The bytes belong to the host's allocator and are freed here after the copy; the length is
// passed on, so zero bytes inside UTF-16 text do not end it.
std::string StringEntry(ZilObj dict, const char* key) {
  const ZilObj value = Zil().DictGet(dict, gHost.core->InternAtom(key));
  if (Zil().ObjectType(value) != kZilString) return {};
  std::size_t length = 0;
  char* bytes = Zil().CopyStringBytes(value, &length);
  std::string out = bytes == nullptr ? std::string() : std::string(bytes, length);
  if (bytes != nullptr) gHost.support->Free(bytes);
  return out;
}

/// UTF-16 with its byte-order mark becomes UTF-8; other bytes stay.
std::string Utf8Name(const std::string& bytes) {
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFE ||
      static_cast<unsigned char>(bytes[1]) != 0xFF)
    return bytes;
  std::string out;
  // Starts behind the two mark bytes and takes two bytes at a time; an odd last byte is dropped.
  // The mark alone gives an empty name, for which EmbeddedCopyName has a default.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    std::uint32_t unit =
        (static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1]);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      const std::uint32_t low = (static_cast<unsigned char>(bytes[i + 2]) << 8) |
                                static_cast<unsigned char>(bytes[i + 3]);
      // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. The extra step of two skips the low half.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    // The value decides the number of UTF-8 bytes, from one to four: 0xE9 takes the second branch
    // and becomes C3 A9.
    if (unit < 0x80) {
      out += static_cast<char>(unit);
    } else if (unit < 0x800) {
      out += static_cast<char>(0xC0 | (unit >> 6));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    } else if (unit < 0x10000) {
      out += static_cast<char>(0xE0 | (unit >> 12));
      out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (unit >> 18));
      out += static_cast<char>(0x80 | ((unit >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return out;
}

struct StreamCloser {
  void operator()(SXStream stream) const { gHost.support->CloseStream(stream); }
};

}  // namespace

std::string EmbeddedCopyName(const std::string& specName) {
  // "a/b/c.pdf" gives "c.pdf"; "a/" leaves an empty last part and gets the default name.
  const std::size_t slash = specName.rfind('/');
  std::string last = slash == std::string::npos ? specName : specName.substr(slash + 1);
  // A name that would climb out of the private folder is no name.
  if (last.empty() || last == "." || last == "..") last = "document.pdf";
  return last;
}

PDDoc OpenEmbeddedCopy(ZilObj fileSpec) {
  std::string name = StringEntry(fileSpec, "UF");
  if (name.empty()) name = StringEntry(fileSpec, "F");
  const CHostText fileName = ReviewText(EmbeddedCopyName(Utf8Name(name)));
  CHostPath path = MakeTempFilePathInNewFolder(fileName.get());
  if (!path.HasPath())
    RaiseHostError(kErrCannotOpenCopy, "no temporary folder for the attached copy");
  const ZilObj stream = Zil().DictGet(Zil().DictGet(fileSpec, gHost.core->InternAtom("EF")),
                                      gHost.core->InternAtom("F"));
  // The folder exists by now, so the missing-stream check sits inside the guard as well: its error
  // must also pass through the removal below.
  const std::int32_t written = CatchHostError([&] {
    if (Zil().ObjectType(stream) != kZilStream)
      RaiseHostError(kErrCannotOpenCopy, "the attached copy holds no file");
    const std::unique_ptr<std::remove_pointer_t<SXStream>, StreamCloser> data(
        Zil().OpenStream(stream, kZilStreamDecoded));
    CHostFile file;
    file.Open(path, kFileModeRead | kFileModeWrite | kFileModeCreate);
    char block[kBlock];
    for (;;) {
      // With an element size of 1 the result is a count of bytes, and a short last block is
      // written as it is: 9000 bytes go as 4096, 4096 and 808.
      const std::size_t got = gHost.support->ReadFile(block, 1, sizeof block, data.get());
      if (got < 1) break;
      if (file.Write(block, got) < got)
        RaiseHostError(kErrCannotOpenCopy, "writing the attached copy to disk failed");
    }
    // Closed inside the guard, so that a failing close counts as a failed copy, and before the
    // viewer opens the file.
    file.Close();
  });
  if (written != 0) {
    RemoveTempFileAndFolder(path.fileSys(), path.TakePath());
    Reraise(written);
  }
  const std::string where = ReviewUtf8(path.ToHostText(PathTextForm::kPath));
  PDDoc copy = nullptr;
  // The error is held until the removal has been arranged; raised at once, it would leave the file
  // on disk.
  const std::int32_t opened =
      CatchHostError([&] { copy = gHost.verdView->OpenDocAtPath(where.c_str()); });
  // The copy and its folder go when the document closes (at once when it
  // did not open).
  RemoveWhenDocumentCloses(copy, where, true);
  Reraise(opened);
  // The viewer can also answer no document without raising an error; the caller still gets an
  // error and not a null document.
  if (copy == nullptr) RaiseHostError(kErrCannotOpenCopy, "the attached copy could not be opened");
  return copy;
}

}  // namespace vidadi
