#pragma once
// The authoring-handler record: through it the viewer works on comments as
// objects on the page, several at a time: it asks which subtypes a plug-in
// serves and what may be done with an annotation, and has the plug-in move,
// delete, copy and paste them.
//
// One plug-in hands its record to VerdViewUserInterface.
// RegisterAuthoringHandler; from then on the host owns it and ends it with
// Destroy when the viewer shuts down. Every callback runs on the main thread
// and receives the record first. A host error raised inside a callback
// reaches the caller unchanged. Rectangles and points are in the page's
// default user space (16.16).

#include <cstddef>
#include <cstdint>

#include "verd_geometry.h"
#include "verd_types.h"

/// Properties of a copied comment: the plug-in's, held by the host from
/// CopyAnnotProps until it hands them to FreeAnnotProps. They do not depend
/// on the document they came from, which may close meanwhile.
VERD_DECLARE_HANDLE(VerdAnnotProps);

/// Bits of GetAnnotAuthoringFlags.
enum VerdAuthoringFlag : std::uint32_t {
  kVerdAuthoringEditable = 0x02,
  kVerdAuthoringMovable = 0x04,  // moves with others; a paste centres it on the point
  kVerdAuthoringResizable = 0x08,
  kVerdAuthoringDeletable = 0x10,
  kVerdAuthoringCopyable = 0x20,
};

struct VerdAuthoringHandlerRecord {
  std::size_t size;  // sizeof(VerdAuthoringHandlerRecord)
  void* clientData;  // the plug-in's

  /// Puts the atom of every subtype served into the cabinet, under the
  /// keys "0", "1", ... in the plug-in's order.
  void (*ListSupportedTypes)(VerdAuthoringHandlerRecord* record, SXCabinet cabinet);
  /// What may be done with the annotation (VerdAuthoringFlag bits); `doc`
  /// may be null, and then the review's restrictions are not applied.
  std::uint32_t (*GetAnnotAuthoringFlags)(VerdAuthoringHandlerRecord* record, VXDoc doc,
                                          PDAnnot annot, std::uint16_t mask);
  /// Moves the annotation (keeping its size) so that its centre is the
  /// centre of `rect`, as one change that can be undone.
  bool (*CentreAnnotOnRect)(VerdAuthoringHandlerRecord* record, PDAnnot annot, VXPageView pageView,
                            const FixedRect* rect);
  /// Sets the annotation's rectangle in the document directly: no change
  /// record, no new appearance (the viewer scales the one it has).
  bool (*SetHostAnnotRect)(VerdAuthoringHandlerRecord* record, PDAnnot annot,
                           const FixedRect* rect);
  /// Deletes the annotation with its pop-up and replies, as one change that
  /// can be undone.
  bool (*DeleteAnnot)(VerdAuthoringHandlerRecord* record, PDAnnot annot, VXPageView pageView);
  /// Whether the annotation may be moved and resized freely.
  bool (*CanTransformAnnot)(VerdAuthoringHandlerRecord* record, PDPage page, PDAnnot annot);
  /// A copy of every property of the annotation; null when there is none.
  VerdAnnotProps (*CopyAnnotProps)(VerdAuthoringHandlerRecord* record, PDPage page, PDAnnot annot);
  /// Whether copied properties may become a comment of the page.
  bool (*CanPasteAnnot)(VerdAuthoringHandlerRecord* record, PDPage page, VerdAnnotProps props);
  /// A new comment of the page from copied properties, centred on `point`
  /// when it is movable; the selection of the page view's document is
  /// cleared first. Null when none was made.
  PDAnnot (*PasteAnnot)(VerdAuthoringHandlerRecord* record, VXPageView pageView, PDPage page,
                        const FixedPoint* point, VerdAnnotProps props);
  /// Frees copied properties (null is ignored).
  void (*FreeAnnotProps)(VerdAuthoringHandlerRecord* record, VerdAnnotProps props);
  /// The host lets go of the record: the plug-in frees what it holds.
  void (*Destroy)(VerdAuthoringHandlerRecord* record);
  /// The inner rectangle of a rotated annotation and its rotation in
  /// radians (`outAngle` may be null); false when the annotation is none of
  /// the plug-in's.
  bool (*GetAnnotRotation)(VerdAuthoringHandlerRecord* record, PDAnnot annot, FixedRect* outRect,
                           double* outAngle);
  /// Turns the annotation to an angle in radians about its inner rectangle.
  bool (*SetAnnotRotation)(VerdAuthoringHandlerRecord* record, PDAnnot annot, const FixedRect* rect,
                           double angle);
};
