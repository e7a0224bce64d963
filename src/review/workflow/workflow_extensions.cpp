// The values scripts keep with a review record under names of their own.
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "review/workflow/workflow_info.h"

namespace vidadi {

namespace {
constexpr const char* kExtensions = "extensions";
}  // namespace

CAgg CWorkflowInfo::GetExtension(const std::string& name) const {
  CAgg result;
  const SXCabinet entry = Entry();
  if (entry == nullptr) return result;
  const SXCabinet extensions = gHost.sxExtra->CabinetGetCabinet(entry, kExtensions);
  if (extensions == nullptr) return result;
  // One name's value alone: a cabinet with that single entry read whole.
  CAgg all;
  all.AssignCabinet(extensions);
  if (all.GetKind() == kAggStringDict && all.HasEntryByName(name.c_str()))
    result = all.EntryByName(name.c_str());
  return result;
}

void CWorkflowInfo::SetExtension(const std::string& name, CAgg value) {
  const SXCabinet entry = Entry();
  if (entry == nullptr) return;
  SXCabinet extensions = gHost.sxExtra->CabinetGetCabinet(entry, kExtensions);
  if (extensions == nullptr) {
    gHost.sxExtra->CabinetPutCabinet(entry, kExtensions, gHost.sxExtra->NewCabinet());
    extensions = gHost.sxExtra->CabinetGetCabinet(entry, kExtensions);
  }
  if (value.GetKind() == kAggEmpty)
    gHost.sxExtra->CabinetRemove(extensions, name.c_str());
  else
    CAgg::PutIntoCabinet(extensions, name.c_str(), value);
  Changed();
}

}  // namespace vidadi
