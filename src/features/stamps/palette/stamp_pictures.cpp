#include "features/stamps/palette/stamp_pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/stamp.h"

namespace vidadi {

namespace {

// The largest picture, in pixels; smaller stamps keep their size at the
// screen's resolution.
constexpr double kMaxWidth = 192;
constexpr double kMaxHeight = 96;
constexpr double kPixelsPerPoint = 110.0 / 72.0;
constexpr double kWhite[3] = {1, 1, 1};
constexpr const char* kIdentitySection = "Identity";
constexpr char kDynamicMark = '#';

std::map<std::string, VerdIcon>& Pictures() {
  static std::map<std::string, VerdIcon> pictures;
  return pictures;
}

using ChangedProc = std::pair<void (*)(void*), void*>;
std::vector<ChangedProc>& ChangedProcs() {
  static std::vector<ChangedProc> procs;
  return procs;
}

// Pictures of a former identity: menus may still show them, and icons
// live as long as the process.
std::vector<VerdIcon>& Retired() {
  static std::vector<VerdIcon> retired;
  return retired;
}

void OnPrefSectionDidChange(const VerdNotice* notice, void*) {
  // A notification handler must not raise; the next notice tries again.
  Guarded(0, WarnOnError("follow a change of the identity preferences", "stamp pictures"), [&] {
    if (notice == nullptr || notice->key != gHost.core->InternAtom(kIdentitySection)) return 0;
    auto& pictures = Pictures();
    for (auto at = pictures.begin(); at != pictures.end();) {
      if (at->first.starts_with(kDynamicMark)) {
        Retired().push_back(at->second);
        at = pictures.erase(at);
      } else {
        ++at;
      }
    }
    const std::vector<ChangedProc> procs = ChangedProcs();  // a proc may remove itself
    for (const auto& [proc, data] : procs) proc(data);
    return 0;
  });
}

/// Watches the identity from the first picture on, for the process's life.
void WatchIdentity() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  gHost.verdView->RegisterNotification(
      VerdNotification::kPrefSectionDidChange, gHost.extension,
      gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnPrefSectionDidChange)), nullptr);
}

}  // namespace

void AddStampPicturesChangedProc(void (*proc)(void*), void* data) {
  // Pictures that cannot follow the identity are made again when the palette opens.
  Guarded(0, WarnOnError("follow the identity preferences", "stamp pictures"),
          [] { return WatchIdentity(), 0; });
  ChangedProcs().emplace_back(proc, data);
}

void RemoveStampPicturesChangedProc(void (*proc)(void*), void* data) {
  std::erase(ChangedProcs(), ChangedProc{proc, data});
}

VerdIcon StampPicture(CStamp& stamp) {
  WatchIdentity();
  auto& pictures = Pictures();
  if (const auto found = pictures.find(stamp.GetName()); found != pictures.end())
    return found->second;
  // A stamp that cannot be drawn has no picture: its cell shows its name.
  const VerdIcon made = Guarded(
      static_cast<VerdIcon>(nullptr), WarnOnError("draw the stamp's picture", stamp.GetName()),
      [&] {
        FixedRect box{};
        const ZilObj form = stamp.BuildAppearance(nullptr, 0, nullptr, StampUse::kPicture);
        if (gHost.zil->ObjectType(form) != kZilStream || !stamp.GetBBox(box))
          return static_cast<VerdIcon>(nullptr);
        const double width = box.right.ToDouble() - box.left.ToDouble();
        const double height = box.top.ToDouble() - box.bottom.ToDouble();
        if (width <= 0 || height <= 0) return static_cast<VerdIcon>(nullptr);
        const double scale = std::min({kPixelsPerPoint, kMaxWidth / width, kMaxHeight / height});
        const auto pixelsWide = static_cast<std::int32_t>(std::ceil(width * scale));
        const auto pixelsHigh = static_cast<std::int32_t>(std::ceil(height * scale));
        const VerdOffscreen image = gHost.verdViewUI->BeginOffscreenImage(pixelsWide, pixelsHigh);
        gHost.verdViewUI->SetOffscreenBackground(image, kWhite);
        gHost.verdViewUI->EraseOffscreen(image, nullptr);
        // Pixels count down from the top.
        const double matrix[6] = {
            scale, 0, 0, -scale, -box.left.ToDouble() * scale, box.top.ToDouble() * scale};
        const std::int32_t error =
            WarnOfHostError("draw the stamp's picture", stamp.GetName(),
                            [&] { gHost.verdViewUI->OffscreenDrawForm(image, form, matrix); });
        const VerdIcon icon = gHost.verdViewUI->EndOffscreenImage(image);
        if (error != 0) {
          gHost.verdViewUI->ReleaseIcon(icon);
          return static_cast<VerdIcon>(nullptr);
        }
        return icon;
      });
  if (made != nullptr) pictures[stamp.GetName()] = made;
  return made;
}

}  // namespace vidadi
