/*
 * Tests whether two URL texts agree in the parts the flags pick, and ranks how their paths relate.
 * CompareURLs splits both into records that point into local copies, checks kind and port by value
 * and four text parts through a table, and turns to ComparePaths only when those agree. The query
 * and the password take no part.
 */
#include "core/files/url_compare.h"

#include <string>

#include "core/files/url_parts.h"

namespace vidadi {
namespace {

// One row describes one text part: `part` is a member pointer, so a single loop reads the same
// field from both records.
struct PartRule {
  std::uint32_t flag;
  URLPart URLParts::*part;
  char stop;
  std::uint32_t ignoreCaseFlag;  // 0: always ignore case
};

constexpr PartRule kPartRules[] = {
    {kCompareScheme, &URLParts::scheme, ':', 0},
    {kCompareHost, &URLParts::host, ':', kHostIgnoreCase},
    {kCompareUser, &URLParts::user, '@', kUserIgnoreCase},
    {kCompareFragment, &URLParts::fragment, '\0', kFragmentIgnoreCase},
};

bool PartsAgree(const URLPart& a, const URLPart& b, char stop, bool ignoreCase) {
  if (a.empty()) return b.empty();
  return !b.empty() && MatchURLPart(a.text, a.length, b.text, b.length, stop, ignoreCase);
}

// The slash is counted, so "/docs/a.pdf" gives 6. That keeps the folder "/doc/" from passing as a
// prefix of "/docs/a.pdf".
std::size_t FolderLength(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path.size() : slash + 1;
}

bool StartsWith(const std::string& text, const std::string& prefix, bool ignoreCase) {
  return text.size() >= prefix.size() &&
         MatchURLPart(text.data(), static_cast<std::int32_t>(prefix.size()), prefix.data(),
                      static_cast<std::int32_t>(prefix.size()), '\0', ignoreCase);
}

bool Same(const std::string& a, const std::string& b, bool ignoreCase) {
  return MatchURLPart(a.data(), static_cast<std::int32_t>(a.size()), b.data(),
                      static_cast<std::int32_t>(b.size()), '\0', ignoreCase);
}

std::int32_t ComparePaths(const URLPart& a, const URLPart& b, std::uint32_t flags) {
  const bool ignoreCase = (flags & kPathIgnoreCase) != 0;
  if (a.empty()) return b.empty() ? kURLsMatch : kURLsDiffer;
  if (b.empty()) return kURLsDiffer;
  if (MatchURLPart(a.text, a.length, b.text, b.length, '\0', ignoreCase)) return kURLsMatch;
  // Normalizing edits the text, so it works on copies; the parts point into text owned by the
  // caller.
  std::string first(a.view());
  std::string second(b.view());
  NormalizeURLPath(first, (flags & kPathLowerEscapes) != 0);
  NormalizeURLPath(second, (flags & kPathLowerEscapes) != 0);
  if (Same(first, second, ignoreCase)) return kURLsMatch;
  const std::string folderA = first.substr(0, FolderLength(first));
  const std::string folderB = second.substr(0, FolderLength(second));
  // Only the shorter folder can hold the other: "/a/x" and "/a/b/y" have folders of 3 and 5 bytes,
  // and the second path starts with "/a/".
  if (folderA.size() < folderB.size() && StartsWith(second, folderA, ignoreCase))
    return kFirstFolderHoldsSecond;
  if (folderB.size() < folderA.size() && StartsWith(first, folderB, ignoreCase))
    return kSecondFolderHoldsFirst;
  if (folderA.size() == folderB.size() && Same(folderA, folderB, ignoreCase)) return kSameFolder;
  return kURLsDiffer;
}

}  // namespace

std::int32_t CompareURLs(const char* a, const char* b, std::uint32_t flags, std::int32_t* error) {
  std::int32_t code = kURLOk;
  SplitURLCopy first;
  SplitURLCopy second;
  if (a == nullptr || b == nullptr) {
    code = kURLNullArgument;
  } else if (code = first.Split(a); code == kURLOk) {
    // Reached only when the first text could be split, so the code reported is that of the first
    // failure.
    code = second.Split(b);
  }
  if (error != nullptr) *error = code;
  if (code != kURLOk) return kURLCompareFailed;

  const URLParts& x = first.parts;
  const URLParts& y = second.parts;
  bool agree = true;
  if ((flags & kCompareKind) != 0) agree = agree && x.kind == y.kind;
  if ((flags & kComparePort) != 0) agree = agree && x.port == y.port;
  for (const PartRule& rule : kPartRules)
    if ((flags & rule.flag) != 0)
      agree = agree && PartsAgree(x.*rule.part, y.*rule.part, rule.stop,
                                  rule.ignoreCaseFlag == 0 || (flags & rule.ignoreCaseFlag) != 0);
  if (!agree) return kURLsDiffer;
  if ((flags & kComparePath) == 0) return kURLsMatch;
  return ComparePaths(x.path, y.path, flags);
}

}  // namespace vidadi
