// The host's "VerdSupport" table.
#include "binder_registry.h"
#include "disk_items.h"
#include "fdf_file_replace.h"
#include "file_stream.h"
#include "fixed_math.h"
#include "fixed_text.h"
#include "folder_listing.h"
#include "host_stream.h"
#include "memory_stream.h"
#include "open_file_path.h"
#include "path_texts.h"
#include "plugin_file_system.h"
#include "procedure_stream.h"
#include "resource_files.h"
#include "served_file.h"
#include "served_memory.h"
#include "served_path.h"
#include "served_table.h"
#include "table_registry.h"
#include "temp_files.h"
#include "unique_ids.h"
#include "verd_support_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const VerdSupportTable kOperations = {
    .header = TableHeaderFor<VerdSupportTable>(),
    .Allocate = &AllocateBlock,
    .Reallocate = &ReallocateBlock,
    .Free = &FreeBlock,
    .IsTablePresent = &IsTablePresent,
    .TableVersion = &TableVersion,
    .NewTableServer = [](SXAtom name, VerdCallback provider, void*,
                         void*) { return NewTableServer(name, provider); },
    .NewTable = &NewSelectorTable,
    .SetTableSelector = [](VerdSelectorTable* table, std::uint32_t selector, VerdCallback callback,
                           std::uint32_t) { SetTableSelector(table, selector, callback); },
    .ReplaceSelector =
        [](const VerdTableHeader* table, std::uint32_t selector, VerdProc proc,
           VerdExtension extension,
           std::uint32_t) { return ReplaceSelector(table, selector, proc, extension); },
    .CallReplaced = &CallReplaced,
    .FixedToFloat = &FixedToFloat,
    .FloatToFixed = &FloatToFixed,
    .FixedMultiply = &FixedMultiply,
    .FixedDivide = &FixedDivide,
    .TransformFixedPoint = &TransformFixedPoint,
    .DefaultFileSystem = &verdant::DefaultFileSystem,
    .PosixFileSystem = &verdant::DefaultFileSystem,
    .IsHFSFileSystem = &verdant::IsHFSFileSystem,
    .MakePath = &verdant::MakePath,
    .CopyPath = &verdant::CopyPath,
    .ReleasePath = &verdant::ReleasePath,
    .PathsEqual = &verdant::PathsEqual,
    .ParentPath = &verdant::ParentPath,
    .PathToDIPath = &verdant::PathToDIPath,
    .PathToCString = &verdant::PathToCString,
    .PathFileName = &verdant::PathFileName,
    .GetFileInfo = &verdant::GetFileInfo,
    .CreateFolder = &verdant::CreateFolder,
    .RemoveFile = &verdant::RemoveFile,
    .RemoveFolder = &verdant::RemoveFolder,
    .TempPath = &verdant::TempPath,
    .CreateTempFile = &verdant::CreateTempFile,
    .OpenFile = &verdant::OpenFile,
    .CloseFile = &verdant::CloseFile,
    .GetFilePos = &verdant::GetFilePos,
    .SetFilePos = &verdant::SetFilePos,
    .GetFileEOF = &verdant::GetFileEOF,
    .SetFileEOF = &verdant::SetFileEOF,
    .ReadFileBytes = &verdant::ReadFileBytes,
    .WriteFileBytes = &verdant::WriteFileBytes,
    .FlushFile = &verdant::FlushFile,
    .SetFileFlags = &verdant::SetFileFlags,
    .OpenMemoryStream = &verdant::OpenMemoryStream,
    .FileReadStream = &verdant::FileReadStream,
    .FileWriteStream = &verdant::FileWriteStream,
    .ReadFile = &verdant::ReadStreamItems,
    .WriteFile = &verdant::WriteStreamItems,
    .CloseStream = &verdant::CloseStream,
    .PathToText = &verdant::PathToText,
    .PathToDIPathText = &verdant::PathToDIPathText,
    .PathNameText = &verdant::PathNameText,
    .CreateNewFolder = &verdant::CreateNewFolder,
    .OpenBundleResourceMap = &OpenResourceMap,
    .CurrentResourceFile = &CurrentResourceFile,
    .UseResourceFile = &UseResourceFile,
    .BinderLookup = &BinderLookup,
    .FixedToText = &FixedToText,
    .ConcatFixedMatrix = &ConcatFixedMatrix,
    .TransformFixedRect = &TransformFixedRect,
    .NewUniqueId = &NewUniqueId,
    .UniqueIdToText = &UniqueIdToText,
    .NewProcedureReadStream = &NewProcedureReadStream,
    .OpenFilePath = &OpenFilePath,
    .ReplaceFile = &fdf::ReplaceFile,
    .NewProcedureWriteStream = &NewProcedureWriteStream,
    .URLOfFile = &URLOfFile,
    .RegisterFileSystem = &RegisterPluginFileSystem,
    .UnregisterFileSystem = &UnregisterPluginFileSystem,
    .FileSystemByName = &verdant::FileSystemByName,
    .FirstFolderItem = &verdant::FirstFolderItem,
    .NextFolderItem = &verdant::NextFolderItem,
    .EndFolderListing = &verdant::EndFolderListing,
};

}  // namespace

ServedTable<VerdSupportTable>& VerdSupportServed() {
  static ServedTable<VerdSupportTable> served{"VerdSupport", kVerdSupportVersion, kOperations};
  return served;
}

}  // namespace verdant
