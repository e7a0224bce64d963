// The host's "VerdTextServices" table.
#include "host/comments/textedit/annot_edit_ops.h"
#include "host/comments/textedit/edit_styling_ops.h"
#include "host/tables/served_table.h"
#include "host/text/layout/service/text_services_ops.h"
#include "verd_text_services_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const VerdTextServicesTable kOperations = {
    .header = TableHeaderFor<VerdTextServicesTable>(),
    .OpenContext = &text_layout::OpenContext,
    .CloseContext = &text_layout::CloseContext,
    .CreateLayout = &text_layout::CreateLayout,
    .LayoutPlainText = &text_layout::LayoutPlainText,
    .LayoutRichText = &text_layout::LayoutRichText,
    .LayoutTextAt = &text_layout::LayoutTextAt,
    .LayoutToContent = &text_layout::LayoutToContent,
    .MeasureText = &text_layout::MeasureText,
    .FitText = &text_layout::FitText,
    .UsedFonts = &text_layout::UsedFonts,
    .GetFontMetrics = &text_layout::GetFontMetrics,
    .ReleaseLayout = &text_layout::ReleaseLayout,
    .GetFamilyFontMetrics = &text_layout::GetFamilyFontMetrics,
    .FaceForCharacter = &text_layout::FaceForCharacter,
    .BeginAnnotEdit = &text_edit::BeginAnnotEdit,
    .EndAnnotEdit = &text_edit::EndAnnotEdit,
    .PlaceEditCaret = &text_edit::PlaceEditCaret,
    .GetEditRichText = &text_edit::GetEditRichText,
    .IsEditModified = &text_edit::IsEditModified,
    .GetEditTextBounds = &text_edit::GetEditTextBounds,
    .ActiveEditOfDoc = &text_edit::ActiveEditOfDoc,
    .IsAnnotBeingEdited = &text_edit::IsAnnotBeingEdited,
    .FinishAnnotEdit = &text_edit::FinishAnnotEdit,
    .EditCommand = &text_edit::EditCommand,
    .GetEditStyle = &text_edit::GetEditStyle,
    .ApplyEditStyle = &text_edit::ApplyEditStyle,
    .GetEditSelection = &text_edit::GetEditSelection,
    .AnnotOfEdit = &text_edit::AnnotOfEdit,
    .ApplyEditStyleToAll = &text_edit::ApplyEditStyleToAll,
    .SetEditLineSpacing = &text_edit::SetEditLineSpacing,
};

}  // namespace

ServedTable<VerdTextServicesTable>& VerdTextServicesServed() {
  static ServedTable<VerdTextServicesTable> served{"VerdTextServices", kVerdTextServicesVersion,
                                                   kOperations};
  return served;
}

}  // namespace verdant
