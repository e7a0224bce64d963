#pragma once
// The current user's identity: what the user stored in the preferences
// (section "Identity"), else what the system's user database tells.

#include <cstdint>
#include <string>

#include "verd_types.h"

namespace verdant {

/// The identity fields, by the numbers the plug-in asks for.
enum class IdentityField : std::int32_t {
  kLoginName = 0,
  kFullName = 1,
  kOrganisation = 2,
  kEmail = 3,
  kDepartment = 4,
  kTitle = 5,
  kFirstName = 6,
  kLastName = 7,
  kOrganisationReading = 8,
};
inline constexpr std::int32_t kIdentityFieldCount = 9;

/// The field's value in UTF-8: the stored one, else the system's; empty
/// when neither has one. Raises
/// kErrBadParameter for an unknown field and kErrGeneral when the login name
/// cannot be found.
std::string IdentityFieldValue(std::int32_t field);

/// Fills the caller's text with the field (see IdentityFieldValue).
void GetIdentityField(std::int32_t field, SXText outText);

/// Stores a field in the preferences (written at once); an empty text
/// forgets it. Raises kErrBadParameter for an unknown field or no text.
void SetIdentityField(std::int32_t field, SXText text);

}  // namespace verdant
