#pragma once
// "JSZDM": a table the comments plug-in exports with two selectors that are
// reserved and always empty. A selector table at version 0x10000 only.

#include <cstdint>

inline constexpr const char* kJSZDMTableName = "JSZDM";
inline constexpr std::uint32_t kJSZDMTableVersion = 0x10000;
inline constexpr std::uint32_t kJSZDMSelectorCount = 2;
