#pragma once
// The built-in default properties of the comment tools, and their load and
// save against the user's stored defaults (preference "Vidadi"/"Vidadi").
// Sections: "Annot" for every tool, one per subtype, one per subtype and
// intent ("Line:LineDimension").

namespace vidadi {

class CAgg;

/// Writes the built-in tree into `tree`, entry by entry.
void BuildToolDefaults(CAgg& tree);
/// The built-in tree with the stored user defaults over it, handed to the
/// annotation factory.
void LoadToolDefaults();
/// Stores what differs from the built-in tree (the author always).
void SaveToolDefaults();

}  // namespace vidadi
