/*
 * Reads a document's version and raises its minor number when the version is below 1.7: 1.4
 * becomes 1.7, while 1.7 and 2.0 stay as they are.
 */
#include "types/redact/redact_version.h"

#include "core/host/host_tables.h"

namespace vidadi {

namespace {

constexpr std::int32_t kRedactMajor = 1;
constexpr std::int32_t kRedactMinor = 7;

}  // namespace

void RaiseVersionForRedaction(PDDoc doc) {
  const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(doc);
  std::int32_t major = 0, minor = 0;
  gHost.coreTool->GetPDFVersion(zdoc, &major, &minor);
  // Comparing the minor number alone would turn 2.0 into 2.7.
  if (major < kRedactMajor || (major == kRedactMajor && minor < kRedactMinor))
    gHost.coreTool->SetPDFMinorVersion(zdoc, kRedactMinor);
}

}  // namespace vidadi
