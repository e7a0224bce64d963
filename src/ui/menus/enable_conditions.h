#pragma once
// The one enable test of the plug-in's commands and tool buttons: a word of
// condition bits, each a question about the front viewer document, asked
// in a fixed order until one fails. The word travels as an enable
// procedure's client data.

#include <cstdint>

namespace vidadi {

enum EnableCondition : std::uint32_t {
  kEnableAlways = 0x1,                // true at once, nothing else asked
  kEnableNever = 0x2,                 // false at once
  kNeedsDocument = 0x4,               // a front document exists
  kCanChangeVidadi = 0x8,             // it allows comment changes, the review too
  kNoCondition = 0x10,                // asks nothing (0x20 and 0x40 neither)
  kTextSelected = 0x80,               // its selection is text
  kToolDocTest = 0x100,               // the tool layer's document test holds
  kNotToolDocTest = 0x200,            // ... does not hold
  kExternalDoc = 0x400,               // shown inside another application
  kNotExternalDoc = 0x800,            // not shown inside another application
  kCollabDoc = 0x1000,                // a review document
  kWorkflowDoc = 0x2000,              // has a workflow record of type 1 or 2
  kSummaryAllowed = 0x4000,           // comments may be summarized
  kToolsShownWhereExternal = 0x8000,  // a document; in another application a
                                      // review one or one showing the tools
  kTrueWithoutDocument = 0x10000,     // true at once without a document
  kNotCollabDoc = 0x20000,
  kNoWorkflowDoc = 0x40000,
  kDocModifyAllowed = 0x80000,  // the document may be changed (object 1, operation 4)
};

/// True when the front viewer document meets every condition of `flags`.
bool EvaluateEnableConditions(std::uint32_t flags);

/// EvaluateEnableConditions as a host enable procedure: the client data is
/// the condition word. A host error answers false.
bool EnableConditionsProc(void* conditions);

/// The client data that carries a condition word.
inline void* ConditionData(std::uint32_t flags) {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(flags));
}

}  // namespace vidadi
