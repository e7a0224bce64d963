// The host's "VerdSupport" table.
#include "host/runtime/tables/served_table.h"
#include "verd_support_table.h"
// ==== includes: memory ====
#include "host/runtime/core/served_memory.h"
// ==== end includes: memory ====
// ==== includes: tables and selectors ====
#include "host/runtime/core/table_registry.h"
// ==== end includes: tables and selectors ====
// ==== includes: fixed point ====
#include "host/runtime/geometry/fixed_math.h"
// ==== end includes: fixed point ====
// ==== includes: paths, files and streams ====
#include "host/runtime/files/disk_items.h"
#include "host/runtime/files/file_stream.h"
#include "host/runtime/files/folder_listing.h"
#include "host/runtime/files/host_stream.h"
#include "host/runtime/files/memory_stream.h"
#include "host/runtime/files/path_texts.h"
#include "host/runtime/files/plugin_fs/plugin_file_system.h"
#include "host/runtime/files/served_file.h"
#include "host/runtime/files/served_path.h"
#include "host/runtime/files/temp_files.h"
// ==== end includes: paths, files and streams ====
// ==== includes: resources ====
#include "host/runtime/core/resource_files.h"
// ==== end includes: resources ====
// ==== includes: binder ====
#include "host/runtime/binder/binder_registry.h"
// ==== end includes: binder ====
// ==== includes: unique identifiers ====
#include "host/runtime/ids/unique_ids.h"
// ==== end includes: unique identifiers ====
// ==== includes: fixed point: text and matrices ====
#include "host/runtime/geometry/fixed_text.h"
// ==== end includes: fixed point: text and matrices ====
// ==== includes: procedure streams ====
#include "host/runtime/files/procedure_stream.h"
// ==== end includes: procedure streams ====
// ==== includes: paths of open files ====
#include "host/runtime/files/open_file_path.h"
// ==== end includes: paths of open files ====
// ==== includes: comments in FDF ====
#include "host/document/fdf/fdf_file_replace.h"
// ==== end includes: comments in FDF ====

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const VerdSupportTable kOperations = {
    .header = TableHeaderFor<VerdSupportTable>(),
    // ==== memory ====
    .Allocate = &AllocateBlock,
    .Reallocate = &ReallocateBlock,
    .Free = &FreeBlock,
    // ==== end memory ====
    // ==== tables and selectors ====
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
    // ==== end tables and selectors ====
    // ==== fixed point ====
    .FixedToFloat = &FixedToFloat,
    .FloatToFixed = &FloatToFixed,
    .FixedMultiply = &FixedMultiply,
    .FixedDivide = &FixedDivide,
    .TransformFixedPoint = &TransformFixedPoint,
    // ==== end fixed point ====
    // ==== paths, files and streams ====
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
    // ==== end paths, files and streams ====
    // ==== resources ====
    .OpenBundleResourceMap = &OpenResourceMap,
    .CurrentResourceFile = &CurrentResourceFile,
    .UseResourceFile = &UseResourceFile,
    // ==== end resources ====
    // ==== binder ====
    .BinderLookup = &BinderLookup,
    // ==== end binder ====
    // ==== fixed point: text and matrices ====
    .FixedToText = &FixedToText,
    .ConcatFixedMatrix = &ConcatFixedMatrix,
    .TransformFixedRect = &TransformFixedRect,
    // ==== end fixed point: text and matrices ====
    // ==== unique identifiers ====
    .NewUniqueId = &NewUniqueId,
    .UniqueIdToText = &UniqueIdToText,
    // ==== end unique identifiers ====
    // ==== procedure streams ====
    .NewProcedureReadStream = &NewProcedureReadStream,
    // ==== end procedure streams ====
    // ==== paths of open files ====
    .OpenFilePath = &OpenFilePath,
    // ==== end paths of open files ====
    // ==== comments in FDF ====
    .ReplaceFile = &fdf::ReplaceFile,
    // ==== end comments in FDF ====
    // ==== procedure write streams ====
    .NewProcedureWriteStream = &NewProcedureWriteStream,
    // ==== end procedure write streams ====
    // ==== URLs of open files ====
    .URLOfFile = &URLOfFile,
    // ==== end URLs of open files ====
    // ==== plug-in file systems ====
    .RegisterFileSystem = &RegisterPluginFileSystem,
    .UnregisterFileSystem = &UnregisterPluginFileSystem,
    .FileSystemByName = &verdant::FileSystemByName,
    // ==== end plug-in file systems ====
    // ==== folder listings ====
    .FirstFolderItem = &verdant::FirstFolderItem,
    .NextFolderItem = &verdant::NextFolderItem,
    .EndFolderListing = &verdant::EndFolderListing,
    // ==== end folder listings ====
};

}  // namespace

ServedTable<VerdSupportTable>& VerdSupportServed() {
  static ServedTable<VerdSupportTable> served{"VerdSupport", kVerdSupportVersion, kOperations};
  return served;
}

}  // namespace verdant
