/*
 * Short lookups over the host tables that turn C strings into atoms and host objects into
 * std::string; gHost must be filled in first.
 */
#pragma once
// What the font tests share: atoms, names and stream text.

#include <string>

#include "core/host/host_tables.h"

namespace vidadi::font_tests {

inline SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

inline std::string NameOf(ZilObj obj) {
  if (gHost.zil->ObjectType(obj) != kZilName) return "<not a name>";
  return gHost.core->AtomText(gHost.zil->NameValue(obj));
}

inline ZilObj Get(ZilObj dict, const char* key) { return gHost.zil->DictGet(dict, A(key)); }

inline std::string StringOf(ZilObj obj) {
  // The call without a buffer gives the length, and the second call fills it.
  std::string text(gHost.zil->StringValue(obj, nullptr, 0), '\0');
  gHost.zil->StringValue(obj, text.data(), text.size());
  return text;
}

}  // namespace vidadi::font_tests
