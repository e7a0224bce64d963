/*
 * Declares typed getters and setters over the process's preference store, where a value is found
 * again only under the type it was stored with. The setters and RemovePref change memory alone,
 * and the getters see those changes at once, before CommitPrefSection writes them.
 */
#pragma once
// The preference operations of "VerdView" (reading) and
// "VerdViewUserInterface" (writing). Sections and keys are C texts.

#include <cstdint>

#include "verd_types.h"

namespace verdant::prefs {

bool GetPrefBool(const char* section, const char* key, bool defaultValue);
std::int32_t GetPrefInt(const char* section, const char* key, std::int32_t defaultValue);
SXAtom GetPrefAtom(const char* section, const char* key, SXAtom defaultValue);
double GetPrefDouble(const char* section, const char* key, double defaultValue);
// Null when no string is stored there; otherwise a newly allocated, zero-terminated copy.
char* GetPrefString(const char* section, const char* key);
SXText GetPrefText(const char* section, const char* key);
SXCabinet GetPrefCabinet(const char* section, const char* key);

void SetPrefBool(const char* section, const char* key, bool value);
void SetPrefInt(const char* section, const char* key, std::int32_t value);
void SetPrefAtom(const char* section, const char* key, SXAtom value);
void SetPrefDouble(const char* section, const char* key, double value);
void SetPrefString(const char* section, const char* key, const char* value);
void SetPrefText(const char* section, const char* key, SXText value);
void SetPrefCabinet(const char* section, const char* key, SXCabinet value);
void RemovePref(const char* section, const char* key);
// Writes the pending changes of every section, but the notice names only this one.
void CommitPrefSection(const char* section);

}  // namespace verdant::prefs
