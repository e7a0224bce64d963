#pragma once
// What the fuzz targets check beyond "no crash": a broken promise of the code under test stops
// the run like a crash does, so libFuzzer keeps the input and the replay test fails on it.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vidadi::fuzzing {

[[noreturn]] inline void BrokenPromise(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, what);
  std::abort();
}

/// The input as text: parsers that take a std::string see the bytes as they came.
inline std::string InputText(const unsigned char* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

/// A body as a peer's blocks bring it: the first byte chooses the block size (1 to 256), so one
/// corpus tries both a parser's one-block path and its joins between blocks. The rest is the body.
inline std::vector<std::string_view> InBlocks(const unsigned char* data, std::size_t size) {
  std::vector<std::string_view> blocks;
  if (size == 0) return blocks;
  const std::size_t block = std::size_t{data[0]} + 1;
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  for (std::size_t at = 0; at < body.size(); at += block) blocks.push_back(body.substr(at, block));
  return blocks;
}

}  // namespace vidadi::fuzzing

#define FUZZ_CHECK(condition) \
  ((condition) ? (void)0 : ::vidadi::fuzzing::BrokenPromise(#condition, __FILE__, __LINE__))
