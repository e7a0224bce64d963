#pragma once
// Host texts and UTF-8 strings, which review records and scripts speak.

#include <string>

#include "core/text/host_text.h"

namespace vidadi {

CHostText ReviewText(const std::string& text);
/// Empty for an empty or missing text.
std::string ReviewUtf8(const CHostText& text);
std::string ReviewUtf8(SXText text);

}  // namespace vidadi
