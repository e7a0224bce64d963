#pragma once
// The "selection" object a feed panel's driver gets with each call: which
// feed, item or group the call is about ("type": "feed", "item" or
// "group"), with the feed's content ("feed"), the item's ("item", items
// only) and the group's text ("group", groups only), read when the script
// asks for them. Contents come from the resource manager by the feed's URL;
// the object holds no pointer to the panel or to the manager's records, so
// a driver that keeps it past the call reads what the manager holds then.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "core/agg/agg.h"
#include "core/script/qs_val.h"
#include "qshft_table.h"

namespace vidadi {

/// A new "selection" object: an item with `index` >= 0, else a group when
/// `group` is not empty, else the feed.
CQS::Val MakeSelectionContext(QSHFTContext engine, const std::string& feedURL, std::int32_t index,
                              const std::string& group);

/// The content of a feed (index -1) or of one item, as drivers see it: a
/// copy with "URL" (feeds) or "Index" (items) added when missing; empty when
/// the manager has none.
CAgg ContentForScript(const std::string& feedURL, std::int32_t index);

}  // namespace vidadi
