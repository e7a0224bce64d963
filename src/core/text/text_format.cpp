#include "core/text/text_format.h"

#include <cstdio>
#include <cstdlib>

namespace vidadi {

int FormatIntoBufferV(char* buffer, std::size_t size, const char* format, va_list arguments) {
  const int count = std::vsnprintf(buffer, size, format, arguments);
  if (size > 0) buffer[size - 1] = 0;
  return count;
}

int FormatIntoBuffer(char* buffer, std::size_t size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int count = FormatIntoBufferV(buffer, size, format, arguments);
  va_end(arguments);
  return count;
}

int FormatString(char* buffer, std::size_t size, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int count = FormatIntoBufferV(buffer, size, format, arguments);
  va_end(arguments);
  return count;
}

std::string FormatToString(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list measure;
  va_copy(measure, arguments);
  const int count = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string text(count > 0 ? static_cast<std::size_t>(count) : 0, '\0');
  if (count > 0) std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  va_end(arguments);
  return text;
}

std::int32_t FloorToInt(double value) {
  if (value > 0) return static_cast<std::int32_t>(value);
  const auto truncated = static_cast<std::int32_t>(value);
  return truncated == value ? truncated : static_cast<std::int32_t>(value - 1);
}

std::int32_t CeilToInt(double value) {
  if (value < 0) return static_cast<std::int32_t>(value);
  const auto truncated = static_cast<std::int32_t>(value);
  return truncated == value ? truncated : static_cast<std::int32_t>(value + 1);
}

}  // namespace vidadi
