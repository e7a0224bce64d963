#pragma once
// Text range lists: pieces of a document's page text, as the viewer reads
// it for selecting and searching, handed between the host and plug-ins.
//
// A range is one run of characters on one page. A list holds ranges of one
// document in reading order and may have a further list chained after it
// (CoreTool.NextRangeList), which belongs to it. Lists are the host's: the
// operation that made one says who destroys it (CoreTool.DestroyRangeList,
// which takes the lists chained after it too). A range handle is valid
// while its list lives. A list's lines are CoreTool.RangeQuads of its
// ranges, its text CoreTool.RangeListText. Main thread only.

#include <cstdint>

#include "verd_types.h"

VERD_DECLARE_HANDLE(PDTextRangeList);  // ranges of one document's text
VERD_DECLARE_HANDLE(PDTextRange);      // one run of characters on one page

/// PDModel.EnumRangeList's procedure: one range and its page (from 0).
/// Answers false to stop the enumeration.
using PDTextRangeProc = bool (*)(std::int32_t page, PDTextRange range, void* clientData);
