#pragma once
// The script operations that "CoreTool", "PDModel", "VerdView" and
// "VerdViewUserInterface" serve (contracts in their tables' headers).

#include <cstddef>
#include <cstdint>

namespace verdant::host_scripts {

std::size_t ScriptToUnicode(const char* bytes, std::size_t byteCount, std::int32_t script,
                            char* out, std::size_t capacity);
std::size_t ComposeUTF8(const char* bytes, std::size_t byteCount, char* out, std::size_t capacity);
std::size_t UnicodeToScript(const char* unicode, std::size_t byteCount, std::int32_t script,
                            char* out, std::size_t capacity, bool* lost);
std::int32_t ScriptOfUnicode(const char* unicode, std::size_t byteCount);
std::int32_t HostEncoding();
std::int32_t CurrentScript();
bool IsRightToLeft();

}  // namespace verdant::host_scripts
