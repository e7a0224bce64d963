#pragma once
// "COMMENTS": the table the comments plug-in exports to other plug-ins.
// A selector table (VerdSelectorTable) at version 0x10000 only.
//
// Each selector holds a wrapped callback; an empty one is null. Callers run
// on the main thread, from host callbacks.

#include <cstdint>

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
