#pragma once
// Registers the FreeText implementation factory with the annotation factory.

namespace vidadi {

bool RegisterFreeTextImpl();
bool UnregisterFreeTextImpl();

}  // namespace vidadi
