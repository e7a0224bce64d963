#pragma once
// The viewer's numbered preferences (VerdView.GetPrefById / SetPrefById):
// each number names one typed preference with a default, kept by its name
// in the preference section "Viewer". A write reaches the file at once.

#include <cstdint>
#include <span>

#include "verd_pref_ids.h"

namespace verdant::prefs {

/// The section the numbered preferences are kept in.
inline constexpr const char* kNumberedPrefSection = "Viewer";

/// A preference's value when nothing (or something of another type) is stored.
struct PrefDefault {
  std::int32_t number = 0;
  VerdPrefColor color;
  const char* text = "";
};

struct NumberedPref {
  VerdPrefId id;
  const char* name;  // its key in the section
  VerdPrefType type;
  PrefDefault fallback;
};

/// Every number in order (row i describes number i), unassigned ones included.
std::span<const NumberedPref> NumberedPrefs();

/// Fills `out` with the preference's type and value. kErrBadParameter for a
/// number that names no preference.
void GetPrefById(VerdPrefId number, VerdPrefValue* out);
/// Stores `value`, whose type must be the preference's, and commits the
/// section; kErrBadParameter for a wrong number, type or value (nothing is
/// stored then).
void SetPrefById(VerdPrefId number, const VerdPrefValue* value);

}  // namespace verdant::prefs
