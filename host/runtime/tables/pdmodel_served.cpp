// The host's "PDModel" table.
#include "pdmodel_table.h"

#include <cstddef>

#include "host/runtime/tables/served_table.h"
// ==== includes: fonts ====
#include "host/text/fonts/font_ops.h"
// ==== end includes: fonts ====
// ==== includes: documents and pages ====
#include "host/document/model/model_ops.h"
// ==== end includes: documents and pages ====
// ==== includes: text encoding ====
#include "host/runtime/text/script_ops.h"
// ==== end includes: text encoding ====
// ==== includes: document flags and selections ====
// ==== end includes: document flags and selections ====
// ==== includes: annotations ====
#include "host/document/annots/annot_ops.h"
// ==== end includes: annotations ====
// ==== includes: page words ====
#include "host/compare/compare_ops.h"
// ==== end includes: page words ====
// ==== includes: comments in FDF ====
#include "host/document/fdf/fdf_ops.h"
// ==== end includes: comments in FDF ====
// ==== includes: handlers ====
#include "host/document/annots/annot_handler_chain.h"
// ==== end includes: handlers ====
// ==== includes: permissions ====
#include "host/document/security/doc_permissions.h"
// ==== end includes: permissions ====
// ==== includes: page contents ====
#include "host/document/content/page_content_ops.h"
// ==== end includes: page contents ====
// ==== includes: file identifier ====
#include "host/document/model/file_id_ops.h"
// ==== end includes: file identifier ====
// ==== includes: saving under a name ====
#include "host/document/model/save_with_params_ops.h"
// ==== end includes: saving under a name ====
// ==== includes: text range lists ====
#include "host/viewer/textselect/text_range_lists.h"
// ==== end includes: text range lists ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDModelTable kOperations = {
    .header = TableHeaderFor<PDModelTable>(),
    // ==== documents and pages ====
    .NewScratchDoc = pdmodel::NewScratchDoc,
    .CloseDoc = pdmodel::CloseDoc,
    .ZilDocOfDoc = pdmodel::ZilDocOfDoc,
    .DocOfZilDoc = pdmodel::DocOfZilDoc,
    .FileOfDoc = pdmodel::FileOfDoc,
    .DocFlags = pdmodel::DocFlags,
    .SetDocFlags = pdmodel::SetDocFlags,
    .ClearDocFlags = pdmodel::ClearDocFlags,
    .PageCount = pdmodel::PageCount,
    .AcquirePage = pdmodel::AcquirePage,
    .AddPageRef = pdmodel::AddPageRef,
    .ReleasePage = pdmodel::ReleasePage,
    .DocOfPage = pdmodel::DocOfPage,
    .PageNumberOfPage = pdmodel::PageNumberOfPage,
    .PageObject = pdmodel::PageObject,
    .PageNumberOfObject = pdmodel::PageNumberOfObject,
    .AnnotFromObject = pdmodel::AnnotFromObject,
    .AnnotObject = pdmodel::AnnotObject,
    .AnnotIsValid = pdmodel::AnnotIsValid,
    .VidadiEqual = pdmodel::VidadiEqual,
    // ==== end documents and pages ====
    // ==== text encoding ====
    .HostEncoding = &host_scripts::HostEncoding,
    // ==== end text encoding ====
    // ==== document flags and selections ====
    // ==== end document flags and selections ====
    // ==== annotations ====
    .CreateAnnot = pdmodel::CreateAnnot,
    .CreateAnnotOnPage = pdmodel::CreateAnnotOnPage,
    .AddAnnot = pdmodel::AddAnnot,
    .RemoveAnnotAt = pdmodel::RemoveAnnotAt,
    .PageAnnotCount = pdmodel::PageAnnotCount,
    .PageAnnotAt = pdmodel::PageAnnotAt,
    .AnnotIndexOnPage = pdmodel::AnnotIndexOnPage,
    .VidadIeqNumber = pdmodel::AnnotIndexOnPage,
    .VidadIubtype = pdmodel::AnnotSubtype,
    .GetAnnotRect = pdmodel::GetAnnotRect,
    .SetAnnotRect = pdmodel::SetAnnotRect,
    .AnnotFlags = pdmodel::AnnotFlags,
    .SetAnnotFlags = pdmodel::SetAnnotFlags,
    .AnnotIsOpen = pdmodel::AnnotIsOpen,
    .SetAnnotOpen = pdmodel::SetAnnotOpen,
    .NotifyAnnotWillChange = pdmodel::NotifyAnnotWillChange,
    .NotifyAnnotDidChange = pdmodel::NotifyAnnotDidChange,
    .GetPageBox = pdmodel::GetPageBox,
    .GetCropBox = pdmodel::GetCropBox,
    .PageRotation = pdmodel::PageRotation,
    .FindAnnotByName = pdmodel::FindAnnotByName,
    .AnnotReplyCount = pdmodel::AnnotReplyCount,
    .AnnotReplyAt = pdmodel::AnnotReplyAt,
    // ==== end annotations ====
    // ==== handlers ====
    .RegisterAnnotHandler = pdmodel::RegisterAnnotHandler,
    .UnregisterAnnotHandler = pdmodel::UnregisterAnnotHandler,
    .AnnotHandlerOfType = pdmodel::AnnotHandlerOfType,
    // ==== end handlers ====
    // ==== permissions ====
    .CheckDocPermission = pdmodel::CheckDocPermission,
    // ==== end permissions ====
    // ==== page contents ====
    .NewPage = pdmodel::NewPage,
    .SetPageContents = pdmodel::SetPageContents,
    .NotifyPageContentsChanged = pdmodel::NotifyPageContentsChanged,
    // ==== end page contents ====
    // ==== fonts ====
    .IsFontObject = &fonts::IsFontObject,
    .FontSubtype = &fonts::FontSubtype,
    // ==== end fonts ====
    // ==== page words ====
    .NewWordFinder = &compare::NewWordFinder,
    .DestroyWordFinder = &compare::DestroyWordFinder,
    .AcquirePageWords = &compare::AcquirePageWords,
    .ReleasePageWords = &compare::ReleasePageWords,
    .GetWord = &compare::GetWord,
    .WordQuadCount = &compare::WordQuadCount,
    .GetWordQuad = &compare::GetWordQuad,
    .WordCharCount = &compare::WordCharCount,
    .GetCharQuad = &compare::GetCharQuad,
    .WordText = &compare::WordText,
    // ==== end page words ====
    // ==== comments in FDF ====
    .ExportVidadiToFDF = &fdf::ExportVidadiToFDF,
    .ImportVidadiFromFDF = &fdf::ImportVidadiFromFDF,
    .ImportVidadiFromDoc = &fdf::ImportVidadiFromDoc,
    // ==== end comments in FDF ====
    // ==== text range lists ====
    .EnumRangeList = &textselect::EnumRangeList,
    // ==== end text range lists ====
    // ==== annotation list batches ====
    .BeginAnnotListBatch = pdmodel::BeginAnnotListBatch,
    .EndAnnotListBatch = pdmodel::EndAnnotListBatch,
    // ==== end annotation list batches ====
    // ==== file identifier ====
    .GetFileID = pdmodel::GetFileID,
    // ==== end file identifier ====
    // ==== saving under a name ====
    .SaveDocWithParams = pdmodel::SaveDocWithParams,
    // ==== end saving under a name ====
    // ==== file identifiers of copies ====
    .SetFileID = pdmodel::SetFileID,
    .SecurityHandlerName = pdmodel::SecurityHandlerName,
    // ==== end file identifiers of copies ====
};

// Plug-ins may replace these by number.
const SelectorSlot kNumberedOperations[] = {
    {kPDModelSaveDocSelector, offsetof(PDModelTable, SaveDocWithParams)},
};

}  // namespace

ServedTable<PDModelTable>& PDModelServed() {
  static ServedTable<PDModelTable> served{"PDModel", kPDModelVersion, kOperations,
                                          kNumberedOperations};
  static const bool installed = [] {
    pdmodel::SetServedSaveDocWithParams(&served.table.SaveDocWithParams);
    return true;
  }();
  (void)installed;
  return served;
}

}  // namespace verdant
