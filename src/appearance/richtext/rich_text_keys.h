#pragma once
// The attribute keys of a rich-text span, interned on first use.

#include "core/host/cached_atom.h"

namespace vidadi {

/// Keys of a span's attribute dictionary (an atom-keyed CAgg).
struct RichTextKeys {
  static inline CachedAtom text{"text"};                    // the span's characters
  static inline CachedAtom textFont{"textFont"};            // resource font name
  static inline CachedAtom underline{"underline"};          // boolean
  static inline CachedAtom strikethrough{"strikethrough"};  // boolean
  static inline CachedAtom superscript{"superscript"};      // boolean
  static inline CachedAtom subscript{"subscript"};          // boolean
  static inline CachedAtom textSize{"textSize"};            // points, double
  static inline CachedAtom textColor{"textColor"};          // colour
  static inline CachedAtom alignment{"alignment"};          // "center", "right", else left
  static inline CachedAtom fontStyle{"fontStyle"};          // CSS style atom
  static inline CachedAtom fontWeight{"fontWeight"};        // CSS weight integer
  static inline CachedAtom fontFamily{"fontFamily"};        // array of family atoms
  static inline CachedAtom fontStretch{"fontStretch"};      // CSS stretch atom
  static inline CachedAtom endParagraph{"endParagraph"};    // the span closes a paragraph
  static inline CachedAtom endLine{"endLine"};              // a wrapped line ends in the run
  static inline CachedAtom endLineNum{"endLineNum"};        // that line's number
  static inline CachedAtom endLineIndex{"endLineIndex"};    // its offset from the run's start
  static inline CachedAtom changeMarker{"changeMarker"};    // edited since markers were cleared
};

}  // namespace vidadi
