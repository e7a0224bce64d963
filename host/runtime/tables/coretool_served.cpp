// The host's "CoreTool" table.
#include "coretool_table.h"
#include "host/runtime/tables/served_table.h"
// ==== includes: system fonts ====
#include "host/text/fonts/font_ops.h"
// ==== end includes: system fonts ====
// ==== includes: tables ====
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/table_registry.h"
// ==== end includes: tables ====
// ==== includes: script and Unicode conversion ====
#include "host/runtime/text/script_ops.h"
// ==== end includes: script and Unicode conversion ====
// ==== includes: dates and streams ====
#include "host/runtime/time/host_time.h"
// ==== end includes: dates and streams ====
// ==== includes: files and streams ====
#include "host/document/streams/stream_from_file.h"
// ==== end includes: files and streams ====
// ==== includes: rich contents ====
#include "host/document/richtext/rich_contents_ops.h"
// ==== end includes: rich contents ====
// ==== includes: low-level saves ====
#include "host/document/serialize/low_level_file.h"
// ==== end includes: low-level saves ====
// ==== includes: rich text conversion ====
#include "host/text/layout/conversion/rich_text_conversion.h"
// ==== end includes: rich text conversion ====
// ==== includes: glyph names ====
#include "host/text/fonts/glyph_name_ops.h"
// ==== end includes: glyph names ====
// ==== includes: threads of comments ====
#include "host/document/annots/annot_thread_ops.h"
// ==== end includes: threads of comments ====
// ==== includes: pdf versions ====
#include "host/document/serialize/pdf_version_ops.h"
// ==== end includes: pdf versions ====
// ==== includes: redaction ====
#include "host/redaction/redaction_ops.h"
// ==== end includes: redaction ====
// ==== includes: annotation groups ====
#include "host/comments/authoring/annot_groups.h"
// ==== end includes: annotation groups ====
// ==== includes: search object types ====
#include "host/viewer/find/search_types.h"
// ==== end includes: search object types ====
// ==== includes: page objects ====
#include "host/redaction/page_object_at_point.h"
// ==== end includes: page objects ====
// ==== includes: tagged structure ====
#include "host/document/structure/structure_ops.h"
// ==== end includes: tagged structure ====
// ==== includes: packages ====
#include "host/redaction/package_members.h"
// ==== end includes: packages ====
// ==== includes: text range lists ====
#include "host/viewer/textselect/text_range_lists.h"
// ==== end includes: text range lists ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const CoreToolTable kOperations = {
    .header = TableHeaderFor<CoreToolTable>(),
    // ==== tables ====
    .ImportTable =
        [](SXAtom name, std::uint32_t version) {
          return GuardHostOp([&] { return ImportTable(name, version); });
        },
    // ==== end tables ====
    // ==== script and Unicode conversion ====
    .ScriptToUnicode = &host_scripts::ScriptToUnicode,
    .ComposeUTF8 = &host_scripts::ComposeUTF8,
    .UnicodeToScript = &host_scripts::UnicodeToScript,
    .ScriptOfUnicode = &host_scripts::ScriptOfUnicode,
    // ==== end script and Unicode conversion ====
    // ==== dates and streams ====
    .CurrentDate = &CurrentDate,
    // ==== end dates and streams ====
    // ==== files and streams ====
    .NewStreamFromFile = &NewStreamFromFile,
    .CompleteStream = &CompleteStream,
    // ==== end files and streams ====
    // ==== rich contents ====
    .GetRichContents = &rich_contents::GetRichContents,
    .SetRichContents = &rich_contents::SetRichContents,
    // ==== end rich contents ====
    // ==== low-level saves ====
    .SaveZilDocToFile = &low_level_file::SaveZilDocToFile,
    // ==== end low-level saves ====
    // ==== system fonts ====
    .SysFontName = &fonts::SysFontName,
    .SysFontStyleKind = &fonts::SysFontStyleKind,
    .GetSysFontAttributes = &fonts::GetSysFontAttributes,
    .GetFontAttributes = &fonts::GetFontAttributes,
    // ==== end system fonts ====
    // ==== code pages ====
    .CodePageUnicodes = &fonts::CodePageUnicodes,
    // ==== end code pages ====
    // ==== rich text conversion ====
    .StyleFromCSS = &text_layout::StyleFromCSS,
    .RichTextFromText = &text_layout::RichTextFromText,
    .PlainTextOfRichText = &text_layout::PlainTextOfRichText,
    .RichTextToMarkup = &text_layout::RichTextToMarkup,
    // ==== end rich text conversion ====
    // ==== glyph names ====
    .UnicodeOfGlyphName = &fonts::UnicodeOfGlyphName,
    .GlyphNameOfUnicode = &fonts::GlyphNameOfUnicode,
    // ==== end glyph names ====
    // ==== threads of comments ====
    .AttachAnnotToAnnot = &threads::AttachAnnotToAnnot,
    .GetReplyParent = &threads::GetReplyParent,
    .GetThreadPosition = &threads::GetThreadPosition,
    .GetThreadRoot = &threads::GetThreadRoot,
    // ==== end threads of comments ====
    // ==== pdf versions ====
    .GetPDFVersion = &pdf_version::GetPDFVersion,
    .SetPDFMinorVersion = &pdf_version::SetPDFMinorVersion,
    // ==== end pdf versions ====
    // ==== redaction ====
    .ApplyRedaction = &redaction::ApplyRedaction,
    .PrepareDocForRedaction = &redaction::PrepareDocForRedaction,
    .SetDocStateBits = &redaction::SetDocStateBits,
    // ==== end redaction ====
    // ==== annotation groups ====
    .FirstGroupMember = &annot_groups::FirstGroupMember,
    .NextGroupMember = &annot_groups::NextGroupMember,
    .IsGroupedAnnot = &annot_groups::IsGroupedAnnot,
    .AddToGroup = &annot_groups::AddToGroup,
    .UngroupAnnot = &annot_groups::UngroupAnnot,
    .GroupHeadOfVidadi = &annot_groups::GroupHeadOfVidadi,
    // ==== end annotation groups ====
    // ==== search object types ====
    .RegisterSearchObjectType = &search_types::RegisterSearchObjectType,
    // ==== end search object types ====
    // ==== page objects ====
    .PageObjectAtPoint = &redaction::PageObjectAtPoint,
    // ==== end page objects ====
    // ==== tagged structure ====
    .StructElemAtPoint = &structure::StructElemAtPoint,
    // ==== end tagged structure ====
    // ==== packages ====
    .IsPackageDoc = &redaction::IsPackageDoc,
    .UpdatePackageMembers = &redaction::UpdatePackageMembers,
    // ==== end packages ====
    // ==== text range lists ====
    .NextRangeList = &textselect::NextRangeList,
    .RangeIntersectsQuad = &textselect::RangeIntersectsQuad,
    .RangeQuads = &textselect::RangeQuads,
    .DestroyRangeList = &textselect::DestroyRangeList,
    .RangeListText = &textselect::RangeListText,
    // ==== end text range lists ====
};

}  // namespace

ServedTable<CoreToolTable>& CoreToolServed() {
  static ServedTable<CoreToolTable> served{"CoreTool", kCoreToolVersion, kOperations};
  return served;
}

}  // namespace verdant
