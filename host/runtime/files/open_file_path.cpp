/*
 * Answers where an open file came from: its path, its URL and its file system. URLOfFile asks the
 * device when the file has one and otherwise builds a file URL from the disk path.
 */
#include "host/runtime/files/open_file_path.h"

#include <cctype>
#include <cstring>
#include <filesystem>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/files/file_device.h"
#include "host/runtime/files/served_file.h"
#include "host/runtime/files/served_path.h"

namespace verdant {

SXPath OpenFilePath(SXFile file) { return NewPath(NormalPath(FileOf(file).path)); }

std::string FileURLOfPath(const std::string& absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  // Unsigned bytes keep the table index within 0 to 15: a space (0x20) becomes %20, and the byte
  // 0xC3 becomes %C3.
  for (const unsigned char c : absolutePath) {
    if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

char* URLOfFile(SXFile file) {
  return GuardHostOp("VerdSupport.URLOfFile", [&] {
    const SXFileRec& record = FileOf(file);
    std::string url;
    if (record.device != nullptr) {
      url = record.device->Url();
      if (url.empty())
        RaiseError(kErrBadParameter, "VerdSupport.URLOfFile: " + record.path + " has no URL");
    } else {
      // A relative path is completed from the current directory at the time of the call; "." and
      // ".." are folded by text alone, without following links.
      url = FileURLOfPath(std::filesystem::absolute(record.path).lexically_normal().string());
    }
    // The extra byte holds the ending 0.
    auto* text = static_cast<char*>(AllocateBlock(url.size() + 1));
    std::memcpy(text, url.c_str(), url.size() + 1);
    return text;
  });
}

SXFileSys FileSystemOfFile(SXFile file) {
  return GuardHostOp("VerdSupport.FileSystemOfFile", [&] {
    const SXFileRec& record = FileOf(file);
    return record.fileSys != nullptr ? record.fileSys : DefaultFileSystem();
  });
}

}  // namespace verdant
