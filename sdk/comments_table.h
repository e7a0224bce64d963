#pragma once
// "COMMENTS": the table the comments plug-in exports to other plug-ins.
// A selector table (VerdSelectorTable) at version 0x10000 only.
//
// Each selector holds a wrapped callback; an empty one is null. Callers run
// on the main thread, from host callbacks.

#include <cstddef>
#include <cstdint>

#include "verd_geometry.h"
#include "verd_progress.h"
#include "verd_text_ranges.h"
#include "verd_types.h"

inline constexpr const char* kCommentsTableName = "COMMENTS";
inline constexpr std::uint32_t kCommentsTableVersion = 0x10000;

enum CommentsSelector : std::uint32_t {
  kCommentsDoClick = 1,
  kCommentsDoRightClick = 2,
  kCommentsAdjustCursor = 3,
  kCommentsGetActiveToolCode = 4,
  kCommentsRegisterAnnotDriver = 5,
  kCommentsUnregisterAnnotDriver = 6,
  kCommentsSetExData = 7,
  kCommentsDispatchDriver = 8,
  kCommentsApplyRedactions = 9,
  kCommentsMarkSearchResultsForRedaction = 10,
  kCommentsAreRangesRedactionMarked = 11,
  kCommentsCreateMeasureLine = 12,
  kCommentsCreateMeasurePolyLine = 13,
  kCommentsCreateMeasurePolygon = 14,
  kCommentsSetClientCallback = 15,
  kCommentsClearClientCallback = 16,
  kCommentsObjectToCabinet = 17,
  kCommentsCabinetToObject = 18,
};
inline constexpr std::uint32_t kCommentsSelectorCount = 18;

/// A client's procedure stored by kCommentsSetClientCallback.
using CommentsClientProc = void (*)(void* clientData);
/// kCommentsSetClientCallback: stores one (procedure, data) pair; false when
/// a pair is stored already.
using CommentsSetClientCallbackProc = bool (*)(CommentsClientProc proc, void* clientData);
/// kCommentsClearClientCallback: clears the pair when both words match the
/// stored ones; false otherwise, changing nothing.
using CommentsClearClientCallbackProc = bool (*)(CommentsClientProc proc, void* clientData);

/// A colour of a measurement preview: device RGB, each 0 to 1.
struct CommentsPreviewColor {
  double red;
  double green;
  double blue;
};

/// How a measuring plug-in wants its line, polyline or polygon drawn while
/// it measures (kCommentsCreateMeasure*). The caller owns everything.
struct CommentsLineDrawRequest {
  std::size_t size;    // sizeof(CommentsLineDrawRequest)
  SXAtom intent;       // selects the stored Line tool defaults
  SXAtom startEnding;  // kNullAtom: the tool's default ending
  SXAtom endEnding;
  double leaderLength;                      // the Line's "LL"
  double leaderExtension;                   // "LLE"
  double leaderOffset;                      // "LLO"
  SXText label;                             // the measurement text, or null
  ZilDoc doc;                               // where the preview form is made
  bool drawLine;                            // false: only the marker (and label)
  const CommentsPreviewColor* lineColor;    // null: the tool's colours
  const CommentsPreviewColor* markerColor;  // null: the current colours
  const FixedPoint* marker;                 // centre of the marker square, or null
  bool fillMarker;
  FixedPoint labelAnchor;
};

/// kCommentsCreateMeasureLine: the preview of a line between two points of
/// the page view's current page (page space): a form made in the request's
/// document (a null object when nothing was drawn) and its bounding box.
/// Host errors leave both outputs as they were.
using CommentsMeasureLineProc = void (*)(VXPageView pageView, FixedPoint start, FixedPoint end,
                                         const CommentsLineDrawRequest* request, ZilObj* outForm,
                                         FixedRect* outBox);
/// kCommentsCreateMeasurePolyLine and kCommentsCreateMeasurePolygon: the
/// same for `count` points.
using CommentsMeasurePolyProc = void (*)(VXPageView pageView, const FixedPoint* points,
                                         std::int32_t count, const CommentsLineDrawRequest* request,
                                         ZilObj* outForm, FixedRect* outBox);

/// What a plug-in that owns a kind of extended annotation data ("ExData"
/// with a "Subtype") hands over with kCommentsRegisterAnnotDriver. The table
/// is copied; any entry may be null, and a null entry is skipped.
struct AnnotDriverTable {
  /// An annotation with the driver's ExData was made in the comments plug-in.
  void (*OnAnnotCreated)(PDAnnot annot);
  /// Label editing: an edit object, or null when the driver does not edit;
  /// then the result that EndEdit gives for it.
  void* (*BeginEdit)(SXAtom exDataSubtype);
  void* (*EndEdit)(void* edit);
  /// An event of the label editor; a present entry means it is handled.
  void (*HandleEvent)(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c, std::uintptr_t d);
  /// The annotation's rectangle as the driver sees it.
  void (*GetRect)(PDAnnot annot, std::uintptr_t arg, FixedRect* out);
  /// An object for script access to the annotation's data.
  ZilObj (*GetObject)(PDAnnot annot);
  /// The annotation was copied into another document (export).
  void (*OnAnnotCopied)(PDAnnot source, PDAnnot copy);
  /// An annotation was taken on import.
  void (*OnImport)(PDDoc doc, PDPage page, PDAnnot annot);
  /// True when the driver set the cursor itself.
  bool (*SetCursor)(PDAnnot annot, std::uintptr_t cursorArg);
  /// Fills `copy` (a new dictionary) from the annotation's ExData dictionary.
  void (*CopyExData)(ZilObj exData, ZilObj copy);
  /// The ExData object about to be stored on an annotation of the page.
  void (*StoreExData)(PDPage page, ZilObj exData);
  /// Writes / reads ExData for comments carried in feeds; Read answers true
  /// when it put an object into `out`.
  void (*WriteExData)(SXStream out, ZilObj exData);
  bool (*ReadExData)(ZilDoc doc, ZilObj* out, SXStream in);
};

