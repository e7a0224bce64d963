// The host's "PDModel" table.
#include "pdmodel_table.h"

#include <cstddef>

#include "host/compare/compare_ops.h"
#include "host/document/annots/annot_handler_chain.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/content/page_content_ops.h"
#include "host/document/fdf/fdf_ops.h"
#include "host/document/model/file_id_ops.h"
#include "host/document/model/model_ops.h"
#include "host/document/model/save_with_params_ops.h"
#include "host/document/model/served_saves.h"
#include "host/document/security/doc_permissions.h"
#include "host/runtime/text/script_ops.h"
#include "host/tables/served_table.h"
#include "host/text/fonts/font_ops.h"
#include "host/viewer/textselect/text_range_lists.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const PDModelTable kOperations = {
    .header = TableHeaderFor<PDModelTable>(),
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
    .HostEncoding = &host_scripts::HostEncoding,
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
    .RegisterAnnotHandler = pdmodel::RegisterAnnotHandler,
    .UnregisterAnnotHandler = pdmodel::UnregisterAnnotHandler,
    .AnnotHandlerOfType = pdmodel::AnnotHandlerOfType,
    .CheckDocPermission = pdmodel::CheckDocPermission,
    .NewPage = pdmodel::NewPage,
    .SetPageContents = pdmodel::SetPageContents,
    .NotifyPageContentsChanged = pdmodel::NotifyPageContentsChanged,
    .IsFontObject = &fonts::IsFontObject,
    .FontSubtype = &fonts::FontSubtype,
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
    .ExportVidadiToFDF = &fdf::ExportVidadiToFDF,
    .ImportVidadiFromFDF = &fdf::ImportVidadiFromFDF,
    .ImportVidadiFromDoc = &fdf::ImportVidadiFromDoc,
    .EnumRangeList = &textselect::EnumRangeList,
    .BeginAnnotListBatch = pdmodel::BeginAnnotListBatch,
    .EndAnnotListBatch = pdmodel::EndAnnotListBatch,
    .GetFileID = pdmodel::GetFileID,
    .SaveDocWithParams = pdmodel::SaveDocWithParams,
    .SetFileID = pdmodel::SetFileID,
    .SecurityHandlerName = pdmodel::SecurityHandlerName,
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
    ServedSaves::ServeModelSave(&served.table.SaveDocWithParams);
    return true;
  }();
  (void)installed;
  return served;
}

}  // namespace verdant
