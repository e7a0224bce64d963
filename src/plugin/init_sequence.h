#pragma once
// The init and term sequences: the ordered steps that create every
// long-lived object of the plug-in and tear them down again.

#include <span>

#include "sequence_step.h"

namespace vidadi {

/// The init steps in order; the module Init walk is last.
std::span<const SequenceStep> InitSteps();
/// The term steps in order (not the reverse of init).
std::span<const SequenceStep> TermSteps();

/// Runs every init step once; answers the module Init walk's result.
bool RunInitSequence();
/// Runs every term step once.
void RunTermSequence();

}  // namespace vidadi