/// kCommentsRegisterAnnotDriver: registers (a null table: nothing) or
/// replaces the driver of an ExData subtype.
using CommentsRegisterAnnotDriverProc = void (*)(SXAtom key, const AnnotDriverTable* table);
/// kCommentsUnregisterAnnotDriver: forgets it; an unknown key is ignored.
using CommentsUnregisterAnnotDriverProc = void (*)(SXAtom key);
/// kCommentsSetExData: the word is taken as an icon value, which removes the
/// annotation's "ExData"; the change is recorded and stamps "modDate".
using CommentsSetExDataProc = void (*)(PDAnnot annot, std::uintptr_t value);
/// kCommentsObjectToCabinet: a new cabinet (the caller destroys it) of a
/// low-level object; repeated containers and streams become empty entries.
using CommentsObjectToCabinetProc = SXCabinet (*)(ZilObj object);
/// kCommentsCabinetToObject: a low-level object made in `doc`.
using CommentsCabinetToObjectProc = ZilObj (*)(ZilDoc doc, SXCabinet cabinet);

// Mouse events another plug-in forwards to the comments plug-in: to the
// handler of the annotation's subtype when the annotation is valid and has
// one of ours, else to the active tool of ours. `key` names the caller's
// kind of extended data (an annotation driver's key) for the tool's use.
// Device coordinates of the page view. False when nothing took the event
// or it failed.

/// kCommentsDoClick and kCommentsDoRightClick.
using CommentsDoClickProc = bool (*)(SXAtom key, PDAnnot annot, VXPageView pageView, double x,
                                     double y, std::int16_t modifiers, std::int16_t clickCount);
/// kCommentsAdjustCursor: true when a cursor was set.
using CommentsAdjustCursorProc = bool (*)(SXAtom key, PDAnnot annot, VXPageView pageView, double x,
                                          double y);
/// kCommentsGetActiveToolCode: the number of the active commenting tool in
/// the fixed order ("Hand" 0, "Select" 1, "Ink" 2, ...); -1 when the active
/// tool is none of them; 0 after a failure.
using CommentsGetActiveToolCodeProc = std::int32_t (*)();
/// kCommentsDispatchDriver: a key event of a registered driver, to the
/// annotation's handler (as a key on the page view `word`) or the active
/// tool; false when no driver is registered under `key`.
using CommentsDispatchDriverProc = bool (*)(SXAtom key, PDAnnot annot, std::uintptr_t word,
                                            std::uint16_t code, std::int16_t flags);

/// kCommentsApplyRedactions: applies every redaction mark of the viewer
/// document (and of the PDF documents a package holds) as the "Apply
/// Redactions" button does; with `ask` false there is neither the
/// confirmation nor the offer to remove hidden information. Failures are
/// shown to the user; nothing is answered.
using CommentsApplyRedactionsProc = void (*)(VXDoc doc, bool ask);

/// Where kCommentsMarkSearchResultsForRedaction reports how far it got and
/// asks whether to stop. Progress is told only when the monitor has a
/// SetCurrentValue; the cancel procedure is asked whenever it is present.
struct CommentsSearchProgress {
  std::uint32_t size;  // sizeof(CommentsSearchProgress)
  const VerdProgressMonitor* monitor;
  void* monitorData;
  VerdCancelProc cancel;
  void* cancelData;
};
/// The text in a progress template that is replaced by the count of lists
/// marked so far.
inline constexpr const char* kCommentsProgressCountField = "$PAGE_ONE$";

/// kCommentsMarkSearchResultsForRedaction: makes a redaction mark for each
/// page of each of the `count` range lists (and the lists chained after
/// each), with the stored look of new marks, all as one step for undo. The
/// cancel procedure is asked before each list; a cancel stops there,
/// keeping the marks made. A count starts at `start` and grows by one per
/// list; whenever it is a multiple of `step` (a step below 1 counts as 1)
/// the monitor's value is set to count / step and, with a template, its
/// text to a copy in which kCommentsProgressCountField reads the count. `progress` and
/// `progressTemplate` may be null; the lists stay the caller's. Failures are shown to the user.
using CommentsMarkSearchResultsProc = void (*)(VXDoc doc, const PDTextRangeList* lists,
                                               std::int32_t count,
                                               const CommentsSearchProgress* progress,
                                               SXText progressTemplate, void* reserved,
                                               std::int32_t step, std::int32_t start);
/// kCommentsAreRangesRedactionMarked: whether every range of the list and
/// of the lists chained after it overlaps a redaction mark of its page
/// (true for a list without ranges); false without a document or a list.
using CommentsAreRangesMarkedProc = bool (*)(PDDoc doc, PDTextRangeList list);
