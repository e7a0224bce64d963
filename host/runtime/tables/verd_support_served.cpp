// The host's "VerdSupport" table.
#include "served_table.h"
#include "verd_support_table.h"
// ==== includes: memory ====
// ==== end includes: memory ====
// ==== includes: tables and selectors ====
// ==== end includes: tables and selectors ====
// ==== includes: fixed point ====
// ==== end includes: fixed point ====
// ==== includes: paths, files and streams ====
#include "disk_items.h"
#include "file_stream.h"
#include "host_file.h"
#include "host_path.h"
#include "host_stream.h"
#include "memory_stream.h"
#include "temp_files.h"
// ==== end includes: paths, files and streams ====

namespace verdant {

ServedTable<VerdSupportTable>& VerdSupportServed() {
  static ServedTable<VerdSupportTable> served{"VerdSupport", kVerdSupportVersion,
                                              VerdSupportTable{
                                                  .header = TableHeaderFor<VerdSupportTable>(),
                                                  // ==== memory ====
                                                  // ==== end memory ====
                                                  // ==== tables and selectors ====
                                                  // ==== end tables and selectors ====
                                                  // ==== fixed point ====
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
                                                  .OpenMemoryStream = &verdant::OpenMemoryStream,
                                                  .FileReadStream = &verdant::FileReadStream,
                                                  .FileWriteStream = &verdant::FileWriteStream,
                                                  .ReadFile = &verdant::ReadStreamItems,
                                                  .WriteFile = &verdant::WriteStreamItems,
                                                  .CloseStream = &verdant::CloseStream,
                                                  // ==== end paths, files and streams ====
                                              }};
  return served;
}

}  // namespace verdant
