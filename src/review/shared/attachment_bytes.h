#pragma once
// A comment's stream (a custom stamp's appearance, an attached file, a
// sound) as the bytes of its attachment file: the low-level object with
// everything it refers to, saved as a "%QRV-1.0" file of its own.

#include <string>

#include "verd_types.h"

namespace vidadi {

/// The file's bytes for the object; raises the host's error when it cannot
/// be written.
std::string SerializeObjectToBytes(ZilObj object);

/// The object of a file's bytes copied, with what it refers to, into
/// `target`; raises the host's error for bytes that are no such file.
ZilObj DeserializeObjectFromBytes(const std::string& bytes, ZilDoc target);

}  // namespace vidadi
