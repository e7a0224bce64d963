// The host's "CoreTool" table.
#include "coretool_table.h"
#include "host/comments/authoring/annot_groups.h"
#include "host/document/annots/annot_thread_ops.h"
#include "host/document/richtext/rich_contents_ops.h"
#include "host/document/serialize/low_level_file.h"
#include "host/document/serialize/pdf_version_ops.h"
#include "host/document/streams/stream_from_file.h"
#include "host/redaction/package_members.h"
#include "host/redaction/page_object_at_point.h"
#include "host/redaction/redaction_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/table_registry.h"
#include "host/runtime/text/script_ops.h"
#include "host/runtime/time/host_time.h"
#include "host/structure/structure_ops.h"
#include "host/tables/served_table.h"
#include "host/text/fonts/font_ops.h"
#include "host/text/fonts/glyph_name_ops.h"
#include "host/text/layout/conversion/rich_text_conversion.h"
#include "host/viewer/find/search_types.h"
#include "host/viewer/textselect/text_range_lists.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const CoreToolTable kOperations = {
    .header = TableHeaderFor<CoreToolTable>(),
    .ImportTable =
        [](SXAtom name, std::uint32_t version) {
          return GuardHostOp([&] { return ImportTable(name, version); });
        },
    .ScriptToUnicode = &host_scripts::ScriptToUnicode,
    .ComposeUTF8 = &host_scripts::ComposeUTF8,
    .UnicodeToScript = &host_scripts::UnicodeToScript,
    .ScriptOfUnicode = &host_scripts::ScriptOfUnicode,
    .CurrentDate = &CurrentDate,
    .NewStreamFromFile = &NewStreamFromFile,
    .CompleteStream = &CompleteStream,
    .GetRichContents = &rich_contents::GetRichContents,
    .SetRichContents = &rich_contents::SetRichContents,
    .SaveZilDocToFile = &low_level_file::SaveZilDocToFile,
    .SysFontName = &fonts::SysFontName,
    .SysFontStyleKind = &fonts::SysFontStyleKind,
    .GetSysFontAttributes = &fonts::GetSysFontAttributes,
    .GetFontAttributes = &fonts::GetFontAttributes,
    .CodePageUnicodes = &fonts::CodePageUnicodes,
    .StyleFromCSS = &text_layout::StyleFromCSS,
    .RichTextFromText = &text_layout::RichTextFromText,
    .PlainTextOfRichText = &text_layout::PlainTextOfRichText,
    .RichTextToMarkup = &text_layout::RichTextToMarkup,
    .UnicodeOfGlyphName = &fonts::UnicodeOfGlyphName,
    .GlyphNameOfUnicode = &fonts::GlyphNameOfUnicode,
    .AttachAnnotToAnnot = &threads::AttachAnnotToAnnot,
    .GetReplyParent = &threads::GetReplyParent,
    .GetThreadPosition = &threads::GetThreadPosition,
    .GetThreadRoot = &threads::GetThreadRoot,
    .GetPDFVersion = &pdf_version::GetPDFVersion,
    .SetPDFMinorVersion = &pdf_version::SetPDFMinorVersion,
    .ApplyRedaction = &redaction::ApplyRedaction,
    .PrepareDocForRedaction = &redaction::PrepareDocForRedaction,
    .SetDocStateBits = &redaction::SetDocStateBits,
    .FirstGroupMember = &annot_groups::FirstGroupMember,
    .NextGroupMember = &annot_groups::NextGroupMember,
    .IsGroupedAnnot = &annot_groups::IsGroupedAnnot,
    .AddToGroup = &annot_groups::AddToGroup,
    .UngroupAnnot = &annot_groups::UngroupAnnot,
    .GroupHeadOfVidadi = &annot_groups::GroupHeadOfVidadi,
    .RegisterSearchObjectType = &search_types::RegisterSearchObjectType,
    .PageObjectAtPoint = &redaction::PageObjectAtPoint,
    .StructElemAtPoint = &structure::StructElemAtPoint,
    .IsPackageDoc = &redaction::IsPackageDoc,
    .UpdatePackageMembers = &redaction::UpdatePackageMembers,
    .NextRangeList = &textselect::NextRangeList,
    .RangeIntersectsQuad = &textselect::RangeIntersectsQuad,
    .RangeQuads = &textselect::RangeQuads,
    .DestroyRangeList = &textselect::DestroyRangeList,
    .RangeListText = &textselect::RangeListText,
};

}  // namespace

ServedTable<CoreToolTable>& CoreToolServed() {
  static ServedTable<CoreToolTable> served{"CoreTool", kCoreToolVersion, kOperations};
  return served;
}

}  // namespace verdant
