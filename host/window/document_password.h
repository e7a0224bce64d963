#pragma once
// Encrypted files in the window: whether one needs a password to open.

#include <string>

namespace verdant {

/// Whether the file is encrypted with a password that must be given to
/// read it (one with only an owner's password opens without). A file that
/// cannot be read at all answers false: opening it reports why.
bool NeedsPassword(const std::string& path);
/// Whether the password opens the file (any other failure answers true:
/// opening reports it).
bool PasswordOpens(const std::string& path, const std::string& password);

}  // namespace verdant
