#pragma once
// CIconCatalog: the icons that note, sound and file-attachment comments
// show, by name, and their appearance forms for a colour.
//
// A form is built from the icon's template with the colour and a contrast
// colour, and cached under "~icon+<name>+<colour>" in the document's
// appearance library (so it is saved with the document and shared by every
// comment of that icon and colour) or, for callers that do not store, in a
// private scratch document. One catalogue per process, made by the first
// user; main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/agg/color_value.h"
#include "core/text/text_string.h"
#include "verd_annot_handler_record.h"
#include "verd_fixed.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

struct IconRecord {
  CTextStringPtr name;  // single-byte; also the annotation's "Name"
  CTextStringPtr displayName;
  std::string content;  // the template
  Fixed width;
  Fixed height;
  std::uint32_t kindMask = 0;  // kIconKind... bits
  std::uint32_t fontSet = 0;   // standard font resources the form names
};

class CIconCatalog {
 public:
  /// The catalogue, or null before CreateInstance.
  static CIconCatalog* Instance();
  /// Makes and fills the catalogue when there is none; answers it.
  static CIconCatalog& CreateInstance();
  /// Term step: closes the scratch document and forgets every icon.
  static bool DestroyInstance();

  CIconCatalog() = default;
  ~CIconCatalog();
  CIconCatalog(const CIconCatalog&) = delete;
  CIconCatalog& operator=(const CIconCatalog&) = delete;

  /// Starts from no icons and adds the built-in ones.
  void LoadBuiltInIcons();
  /// Copies both texts; an icon of the same name is replaced.
  void AddIcon(const TextString* name, const TextString* displayName, std::uint32_t kindMask,
               std::uint32_t fontSet, Fixed width, Fixed height, const char* content);

  // Queries by name: the name must be single-byte text as stored (a UTF-16
  // name with the same letters is not found). An unknown name answers false
  // and leaves the outputs alone.
  /// Appends a copy of every name, in byte order.
  void ListNames(TextStringVector& out) const;
  bool GetDisplayName(const TextString* name, TextString* out) const;
  bool GetKindMask(const TextString* name, std::uint32_t& out) const;
  bool GetIconSize(const TextString* name, Fixed& width, Fixed& height) const;
  /// The largest width and the largest height, in whole points, over the
  /// icons sharing a bit with the mask; both 0 when none does.
  void GetMaxIconSize(std::uint16_t kindMask, std::int16_t& width, std::int16_t& height) const;

  /// The icon's form in `target` for the colour: the document's cached one,
  /// else the scratch document's, else a new one. With `store` (and a
  /// document-model document) the form is kept in the document's library.
  /// The null object for an unknown icon.
  ZilObj MakeIconAppearance(ZilDoc target, const TextString* name, const ColorValue& color,
                            bool store);
  /// The icon as a picture for lists and buttons: its form for the colour
  /// made in the document's low-level document (not stored) and drawn off
  /// the screen into the rectangle through `matrix` (RenderFormToImage).
  /// The caller frees the picture (VerdViewUserInterface.ReleaseIcon).
  /// Defined with the page view's rendering, in src/ui/pageview.
  VerdIcon RenderIconImage(PDDoc doc, const TextString* name, const ColorValue& color,
                           const DeviceRect& rect, const FixedMatrix& matrix, bool whiteBackground);
  /// The icon as the picture of a list cell `width` by `height` pixels:
  /// fitted with its proportions kept and centred into the cell less 1 pixel
  /// at the left and top, 4 at the right and 2 at the bottom, on a
  /// see-through background. Null for an unknown icon. Defined with
  /// RenderIconImage.
  VerdIcon RenderIconCell(PDDoc doc, const TextString* name, const ColorValue& color,
                          std::int32_t width, std::int32_t height);
  /// "~icon+<name>+<colour text>", single-byte when it fits, else UTF-16.
  static void MakeAppearanceKey(TextString* out, const TextString* name, const ColorValue& color);
  /// A new form XObject in `target` from the icon's template.
  ZilObj BuildIconForm(ZilDoc target, const IconRecord& icon, const ColorValue& stroke,
                       const ColorValue& fill);

  /// A single-byte icon name as the catalogue keys it.
  static CTextStringPtr NameText(const char* name);

 private:
  const IconRecord* Find(const TextString* name) const;
  PDDoc ScratchDocument();

  std::map<CTextStringPtr, std::unique_ptr<IconRecord>, CTextStringLess> icons_;
  PDDoc scratch_ = nullptr;
};

}  // namespace vidadi
