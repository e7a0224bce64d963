#pragma once
// The placement preview: while the note, attachment or sound tool moves
// over a page, dotted frames show where a comment dropped there would be
// anchored: around the quads of the nearest word when it goes by word, and
// around the boxes of the tagged element under the pointer, labelled with
// the element's tag ("<P>"), when it goes by structure. The verdict is the
// same probe that migration uses.

#include <string>
#include <vector>

#include "features/migrate/placement_probe.h"
#include "verd_view_ui_table.h"

namespace vidadi {

class CStructPreview {
 public:
  struct Frame {
    DeviceRect rect;
    double width;
  };
  struct Label {
    DeviceRect rect;
    std::string text;
  };

  explicit CStructPreview(VXPageView pageView);
  ~CStructPreview();
  CStructPreview(const CStructPreview&) = delete;
  CStructPreview& operator=(const CStructPreview&) = delete;

  /// The pointer is at a device point, the tool placing comments of this
  /// type. Nothing is done again while neither the point nor the verdict
  /// changes.
  void Update(double x, double y, SXAtom placementType);
  void Hide();

  PlacementKind kind() const { return probe_.kind; }
  bool shown() const { return shown_; }
  const std::vector<Frame>& frames() const { return frames_; }
  const std::vector<Label>& labels() const { return labels_; }

 private:
  void Rebuild(std::int32_t page);
  void AddElementFrames();
  void AddWordFrames(std::int32_t page);
  static void Draw(void* self, VXPageView pageView, VerdDrawPort port);
  static void GetBounds(void* self, VXPageView pageView, DeviceRect* outRect);
  static void ViewClosed(void* self, VXPageView pageView);

  VXPageView pageView_;
  VerdFloatingEffect effect_ = nullptr;
  PlacementProbe probe_;
  std::int32_t page_ = -1;
  double lastX_ = 0;
  double lastY_ = 0;
  bool shown_ = false;
  std::vector<Frame> frames_;
  std::vector<Label> labels_;
};

/// The tools' entry: hides the view's preview when the host's preference
/// is off, else makes it on first use and updates it.
void UpdateStructurePreview(VXPageView pageView, double x, double y, SXAtom placementType);
/// Hides every preview (the tool was put down).
void HideStructurePreviews();
/// The view's preview, or null before its first update.
const CStructPreview* StructurePreviewOf(VXPageView pageView);

/// Sets the tools' hook; shutdown takes it away and ends every preview.
bool InitStructurePreview();
bool TermStructurePreview();

}  // namespace vidadi
