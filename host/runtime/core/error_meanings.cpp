/*
 * Looks an error code up in a fixed table of plain-language texts and falls back to the code's
 * number in hexadecimal.
 */
#include "host/runtime/core/error_meanings.h"

#include <array>
#include <cstdio>
#include <utility>

#include "verd_files.h"
#include "verd_types.h"

namespace verdant {

namespace {

// The size must match the rows. With a larger size the spare entries would be code 0 with a null
// text, and looking up 0 would build a string from null.
constexpr std::array<std::pair<std::int32_t, const char*>, 15> kMeanings{{
    {kErrGeneral, "the operation failed"},
    {kErrNoMemory, "out of memory"},
    {kErrBadParameter, "a bad argument"},
    {kErrBadIndex, "an index out of range"},
    {FileErrorCode(kFileErrIO), "the system failed to read or write"},
    {FileErrorCode(kFileErrNotFound), "no such file or folder"},
    {FileErrorCode(kFileErrDenied), "no permission"},
    {FileErrorCode(kFileErrExists), "something is in the way"},
    {FileErrorCode(kFileErrIsFolder), "a folder where a file was wanted, or the other way round"},
    {FileErrorCode(kFileErrNoSpace), "the disk or quota is full"},
    {FileErrorCode(kFileErrBadPath), "the path or a name in it is malformed or too long"},
    {FileErrorCode(kFileErrNotEmpty), "the folder still holds items"},
    {FileErrorCode(kFileErrBadPosition), "a position outside the file"},
    {FileErrorCode(kFileErrBusy), "the system has no more file handles"},
    {FileErrorCode(kFileErrCannotOpen), "the file cannot be opened"},
}};

}  // namespace

std::string ErrorCodeMeaning(std::int32_t code) {
  for (const auto& [known, meaning] : kMeanings)
    if (known == code) return meaning;
  char number[16];
  // The cast prints a negative code as its 32-bit pattern, so -1 gives "error 0xffffffff". That
  // longest form takes 11 of the 16 bytes with its terminator.
  std::snprintf(number, sizeof number, "%#x", static_cast<unsigned>(code));
  return std::string("error ") + number;
}

}  // namespace verdant
