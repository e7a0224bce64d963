// The host's "Forms" table.
#include "forms_table.h"
#include "host/forms/fdf_callbacks.h"
#include "host/forms/field_calculations.h"
#include "host/forms/stamp_appearance_file.h"
#include "host/forms/stamp_file_ops.h"
#include "host/tables/served_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const FormsTable kOperations = {
    .header = TableHeaderFor<FormsTable>(),
    .OpenDocFile = &forms::OpenDocFile,
    .SaveDocFile = &forms::SaveDocFile,
    .DocInfoDict = &forms::DocInfoDict,
    .DeletePage = &forms::DeletePage,
    .CompressDoc = &forms::CompressDoc,
    .ListFolder = &forms::ListFolder,
    .RunCalculations = &forms::RunCalculations,
    .ChooseAppearanceFile = &forms::ChooseAppearanceFile,
    .RegisterFDFCallback = &forms::RegisterFDFCallback,
    .UnregisterFDFCallback = &forms::UnregisterFDFCallback,
};

}  // namespace

ServedTable<FormsTable>& FormsServed() {
  static ServedTable<FormsTable> served{"Forms", kFormsVersion, kOperations};
  return served;
}

}  // namespace verdant
