/*
 * Keeps one picture of the current stamp and moves it with the pointer. ShowAt has Prepare build
 * the form only when the stamp's name changed or no form is held, then shows, moves or leaves the
 * effect. Hide takes the picture off the view but keeps the form; Forget drops the form and its
 * document.
 */
#include "features/stamps/tools/stamp_ghost.h"

#include <cmath>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/palette/stamp_pictures.h"
#include "features/stamps/stamp_catalog.h"

namespace vidadi {

namespace {

constexpr double kGhostOpacity = 0.5;
constexpr std::int32_t kUpright = 0;

}  // namespace

StampGhost::StampGhost() {
  effect_.SetOpacity(kGhostOpacity);
  // A dynamic stamp shows the new identity from the next move on.
  AddStampPicturesChangedProc(&OnPicturesChanged, this);
}

StampGhost::~StampGhost() {
  RemoveStampPicturesChangedProc(&OnPicturesChanged, this);
  Hide();
  Forget();
}

void StampGhost::OnPicturesChanged(void* self) {
  auto* ghost = static_cast<StampGhost*>(self);
  ghost->Hide();
  ghost->Forget();
}

void StampGhost::Forget() {
  // The effect lets go of the form before the document that owns it is closed.
  effect_.SetAppearance(ZilObj{});
  stamp_.clear();
  if (scratch_ != nullptr)
    WarnOfHostError("close the stamp ghost's scratch document", "",
                    [&] { gHost.pdModel->CloseDoc(scratch_); });
  scratch_ = nullptr;
}

bool StampGhost::Prepare() {
  CStamp* current = CStamps::GetLastUsedStamp();
  if (current == nullptr) {
    Forget();
    return false;
  }
  // The name alone is compared, so a stamp redrawn under the same name needs a Forget first.
  if (current->GetName() == stamp_ && effect_.HasAppearance()) return true;
  Hide();
  Forget();
  scratch_ = gHost.pdModel->NewScratchDoc();
  // A picture for the eye only: a dynamic stamp's fields are not filled in
  // for real.
  const ZilObj form = current->BuildAppearance(scratch_, kUpright, nullptr, StampUse::kPicture);
  // Forget also closes the scratch document just made, and the next call tries again.
  if (gHost.zil->ObjectType(form) != kZilStream) {
    Forget();
    return false;
  }
  effect_.SetAppearance(form);
  stamp_ = current->GetName();
  return true;
}

bool StampGhost::ShowAt(VXPageView pageView, double x, double y) {
  if (!Prepare()) return false;
  const double zoom = gHost.verdView->GetZoom(pageView);
  if (effect_.ShownPageView() != nullptr && (effect_.ShownPageView() != pageView || zoom != zoom_))
    Hide();  // sized for another view or zoom
  zoom_ = zoom;
  const auto px = static_cast<std::int32_t>(std::lround(x));
  const auto py = static_cast<std::int32_t>(std::lround(y));
  const DevicePoint before = effect_.GetPosition();
  effect_.SetPosition(px, py);
  // Positions are whole pixels, so a move from 10.2 to 10.4 stays at 10 and redraws nothing.
  if (effect_.ShownPageView() == nullptr) {
    effect_.Show(pageView);
  } else if (before.x != px || before.y != py) {
    effect_.Update();
  }
  return true;
}

void StampGhost::Hide() {
  if (VXPageView shown = effect_.ShownPageView()) effect_.Hide(shown);
}

}  // namespace vidadi
