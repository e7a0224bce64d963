#pragma once
// Which tabs, in which order, and which title the Properties window shows
// for a selection of comments.

#include <vector>

#include "string_ids.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

struct PanelSet {
  StringId title;
  std::vector<const char*> panels;  // panel ids, in order
};

PanelSet PanelSetOfSelection(const std::vector<CPDAnnot*>& selection);

}  // namespace vidadi
