#pragma once
// How the host's file operations fail: a file code from the system's error,
// and host errors that name the file and the reason.

#include <cstdint>
#include <string_view>

#include "verd_files.h"

namespace verdant {

/// The file code for an errno value.
VerdFileError FileErrorFromErrno(int error);

/// Raises code + kFileErrorBase with "<path>: <why>" as its detail.
[[noreturn]] void RaiseFileError(VerdFileError code, std::string_view path, std::string_view why);

/// Raises the file error of an errno value, its text after `doing`
/// ("cannot open /x: No such file or directory").
[[noreturn]] void RaiseErrnoError(int error, std::string_view doing, std::string_view path);

/// Raises kErrBadParameter for a bad argument, with a detail text.
[[noreturn]] void RaiseBadArgument(std::string_view detail);

}  // namespace verdant
