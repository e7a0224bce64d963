#pragma once
// Host notifications: numbered events that plug-ins register handlers for.
//
// Handlers run on the main thread, in order of priority (higher first) and,
// within one priority, in order of registration. A handler may register or
// unregister handlers, itself included, while a notification is delivered.

#include <cstdint>

#include "verd_types.h"

/// The numbers of the notifications this host sends. Numbers are fixed:
/// plug-ins name them.
enum class VerdNotification : std::uint32_t {
  kAppDidStart = 0,  // start-up is over: the organizer accepts providers
  kAppWillQuit = 1,
  kSelectionWillChange = 9,         // viewerDoc, document: the host is about to change what
                                    // is selected (or the selected comments) as a whole
  kSelectionDidChange = 10,         // viewerDoc, document: it is done; show the selection anew
  kPagesDidInsert = 16,             // document, pageNumber: inserted after, lastPageNumber
  kPagesWillDelete = 21,            // document, pageNumber .. lastPageNumber
  kPagesDidDelete = 22,             // document, pageNumber .. lastPageNumber
  kPageContentsChanged = 24,        // document, page, pageNumber
  kPagesNeedAppearances = 26,       // document, pageNumber .. lastPageNumber (-1: all)
  kDocDidSave = 33,                 // document, error
  kAnnotWillBeAdded = 35,           // page, pageNumber, annot
  kAnnotDidAdd = 36,                // page, pageNumber, annot
  kAnnotWillBeRemoved = 37,         // page, pageNumber, annotIndex, annot
  kAnnotWillChange = 40,            // annot, key
  kAnnotDidChange = 41,             // annot, key, error
  kAnnotAddedToSelection = 52,      // viewerDoc, document, pageNumber, annot
  kAnnotRemovedFromSelection = 53,  // viewerDoc, document, pageNumber, annot
  kDocWillSave = 56,                // document, saveFlags
  kDocWillClose = 59,               // document
  kDocImportBegin = 62,             // document: comments are about to come in
  kDocImportEnd = 73,               // document: the import is over (error: its failure)
  kDocDidOpen = 89,                 // document
  kPrefSectionDidChange = 91,       // key: the atom of the preference section that changed
                                    // and was written ("Identity": the user's identity)
  kAnnotEditDidEnd = 114,           // viewerDoc, annot: an in-place text edit is over
  kAppPluginsDidInit = 115,         // every plug-in has initialised; start-up goes on
  kToolkitsWillEnd = 116,           // the dialog toolkits go: give their suites back
  kAnnotEditDidBegin = 117,         // viewerDoc, annot: an in-place text edit began
};

/// Bits of VerdNotice.saveFlags.
enum VerdSaveFlag : std::uint32_t {
  // The document's objects are renumbered by the save: dictionaries held
  // across it are other objects afterwards. Annotation handles stay valid
  // and answer their annotation's new dictionary.
  kSaveRenumbers = 1u << 2,
};

/// What a notification carries. Fields that a notification does not use are
/// null or 0.
struct VerdNotice {
  VerdNotification number;
  PDDoc document;
  VXDoc viewerDoc;
  PDPage page;
  PDAnnot annot;
  std::int32_t pageNumber;
  std::int32_t error;  // 0, or the host error of the event
  SXAtom key;          // the dictionary key of an annotation change
  std::int32_t lastPageNumber;
  std::int32_t annotIndex;  // the annotation's place in its page's list
  std::uint32_t saveFlags;  // VerdSaveFlag bits
};

/// A notification handler: the notice and the data it was registered with.
using VerdNotifyProc = void (*)(const VerdNotice* notice, void* clientData);

/// An idle procedure: called no more often than once per period.
using VerdIdleProc = void (*)(void* clientData);
/// Periods of idle procedures count ticks of 1/60 s.
inline constexpr std::int32_t kTicksPerSecond = 60;

/// A deferred call: run once from the event loop, after the current event.
using VerdDeferredProc = void (*)(void* clientData);

inline constexpr std::int32_t kDefaultNotifyPriority = 0;
