#pragma once
// Comparing two URL texts part by part.

#include <cstdint>

namespace vidadi {

/// The parts CompareURLs tests, and how.
enum URLCompareFlags : std::uint32_t {
  kCompareKind = 0x1,
  kCompareScheme = 0x2,
  kComparePort = 0x4,
  kCompareHost = 0x8,
  kCompareUser = 0x10,
  kComparePath = 0x20,
  kCompareFragment = 0x80,
  kHostIgnoreCase = 0x100,
  kUserIgnoreCase = 0x200,
  kPathIgnoreCase = 0x400,
  kFragmentIgnoreCase = 0x1000,
  kPathLowerEscapes = 0x2000,  // "%2F" and "%2f" compare equal
};

/// Results of CompareURLs with kComparePath.
enum URLCompareResult : std::int32_t {
  kURLsDiffer = 0,
  kURLsMatch = 1,
  kFirstFolderHoldsSecond = 3,  // the second path lies below the first's folder
  kSecondFolderHoldsFirst = 5,
  kSameFolder = 7,
  kURLCompareFailed = 0x80000,  // see the out error
};

/// Compares the parts that `flags` select. Without kComparePath answers 1
/// when all agree, else 0; with it the path's result when the others agree.
/// A URL that cannot be split answers kURLCompareFailed and its error.
std::int32_t CompareURLs(const char* a, const char* b, std::uint32_t flags, std::int32_t* error);

}  // namespace vidadi
