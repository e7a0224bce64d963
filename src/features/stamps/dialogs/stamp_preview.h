#pragma once
// CStampPreview: the picture item of a stamp dialog shown as a live
// preview of either an appearance form (a file just picked) or a stamp of
// the catalogue, fitted and centred in the item on white, drawn off the
// screen again on every change.

#include "ui/toolkit/zdm_handles.h"
#include "verd_annot_handler_record.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CStamp;

class CStampPreview {
 public:
  explicit CStampPreview(const IZDMItem& item);
  virtual ~CStampPreview();
  CStampPreview(const CStampPreview&) = delete;
  CStampPreview& operator=(const CStampPreview&) = delete;

  /// Shows a form at its size on screen, shrunk to fit the item, centred.
  void ShowForm(ZilObj form);
  /// Shows a stamp centred within the rectangle the last form took (the
  /// whole item at first). `doc` is not consulted by the dialogs (null).
  void ShowStamp(PDDoc doc, CStamp* stamp);
  void Clear();

  const DeviceRect& drawRect() const { return drawRect_; }
  const DeviceRect& bounds() const { return bounds_; }

 protected:
  /// Draws the current picture and hands it to the item.
  virtual void Draw();

 private:
  IZDMItem item_;
  ZilObj form_{};
  PDDoc doc_ = nullptr;
  CStamp* stamp_ = nullptr;
  DeviceRect bounds_{};
  DeviceRect drawRect_{};
};

/// The rectangle of `size` centred in `within`.
DeviceRect CentredIn(const DeviceRect& within, std::int32_t width, std::int32_t height);

}  // namespace vidadi
