#include "handlers/viewer/handles/annot_handle.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

HandlePage::HandlePage(PDPage page)
    : pageObject_(gHost.pdModel->PageObject(page)),
      group_(gHost.verdViewUI->NewHandleGroup(page)) {}

HandlePage::~HandlePage() {
  // A destructor must not raise; the host drops them with its view or document.
  Guarded(false, WarnOnError("let go of a comment's handles", ""), [&] {
    gHost.verdViewUI->SetHandleGroupQuads(group_, 0, nullptr);
    gHost.verdViewUI->UpdateHandleGroup(group_, 0);
    gHost.verdViewUI->DestroyHandleGroup(group_);
    return true;
  });
}

void RegisterHandlesWithHost(HandlePage& page, std::vector<AnnotHandle>& handles,
                             const std::vector<DoublePoint>& outline) {
  const VerdHandleGroup group = page.group();
  for (AnnotHandle& handle : handles) {
    if (handle.hostHandle == 0)
      handle.hostHandle =
          gHost.verdViewUI->AddGroupHandle(group, handle.part, handle.point.x, handle.point.y);
    gHost.verdViewUI->EnableGroupHandle(group, handle.hostHandle, true);
  }
  if (!outline.empty()) {
    std::vector<double> xs;
    std::vector<double> ys;
    for (const DoublePoint& point : outline) {
      xs.push_back(point.x);
      ys.push_back(point.y);
    }
    gHost.verdViewUI->SetHandleGroupOutline(group, static_cast<std::int32_t>(outline.size()),
                                            xs.data(), ys.data());
  }
  gHost.verdViewUI->UpdateHandleGroup(group, 0);
}

}  // namespace vidadi
