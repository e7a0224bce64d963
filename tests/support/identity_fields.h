#pragma once
// The host's identity of the user, as window tests set it: a flow that asks
// for a missing name must find one (or none) whatever the test machine's
// account says.

#include <cstdint>

namespace vidadi::testing {

/// Stores a field in UTF-8; an empty value forgets it (the system's answer
/// shows again).
void SetIdentityField(std::int32_t field, const char* value);

/// Holds a field's value while it lives, then forgets it.
class StIdentityField {
 public:
  StIdentityField(std::int32_t field, const char* value);
  ~StIdentityField();
  StIdentityField(const StIdentityField&) = delete;
  StIdentityField& operator=(const StIdentityField&) = delete;

 private:
  std::int32_t field_;
};

}  // namespace vidadi::testing
