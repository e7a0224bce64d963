#pragma once
// The border choices a user picks from: no border, solid, a dash pattern or
// a cloudy border of some intensity. A style writes itself into an
// annotation's script properties ("style", "dash", "width",
// "borderEffectStyle", "borderEffectIntensity") and is compared with the
// style read back from an annotation to find its entry in a list. Styles
// are immutable once made. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "appearance/writer/content_stream_writer.h"
#include "core/text/host_text.h"
#include "verd_fixed.h"
#include "verd_types.h"

namespace vidadi {

class CAgg;

/// Kind codes, as lists and peers compare them.
enum class LineStyleKind : std::int32_t { kDashed = 0, kNoBorder = 1, kSolid = 2 };

class CLineStyle {
 public:
  virtual ~CLineStyle() = default;
  CLineStyle(const CLineStyle&) = delete;
  CLineStyle& operator=(const CLineStyle&) = delete;

  virtual LineStyleKind GetKind() const = 0;
  /// "D" for dashes, "S" otherwise.
  virtual SXAtom GetBorderStyleAtom() const = 0;
  /// Same class; dashed styles also need the same dash lengths.
  virtual bool IsSameKind(const CLineStyle& other) const = 0;

  /// The border effect: "S" plain or "C" cloudy.
  SXAtom GetStyleAtom() const { return effectStyle_; }
  /// The icon file shown in lists; empty when the style has none.
  const std::string& GetIconName() const { return iconName_; }
  /// Copies the localized name (empty when the style has none).
  void GetLabel(CHostText& out) const;
  /// Same intensity, same effect and same kind; labels and icons never count.
  bool Equals(const CLineStyle& other) const;
  /// Writes the effect, "style" and the stroke properties into a property
  /// dictionary, creating or overwriting each entry.
  void ApplyToProperties(CAgg& props) const;

 protected:
  /// A label index of 0 or below gives no label; a null icon name no icon.
  CLineStyle(std::int32_t labelIndex, const char* iconName, SXAtom effectStyle, Fixed intensity);
  /// "dash" and, where the style asks, "width".
  virtual void WriteStrokeProperties(CAgg& props) const = 0;

 private:
  SXAtom effectStyle_;
  Fixed intensity_;
  std::string iconName_;
  CHostText label_;
};

class CNoBorderStyle : public CLineStyle {
 public:
  CNoBorderStyle(std::int32_t labelIndex, const char* iconName);
  LineStyleKind GetKind() const override { return LineStyleKind::kNoBorder; }
  SXAtom GetBorderStyleAtom() const override;
  bool IsSameKind(const CLineStyle& other) const override;

 protected:
  /// No dashes and width 0, whatever was there.
  void WriteStrokeProperties(CAgg& props) const override;
};

/// Solid, and cloudy when the effect is "C" with an intensity above 0.
class CSolidStyle : public CLineStyle {
 public:
  CSolidStyle(std::int32_t labelIndex, const char* iconName, SXAtom effectStyle, Fixed intensity);
  LineStyleKind GetKind() const override { return LineStyleKind::kSolid; }
  SXAtom GetBorderStyleAtom() const override;
  bool IsSameKind(const CLineStyle& other) const override;

 protected:
  /// No dashes; a width of exactly 0 becomes 1 so the border shows.
  void WriteStrokeProperties(CAgg& props) const override;
};

class CDashedStyle : public CLineStyle {
 public:
  /// Takes the count and the first count lengths; the phase is always 0.
  CDashedStyle(std::int32_t labelIndex, const char* iconName,
               const CContentStreamWriter::DashPattern& pattern, SXAtom effectStyle,
               Fixed intensity);
  /// From an annotation's "dash" array of numbers. An array longer than a
  /// pattern holds keeps its first lengths and equals no other style.
  CDashedStyle(std::int32_t labelIndex, const char* iconName, CAgg& lengths, SXAtom effectStyle,
               Fixed intensity);
  LineStyleKind GetKind() const override { return LineStyleKind::kDashed; }
  SXAtom GetBorderStyleAtom() const override;
  bool IsSameKind(const CLineStyle& other) const override;
  const CContentStreamWriter::DashPattern& pattern() const { return pattern_; }
  bool IsOverlong() const { return overlong_; }

 protected:
  /// The lengths as "dash"; a width of exactly 0 becomes 1.
  void WriteStrokeProperties(CAgg& props) const override;

 private:
  CContentStreamWriter::DashPattern pattern_;
  bool overlong_ = false;
};

}  // namespace vidadi
