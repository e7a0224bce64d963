#pragma once
// Applying redaction marks: every mark of a document becomes areas of one
// request to the host's redaction engine, which removes what lies under
// them and paints their overlays; the marks then go.

#include <cstdint>
#include <list>
#include <vector>

#include "core/text/host_text.h"
#include "coretool_table.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

/// The areas of a document's marks and the texts they point at.
struct CollectedAreas {
  std::vector<RedactionArea> areas;
  std::vector<CPDAnnot*> marks;  // in collection order, each once
  std::list<CHostText> texts;    // kept alive for the request
};

/// The quad of a rectangle: upper left, upper right, lower left, lower right.
FixedQuad QuadOfRect(const FixedRect& rect);

/// Reads every mark of the document the registry holds, page by page.
CollectedAreas CollectRedactionAreas(PDDoc doc);

/// The whole run for a viewer document: permission, a mark test (an alert
/// when there is none), with `ask` the confirmation, the request, the
/// marks' deletion and then with `ask` the offer to remove hidden
/// information. A package's documents are applied too, each written back
/// into the package. Host errors travel on after the busy state is restored.
void ApplyRedactions(VXDoc doc, bool ask);
/// The same run for a document that may have no window (`shown` null), as
/// a batch run has it: there is then no offer to remove hidden
/// information. Answers whether marks were applied.
bool ApplyRedactionsTo(PDDoc doc, VXDoc shown, bool ask);

/// Whether the document is a package of documents.
bool IsPackage(PDDoc doc);
/// Whether a document the package carries holds marks (each is opened to
/// look).
bool PackageMembersHaveMarks(PDDoc package);

/// The entry other plug-ins call (kCommentsApplyRedactions): the run of
/// ApplyRedactions inside the plug-in's guard, a failure shown.
void ApplyRedactionsEntry(VXDoc doc, bool ask);

/// The apply button's procedures.
void ApplyRedactionsCommand();
bool ApplyRedactionsEnabled();

}  // namespace vidadi
