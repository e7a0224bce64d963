#pragma once
// Pictures of form objects (annotation appearances): each drawn by Poppler
// from a one-page PDF made in memory, at the size it shows, with alpha, and
// kept within a byte budget. A picture is known by what the form holds and
// by the matrix it is drawn with, apart from whole-pixel moves, so that a
// dragged comment is not drawn again. Main thread only.

#include <qpdf/QPDFObjectHandle.hh>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <tuple>

namespace verdant {

/// A picture and where its top left pixel goes, in physical pixels.
struct FormPicture {
  QImage image;
  QPoint topLeft;
};

class FormPictures {
 public:
  static constexpr std::size_t kBudgetBytes = std::size_t{64} << 20;
  /// Past this many pixels a picture is cut to the clip it is asked for.
  static constexpr double kMostWholePixels = 4e6;

  explicit FormPictures(std::size_t budgetBytes = kBudgetBytes) : budget_(budgetBytes) {}
  /// The pictures the page views share.
  static FormPictures& Shared();

  /// The picture of a form painted in a space that `toPixels` maps to
  /// physical pixels (the form's own /Matrix applies inside it), as far as
  /// it meets `clip`. Null when nothing of it shows or it cannot be drawn.
  /// Raises for an object that is no form.
  const FormPicture* Draw(QPDFObjectHandle form, const QTransform& toPixels, const QRect& clip);

  /// Forgets what the forms were found to hold (a document changed):
  /// they are read again when next drawn.
  void ForgetContents() { fingerprints_.clear(); }

  std::size_t bytes() const { return bytes_; }
  std::size_t count() const { return entries_.size(); }
  /// How many pictures were drawn (for measuring).
  std::uint64_t drawnCount() const { return drawn_; }

 private:
  // What the form holds, the matrix without its whole-pixel move, and the
  // part drawn relative to that move.
  using Key = std::tuple<std::uint64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                         std::int64_t, std::int64_t, int, int, int, int>;
  struct Entry {
    FormPicture picture;
    std::list<Key>::iterator use;
  };
  void Keep(const Key& key, FormPicture picture);

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t drawn_ = 0;
  std::uint64_t FingerprintOf(QPDFObjectHandle form);

  std::map<Key, Entry> entries_;
  std::list<Key> uses_;  // most recent first
  // What each indirect form held when last read, until ForgetContents.
  std::map<std::pair<const void*, QPDFObjGen>, std::uint64_t> fingerprints_;
};

/// A picture of `size` pixels of a form painted in the space `toPixels`
/// maps to those pixels, with alpha; not kept. Raises for an object that
/// is no form; null when it cannot be drawn.
QImage RenderForm(QPDFObjectHandle form, const QTransform& toPixels, QSize size);

/// The composition mode a form asks for with the first blend mode of its
/// graphics states (/BM), SourceOver for none or Normal.
QPainter::CompositionMode FormBlendMode(QPDFObjectHandle form);

/// The form's /BBox mapped by its /Matrix; nothing for a form without one.
std::optional<QRectF> FormBounds(QPDFObjectHandle form);

}  // namespace verdant
