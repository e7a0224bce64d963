/*
 * Converts between UTF-8 paths and UTF-16 texts and refuses what would not survive the trip.
 * PathTextOf brings a caller's text in; the PathToText family writes out what a driver says about
 * a path, or the disk path itself when the file system has no driver. These writers go through
 * WriteExact, which demands an exact conversion, while FileDisplayName accepts a lossy one.
 */
#include "host/runtime/files/path_texts.h"

#include <cstring>
#include <filesystem>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/files/file_device.h"
#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/served_path.h"
#include "host/runtime/text/host_text_record.h"
#include "host/runtime/text/script_codec.h"
#include "verd_files.h"

namespace verdant {
namespace {

namespace fs = std::filesystem;

// The text of UTF-8 bytes when they convert both ways unchanged.
bool ExactText(const std::string& bytes, std::u16string& units) {
  units = FromUTF8(bytes);
  // Bytes that are no UTF-8 come in as U+FFFD and go back out as other bytes, so a lone 0xFF fails
  // the comparison. `units` is filled even then, so callers must look at the answer first.
  return ToUTF8(units) == bytes;
}

SXTextRec& OutText(SXText out, const char* operation) {
  if (out == nullptr) RaiseBadArgument(std::string(operation) + ": no text to write into");
  return TextOf(out, operation);
}

// Writes bytes into the caller's text; bytes that are no UTF-8 leave the
// text empty and answer kFileErrBadPath.
std::int32_t WriteExact(const std::string& bytes, SXText out, const char* operation) {
  // Fetched first, so a missing text raises whatever the bytes are.
  SXTextRec& text = OutText(out, operation);
  std::u16string units;
  if (!ExactText(bytes, units)) {
    // Emptied so that the caller does not take an earlier value for the result.
    text.SetUnits({});
    return kFileErrBadPath;
  }
  text.SetUnits(std::move(units));
  return kFileErrNone;
}

// Empty for "/" and for a path that ends in a slash.
std::string NameOf(const std::string& posix) { return fs::path(posix).filename().string(); }

}  // namespace

std::string PathTextOf(SXText text, std::string_view what) {
  if (text == nullptr) RaiseBadArgument(std::string(what) + ": no text given");
  const std::u16string& units = text->units;
  if (units.empty()) RaiseBadArgument(std::string(what) + ": the text is empty");
  // C calls end a path at its first 0, so the rest of the name would be lost without notice.
  if (units.find(u'\0') != std::u16string::npos)
    RaiseBadArgument(std::string(what) + ": the text holds a 0 character");
  std::string bytes = ToUTF8(units);
  // UTF-8 has no form for half a surrogate pair, so such a text comes back changed.
  if (FromUTF8(bytes) != units)
    RaiseBadArgument(std::string(what) + ": the text holds an unpaired surrogate (\"" + bytes +
                     "\")");
  return bytes;
}

std::int32_t PathToText(SXFileSys fileSys, SXPath path, SXText out) {
  return GuardHostOp("VerdSupport.PathToText", [&] {
    if (FileSystemDriver* driver = DriverOf(fileSys))
      return WriteExact(driver->PathText(DevicePathOf(path), nullptr), out, "PathToText");
    CheckFileSystem(fileSys);
    return WriteExact(PathOf(path), out, "PathToText");
  });
}

std::int32_t PathToDIPathText(SXFileSys fileSys, SXPath path, SXPath relativeTo, SXText out) {
  return GuardHostOp("VerdSupport.PathToDIPathText", [&] {
    if (FileSystemDriver* driver = DriverOf(fileSys))
      return WriteExact(
          driver->PathText(DevicePathOf(path),
                           relativeTo == nullptr ? nullptr : &DevicePathOf(relativeTo)),
          out, "PathToDIPathText");
    CheckFileSystem(fileSys);
    return WriteExact(DIPathText(path, relativeTo), out, "PathToDIPathText");
  });
}

std::int32_t PathNameText(SXFileSys fileSys, SXPath path, SXText out) {
  return GuardHostOp("VerdSupport.PathNameText", [&] {
    if (FileSystemDriver* driver = DriverOf(fileSys))
      return WriteExact(driver->ItemName(DevicePathOf(path)), out, "PathNameText");
    CheckFileSystem(fileSys);
    return WriteExact(NameOf(PathOf(path)), out, "PathNameText");
  });
}

std::int32_t FileDisplayName(SXFileSys fileSys, SXPath path, SXText outText, char** outBytes) {
  return GuardHostOp("VerdView.FileDisplayName", [&] {
    CheckFileSystem(fileSys);
    // Cleared before the path is looked at, so a later failure leaves null and not a stale
    // pointer.
    if (outBytes != nullptr) *outBytes = nullptr;
    const std::string& posix = PathOf(path);
    // The root has no file name, so it is shown as "/" itself.
    const std::string name = posix == "/" ? posix : NameOf(posix);
    // Shown, not used to reach the file: bytes that are no UTF-8 show as U+FFFD.
    const std::u16string shown = FromUTF8(name);
    if (outText != nullptr) OutText(outText, "FileDisplayName").SetUnits(shown);
    if (outBytes != nullptr) {
      // Made from the shown text and not from `name`, so both outputs agree and the bytes are
      // valid UTF-8.
      const std::string bytes = ToUTF8(shown);
      auto* block = static_cast<char*>(AllocateBlock(bytes.size() + 1));
      std::memcpy(block, bytes.c_str(), bytes.size() + 1);
      *outBytes = block;
    }
    return kFileErrNone;
  });
}

}  // namespace verdant
