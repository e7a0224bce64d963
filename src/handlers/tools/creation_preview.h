#pragma once
// What a creation strategy shows while the user drags or clicks out a
// comment: content the comment type writes for the pointer as it stands,
// made into a form and floated over the page view. The forms live in a
// scratch document of their own, closed with the preview.

#include <functional>

#include "core/geometry/double_rect.h"
#include "handlers/effects/vx_floating_effect.h"
#include "handlers/tools/creation_page.h"

namespace vidadi {

class CContentStreamWriter;

class CreationPreview {
 public:
  /// Writes the look for the current points, in the page's space.
  using WriteProc = std::function<void(CContentStreamWriter& writer)>;

  explicit CreationPreview(const CreationPage& page);
  ~CreationPreview();
  CreationPreview(const CreationPreview&) = delete;
  CreationPreview& operator=(const CreationPreview&) = delete;

  /// Writes a fresh look and shows it over the box it covers; nothing is
  /// shown when the writer drew nothing.
  void Update(const WriteProc& write);
  bool shown() const { return shown_; }
  /// Where the look stands, in device pixels of the page view.
  DeviceRect bounds() { return effect_.GetBounds(); }

 private:
  /// Gives the form the box and the turn that show it as the page shows.
  void ShowTurned(ZilDoc doc, ZilObj form, const DoubleRect& square,
                  const DoublePoint& centre) const;

  CreationPage page_;
  CVXAPFloatingEffect effect_{false};
  PDDoc scratch_ = nullptr;
  bool shown_ = false;
};

}  // namespace vidadi
