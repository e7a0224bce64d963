#pragma once
// The filter's steps of the init and term sequences.

namespace vidadi {

/// Init: makes the filter, right after the annotation factory.
bool InitAnnotFilter();
/// Term: destroys it.
bool TermAnnotFilter();

}  // namespace vidadi
