#include "stamp_pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "host_error.h"
#include "host_tables.h"
#include "stamp.h"

namespace vidadi {

namespace {

// The largest picture, in pixels; smaller stamps keep their size at the
// screen's resolution.
constexpr double kMaxWidth = 192;
constexpr double kMaxHeight = 96;
constexpr double kPixelsPerPoint = 110.0 / 72.0;
constexpr double kWhite[3] = {1, 1, 1};

std::map<std::string, VerdIcon>& Pictures() {
  static std::map<std::string, VerdIcon> pictures;
  return pictures;
}

}  // namespace

VerdIcon StampPicture(CStamp& stamp) {
  auto& pictures = Pictures();
  if (const auto found = pictures.find(stamp.GetName()); found != pictures.end())
    return found->second;
  const VerdIcon made = Guarded(static_cast<VerdIcon>(nullptr), [&] {
    FixedRect box{};
    const ZilObj form = stamp.BuildAppearance(nullptr, 0, nullptr, false);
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
        CatchHostError([&] { gHost.verdViewUI->OffscreenDrawForm(image, form, matrix); });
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
