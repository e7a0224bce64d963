// The host's "Forms" table.
#include "forms_table.h"
#include "host/runtime/tables/served_table.h"
// ==== includes: stamp files ====
#include "host/forms/stamp_file_ops.h"
// ==== end includes: stamp files ====
// ==== includes: calculations ====
#include "host/forms/field_calculations.h"
// ==== end includes: calculations ====
// ==== includes: stamp appearances ====
#include "host/forms/stamp_appearance_file.h"
// ==== end includes: stamp appearances ====
// ==== includes: FDF callbacks ====
#include "host/forms/fdf_callbacks.h"
// ==== end includes: FDF callbacks ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const FormsTable kOperations = {
    .header = TableHeaderFor<FormsTable>(),
    // ==== stamp files ====
    .OpenDocFile = &forms::OpenDocFile,
    .SaveDocFile = &forms::SaveDocFile,
    .DocInfoDict = &forms::DocInfoDict,
    .DeletePage = &forms::DeletePage,
    .CompressDoc = &forms::CompressDoc,
    .ListFolder = &forms::ListFolder,
    // ==== end stamp files ====
    // ==== calculations ====
    .RunCalculations = &forms::RunCalculations,
    // ==== end calculations ====
    // ==== stamp appearances ====
    .ChooseAppearanceFile = &forms::ChooseAppearanceFile,
    // ==== end stamp appearances ====
    // ==== FDF callbacks ====
    .RegisterFDFCallback = &forms::RegisterFDFCallback,
    .UnregisterFDFCallback = &forms::UnregisterFDFCallback,
    // ==== end FDF callbacks ====
};

}  // namespace

ServedTable<FormsTable>& FormsServed() {
  static ServedTable<FormsTable> served{"Forms", kFormsVersion, kOperations};
  return served;
}

}  // namespace verdant
