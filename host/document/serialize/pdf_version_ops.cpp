/*
 * Answers a document's PDF version and raises its minor number. The version in force is the higher
 * of the one qpdf reports and the minimum noted on the document. The setter only notes a higher
 * minimum and marks the catalog changed, so nothing here lowers a version.
 */
#include "host/document/serialize/pdf_version_ops.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::pdf_version {

namespace {

constexpr std::int32_t kLargestMinor = 9;

/// "M.m" as two numbers; a version qpdf could not read counts as 1.0.
std::pair<std::int32_t, std::int32_t> Parse(const std::string& version) {
  const std::size_t dot = version.find('.');
  if (dot == std::string::npos || dot == 0) return {1, 0};
  try {
    // "1.7" gives {1, 7}. stoi throws when a part has no leading number or one too large for an
    // int, which ends in the fallback.
    return {std::stoi(version.substr(0, dot)), std::stoi(version.substr(dot + 1))};
  } catch (const std::exception&) {
    return {1, 0};
  }
}

std::pair<std::int32_t, std::int32_t> Current(LowLevelDocument& document) {
  const auto own = Parse(document.pdf().getPDFVersion());
  if (document.minimum_version().empty()) return own;
  // Pairs compare by major number first: {1, 7} beats {1, 4}, and {2, 0} beats {1, 7}.
  return std::max(own, Parse(document.minimum_version()));
}

}  // namespace

void GetPDFVersion(ZilDoc doc, std::int32_t* major, std::int32_t* minor) {
  GuardHostOp("CoreTool.GetPDFVersion", [&] {
    const auto [m, n] = Current(DocumentOf(doc, "CoreTool.GetPDFVersion"));
    // Either pointer may be null when the caller wants just one of the numbers.
    if (major != nullptr) *major = m;
    if (minor != nullptr) *minor = n;
  });
}

void SetPDFMinorVersion(ZilDoc doc, std::int32_t minor) {
  GuardHostOp("CoreTool.SetPDFMinorVersion", [&] {
    LowLevelDocument& document = DocumentOf(doc, "CoreTool.SetPDFMinorVersion");
    if (minor < 0 || minor > kLargestMinor) {
      RaiseError(kErrBadParameter, "CoreTool.SetPDFMinorVersion: minor number " +
                                       std::to_string(minor) + " for " + document.name() +
                                       " is outside 0 to 9");
    }
    const auto [major, current] = Current(document);
    // Asking for 4 on a 1.7 document is no error; it returns before the document is marked
    // changed.
    if (minor <= current) return;
    document.set_minimum_version(std::to_string(major) + "." + std::to_string(minor));
    // An update carries the version in the catalog.
    document.MarkChanged(document.pdf().getRoot());
  });
}

}  // namespace verdant::pdf_version
