#pragma once
// The init and term sequences: the ordered steps that create every
// long-lived object of the plug-in and tear them down again.

#include <span>
#include <string_view>
#include <vector>

#include "plugin/sequence_step.h"

namespace vidadi {

/// The init steps in order; the module Init walk is last.
std::span<const SequenceStep> InitSteps();
/// The term steps in order (not the reverse of init).
std::span<const SequenceStep> TermSteps();

/// Registers the script engine's hooks, then runs every init step once;
/// answers the module Init walk's result.
bool RunInitSequence();
/// Runs every term step once.
void RunTermSequence();

/// The names of the steps run since the last init sequence began, init and
/// term steps alike, in the order they ran.
const std::vector<std::string_view>& StepsRun();

}  // namespace vidadi
