// The host's "VerdSupport" table.
#include "host/document/fdf/fdf_file_replace.h"
#include "host/runtime/binder/binder_registry.h"
#include "host/runtime/core/resource_files.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/core/table_registry.h"
#include "host/runtime/files/disk_items.h"
#include "host/runtime/files/file_stream.h"
#include "host/runtime/files/folder_listing.h"
#include "host/runtime/files/host_stream.h"
#include "host/runtime/files/memory_stream.h"
#include "host/runtime/files/open_file_path.h"
#include "host/runtime/files/path_texts.h"
#include "host/runtime/files/plugin_fs/plugin_file_system.h"
#include "host/runtime/files/procedure_stream.h"
#include "host/runtime/files/served_file.h"
#include "host/runtime/files/served_path.h"
#include "host/runtime/files/temp_files.h"
#include "host/runtime/geometry/fixed_math.h"
#include "host/runtime/geometry/fixed_text.h"
#include "host/runtime/ids/unique_ids.h"
#include "host/tables/served_table.h"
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
    .FileSystemOfFile = &FileSystemOfFile,
};

}  // namespace

ServedTable<VerdSupportTable>& VerdSupportServed() {
  static ServedTable<VerdSupportTable> served{"VerdSupport", kVerdSupportVersion, kOperations};
  return served;
}

}  // namespace verdant
