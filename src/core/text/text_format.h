#pragma once
// Numbers to and from C texts, and bounded formatting.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vidadi {

/// printf into a buffer of `size` bytes, always terminated inside it (the
/// text is cut when it does not fit); answers the full length it needed.
int FormatString(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int FormatIntoBuffer(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int FormatIntoBufferV(char* buffer, std::size_t size, const char* format, va_list arguments);
/// printf into a string of any length.
std::string FormatToString(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::int32_t FloorToInt(double value);
std::int32_t CeilToInt(double value);

}  // namespace vidadi
