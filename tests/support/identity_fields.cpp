/*
 * Turns UTF-8 text into a host string and stores it through gHost.verdView, which must be in place
 * before the first call.
 */
#include "tests/support/identity_fields.h"

#include "core/host/host_tables.h"
#include "core/text/host_text.h"

namespace vidadi::testing {

void SetIdentityField(std::int32_t field, const char* value) {
  CHostText text(value, HostTextForm::kUnicode, kUnicodeUTF8);
  gHost.verdView->SetIdentityField(field, text.get());
}

StIdentityField::StIdentityField(std::int32_t field, const char* value) : field_(field) {
  SetIdentityField(field, value);
}

// No earlier value is kept, so an inner holder of the same field leaves it empty, not as the outer
// one set it.
StIdentityField::~StIdentityField() { SetIdentityField(field_, ""); }

}  // namespace vidadi::testing
