#pragma once
// The largest feed a reviewer's program takes. The synchronizer fetches none
// larger, and the plug-in reads none larger: its element tree may take
// three times a feed's size and more (soap/xml/xml_to_agg.h), in every
// reviewer's viewer each time the review opens.

#include <cstdint>

namespace vidadi {

inline constexpr std::int64_t kMostFeedBytes = std::int64_t{16} << 20;

}  // namespace vidadi
