#pragma once
// Texts of the comments panel as UTF-8, the form the host's list shows.

#include <string>

#include "core/text/host_text.h"

namespace vidadi {

std::string Utf8Of(const CHostText& text);

}  // namespace vidadi
