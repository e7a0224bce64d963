#pragma once
// Who may read and change an annotation from a script: the document's
// permissions, asked only for the operations and names that need it.

#include <cstdint>

namespace vidadi {

class CPDAnnot;

/// Operations of the access rule, as the document's permissions know them.
enum class AnnotAccess : std::int32_t {
  kTransition = 2,
  kDestroy = 3,
  kChange = 4,
  kRead = 21,
};

/// Whether a script may do `access` to the annotation (null: refused),
/// for the property `name` when one is given.
bool CheckAnnotAccess(CPDAnnot* annot, AnnotAccess access, const char* name);

}  // namespace vidadi
