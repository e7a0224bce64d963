#pragma once
// The names of sort orders as the user reads them.

#include <cstdint>
#include <map>

#include "core/text/text_string.h"
#include "model/sort/vidad_iort_spec.h"
#include "string_ids.h"

namespace vidadi {

/// Localized key names to their keys, in text order.
using SortKeyNameMap = std::map<CTextStringPtr, std::int32_t, CTextStringLess>;

/// The localized string of a key, converted in place to the kind.
void MakeLocalizedTextString(CTextStringPtr& out, StringId id, TextKind kind);

/// "Sorted by ..." (forward or reversed) with the key's name; assigned to
/// the record the caller holds.
void GetVidadIortLabel(const VidadIortSpec& spec, TextString* out);

/// The keys a user can pick by name: page, author, type and date.
void FillSortKeyNameMap(SortKeyNameMap& map);

}  // namespace vidadi
