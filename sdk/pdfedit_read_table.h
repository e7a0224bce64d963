#pragma once
// "PDFEditRead": reading page content objects. Version 0x40000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_font_types.h"
#include "verd_geometry.h"
#include "verd_table.h"

// Page content as a list of elements: each painting operation (a path, a
// text object, an image or form) or balanced "q" ... "Q" group, with the
// state operators before it. Handles are the caller's until Release.
VERD_DECLARE_HANDLE(PDEObject);      // any of the handles below, for Release
VERD_DECLARE_HANDLE(PDEContent);     // a parsed list of elements
VERD_DECLARE_HANDLE(PDEElement);     // one element (a new path, too)
VERD_DECLARE_HANDLE(PDEColorSpace);  // a colour space for element states

inline PDEObject AsPDEObject(PDEContent handle) { return reinterpret_cast<PDEObject>(handle); }
inline PDEObject AsPDEObject(PDEElement handle) { return reinterpret_cast<PDEObject>(handle); }
inline PDEObject AsPDEObject(PDEColorSpace handle) { return reinterpret_cast<PDEObject>(handle); }

struct PDFEditReadTable {
  VerdTableHeader header;

  // Operations are added as features call on them.

  /// The elements of content streams (a stream, an array of them, or the
  /// null object for none) drawn with the resources; kErrBadParameter names
  /// the stream and why when it cannot be parsed.
  PDEContent (*ContentFromStreams)(ZilObj contents, ZilObj resources);
  /// The element at a 0-based index, or null past the end. It stays the
  /// content's: the caller does not release it.
  PDEElement (*ElementAt)(PDEContent content, std::int32_t index);
  /// The element's painted area on the page (before clipping); an element
  /// whose extent is unknown answers the largest rectangle.
  void (*ElementBBox)(PDEElement element, FixedRect* outBox);
  /// Lets go of a content, a path not inserted, or a colour space.
  void (*Release)(PDEObject object);
  /// What the page's content paints inside marked content of an id ("BDC"
  /// with /MCID ... "EMC") as one element for ElementBBox, with text
  /// measured glyph by glyph: the caller's until ReleaseElement. Null when
  /// the page paints nothing under that id. kErrBadParameter for an object
  /// that is no page dictionary; kErrBadPageContent for content that
  /// cannot be parsed.
  PDEElement (*AcquireElement)(ZilObj page, std::int32_t mcid);
  /// The same for marked content inside a form XObject (`stream`, the
  /// stream of a "MC" kid) as the page paints it with "Do": in page space,
  /// through the form's matrix. Null when the page paints nothing of it.
  PDEElement (*AcquireStreamElement)(ZilObj page, ZilObj stream, std::int32_t mcid);
  /// Lets go of an element of AcquireElement; null is ignored.
  void (*ReleaseElement)(PDEElement element);
  /// The font's dictionary, owned by the font's document (a created font's
  /// scratch document lives until ReleaseFont).
  ZilObj (*FontObject)(PDEFont font);
  /// True when the dictionary (or its descendant) carries a font file.
  bool (*FontIsEmbedded)(PDEFont font);
  /// Ends a page-content font; null is ignored.
  void (*ReleaseFont)(PDEFont font);
};

inline constexpr std::uint32_t kPDFEditReadVersion = 0x40000;
