#pragma once
// "VerdSupport": memory, table servers and selectors, numbers, paths, files
// and streams. Version 0x70000.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_binder.h"
#include "verd_file_system_record.h"
#include "verd_files.h"
#include "verd_fixed.h"
#include "verd_geometry.h"
#include "verd_table.h"

struct VerdUniqueId {
  std::uint8_t bytes[16];
};
/// Bytes of the text form with its NUL (8-4-4-4-12 hex digits and dashes).
inline constexpr std::size_t kUniqueIdTextSize = 37;
/// Fills up to `count` bytes of `buffer` for a procedure stream; answers the
/// bytes stored, 0 at the end, or -1 when it failed.
using VerdStreamReadProc = std::int32_t (*)(void* buffer, std::int32_t count, void* clientData);
/// Told once when a procedure stream is closed, to free its client data; must not raise.
using VerdStreamReleaseProc = void (*)(void* clientData);
/// Takes `count` bytes written to a procedure write stream; answers how many
/// it took (fewer fails the write), or -1 when it failed.
using VerdStreamWriteProc = std::int32_t (*)(const void* bytes, std::int32_t count,
                                             void* clientData);
/// A folder listing in progress (VerdSupport.FirstFolderItem).
struct VerdFolderListingRec;
using VerdFolderListing = VerdFolderListingRec*;

struct VerdSupportTable {
  VerdTableHeader header;

  /// Host memory, for buffers that cross a table. Null only for size 0.
  /// Raises kErrNoMemory when there is none.
  void* (*Allocate)(std::size_t size);
  void* (*Reallocate)(void* block, std::size_t size);
  /// Frees a block from Allocate or Reallocate, or a buffer that a host
  /// operation documents as the caller's. Null is ignored.
  void (*Free)(void* block);

  /// True when the pointer is a table that the host serves.
  bool (*IsTablePresent)(const VerdTableHeader* table);
  /// The version a table reports, or 0xFFFFFFFF when the host cannot tell.
  std::uint32_t (*TableVersion)(const VerdTableHeader* table);
  /// Offers a table under a name. The provider (a wrapped VerdTableProvider)
  /// is asked on every import of that name.
  VerdTableServer (*NewTableServer)(SXAtom name, VerdCallback provider, void* reserved1,
                                    void* reserved2);
  /// A new selector table of a server, with `count` empty selectors.
  VerdSelectorTable* (*NewTable)(VerdTableServer server, std::uint32_t count);
  /// Fills selector 1..count of a table that NewTable made; kErrBadIndex
  /// for another number. `flags` is reserved (0).
  void (*SetTableSelector)(VerdSelectorTable* table, std::uint32_t selector, VerdCallback callback,
                           std::uint32_t flags);
  /// Replaces a numbered selector of a host table (a selector table, or a
  /// struct table whose selectors the host numbers) with a plain procedure of
  /// the same type, for the rest of the process; false when the table has no
  /// such selector. `flags` is reserved.
  bool (*ReplaceSelector)(const VerdTableHeader* table, std::uint32_t selector, VerdProc proc,
                          VerdExtension extension, std::uint32_t flags);
  /// The procedure that `self` replaced in that selector, for calling
  /// through; null when self is not a replacement there or replaced an empty
  /// selector.
  VerdProc (*CallReplaced)(const VerdTableHeader* table, std::uint32_t selector, VerdProc self);

  /// The value in single precision, as the host computes with it.
  float (*FixedToFloat)(Fixed value);
  /// The nearest 16.16 value; saturates at the ends of the range, NaN gives 0.
  Fixed (*FloatToFixed)(float value);
  /// a * b and a / b, saturating; division by zero saturates to the sign of a.
  Fixed (*FixedMultiply)(Fixed a, Fixed b);
  Fixed (*FixedDivide)(Fixed a, Fixed b);
  /// Writes matrix * point to out (which may be the point itself).
  void (*TransformFixedPoint)(const FixedMatrix* matrix, const FixedPoint* point, FixedPoint* out);

  // Paths are POSIX paths in UTF-8 on one file system. The old platform's
  // colon-separated and "device-independent" forms are both that POSIX form.
  // A path, file or stream handle is its maker's until released; a handle
  // that is not live (released twice, made up) raises kErrBadParameter.

  /// The file system of every path. Lives until the process ends.
  SXFileSys (*DefaultFileSystem)();
  /// The POSIX file system: the same one as DefaultFileSystem.
  SXFileSys (*PosixFileSystem)();
  /// True for a colon-separated file system; no file system is one here.
  bool (*IsHFSFileSystem)(SXFileSys fileSys);
  /// A new path from a spec named by the atom of its type: "DIPath" or
  /// "POSIXPath" (C text; `extra` the folder a relative text is in, or null),
  /// "Cstring" (C text), "FolderPathName" (spec: folder path; extra: C text
  /// of a child name), "DIPathWithSXText" (a host text of a path) and
  /// "FolderPathNameWithSXText" (spec: folder path; extra: host text of a
  /// child name). A relative text without folder is taken in the current
  /// folder. Raises kErrBadParameter for an unknown type, an empty text, a
  /// text that UTF-8 cannot carry or a child name with "/" in it. The caller
  /// releases the path.
  SXPath (*MakePath)(SXFileSys fileSys, SXAtom specType, const void* spec, const void* extra);
  /// A copy of a path, released by the caller.
  SXPath (*CopyPath)(SXFileSys fileSys, SXPath path);
  /// Releases a path. Null is ignored.
  void (*ReleasePath)(SXFileSys fileSys, SXPath path);
  /// True when both name the same item: equal after removing "." and ".."
  /// segments, or the same existing file reached by two names.
  bool (*PathsEqual)(SXFileSys fileSys, SXPath a, SXPath b);
  /// The folder that holds the item, released by the caller; null for "/".
  SXPath (*ParentPath)(SXFileSys fileSys, SXPath path);
  /// The path as C text in host memory (the caller frees it with Free):
  /// relative to `relativeTo` when one is given, else absolute.
  char* (*PathToDIPath)(SXFileSys fileSys, SXPath path, SXPath relativeTo);
  /// The absolute path as C text in host memory; the caller frees it.
  char* (*PathToCString)(SXFileSys fileSys, SXPath path);
  /// Copies the item's name (last component) into the buffer with a NUL.
  /// Answers kFileErrBadPath when it does not fit (the buffer is then "").
  std::int32_t (*PathFileName)(SXFileSys fileSys, SXPath path, char* buffer, std::size_t size);
  /// Fills the record (whose size the caller set). A missing item answers 0
  /// with exists false; other failures answer their file code.
  std::int32_t (*GetFileInfo)(SXFileSys fileSys, SXPath path, VerdFileInfo* info);
  /// Creates a folder (and, with `withParents`, the folders above it). A
  /// folder that exists already answers 0; a file in the way kFileErrExists.
  std::int32_t (*CreateFolder)(SXFileSys fileSys, SXPath path, bool withParents);
  /// Removes a file (not a folder); answers the file code, 0 when removed.
  std::int32_t (*RemoveFile)(SXFileSys fileSys, SXPath path);
  /// Removes an empty folder; answers the file code, 0 when removed.
  std::int32_t (*RemoveFolder)(SXFileSys fileSys, SXPath path);
  /// A new empty file made exclusively in the folder (null: the system's
  /// temporary folder); answers its path, released by the caller, who also
  /// removes the file. Raises a file error when none can be made.
  SXPath (*TempPath)(SXFileSys fileSys, SXPath folder);
  /// The same, with a name that ends in `extension` (for example ".fdf").
  SXPath (*CreateTempFile)(SXFileSys fileSys, const char* extension);
  /// Opens a file with VerdFileMode bits. Answers 0 and the file, or the
  /// file code and null. The caller closes the file with CloseFile.
  std::int32_t (*OpenFile)(SXFileSys fileSys, SXPath path, std::uint16_t mode, SXFile* outFile);
  /// Closes a file and releases it, also when the system reports a failure,
  /// which is then raised. Streams over the file must be closed first.
  void (*CloseFile)(SXFile file);
  /// The read and write position of a file, in bytes.
  std::int64_t (*GetFilePos)(SXFile file);
  /// Moves the position; beyond the end is allowed (a later write fills the
  /// gap), a negative position raises kFileErrBadPosition.
  void (*SetFilePos)(SXFile file, std::int64_t position);
  /// The length of a file in bytes.
  std::int64_t (*GetFileEOF)(SXFile file);
  /// Cuts or extends a file to a length; the position stays.
  void (*SetFileEOF)(SXFile file, std::int64_t length);
  /// Reads up to `size` bytes at the position; answers the count, 0 at the end.
  std::size_t (*ReadFileBytes)(SXFile file, void* buffer, std::size_t size);
  /// Writes all bytes at the position; answers the count written.
  std::size_t (*WriteFileBytes)(SXFile file, const void* buffer, std::size_t size);
  /// Makes written bytes reach the disk.
  void (*FlushFile)(SXFile file);
  /// Sets the bits of `mask` in the file's flag word (VerdFileFlag) to
  /// those of `flags`, keeping the others; answers the previous flag word.
  /// A file opens with no flags.
  std::uint32_t (*SetFileFlags)(SXFile file, std::uint32_t flags, std::uint32_t mask);

  /// A readable, writable and seekable stream over a copy of the bytes (the
  /// caller keeps its buffer). Closed by the caller with CloseStream.
  SXStream (*OpenMemoryStream)(const void* bytes, std::size_t length);
  /// A stream that reads or writes an open file at the file's position. The
  /// file stays the caller's and must outlive the stream.
  SXStream (*FileReadStream)(SXFile file);
  SXStream (*FileWriteStream)(SXFile file);
  /// Reads up to `count` items of `itemSize` bytes; answers the whole items
  /// read, 0 at the end.
  std::size_t (*ReadFile)(void* buffer, std::size_t itemSize, std::size_t count, SXStream stream);
  /// Writes `count` items of `itemSize` bytes; answers the items written.
  std::size_t (*WriteFile)(const void* buffer, std::size_t itemSize, std::size_t count,
                           SXStream stream);
  /// Closes and releases a stream. Null is ignored.
  void (*CloseStream)(SXStream stream);

  // Paths written into host texts (SXExtra). Each replaces the characters of
  // the caller's text `out` and answers 0, or kFileErrBadPath with `out`
  // emptied when the path's bytes are no UTF-8 (a text cannot hold them).
  /// The absolute path.
  std::int32_t (*PathToText)(SXFileSys fileSys, SXPath path, SXText out);
  /// The path as PathToDIPath gives it: relative to `relativeTo` when one is
  /// given, else absolute.
  std::int32_t (*PathToDIPathText)(SXFileSys fileSys, SXPath path, SXPath relativeTo, SXText out);
  /// The item's name (last component); "" for "/".
  std::int32_t (*PathNameText)(SXFileSys fileSys, SXPath path, SXText out);

  /// Creates one new folder that only the user may enter. Anything already
  /// at the path (even a folder) answers kFileErrExists, so a folder made is
  /// surely the caller's, as temporary folders must be. Answers the file
  /// code, 0 when made.
  std::int32_t (*CreateNewFolder)(SXFileSys fileSys, SXPath path);

  /// The resource file of a bundle (its resource folder), opened on first
  /// request and kept open; a file error when the folder is missing.
  std::int16_t (*OpenBundleResourceMap)(VerdBundle bundle);
  /// The resource file that loaders of strings, icons and layouts read.
  std::int16_t (*CurrentResourceFile)();
  /// Makes an opened resource file current; kErrBadParameter for another.
  void (*UseResourceFile)(std::int16_t file);
  /// The lookup procedure of the host's registry of shared suites; lives
  /// until the process ends.
  VerdBinderLookup (*BinderLookup)();
  /// Writes the value as a PDF number into the buffer with a NUL: '.' as the
  /// point whatever the locale, at most `digits` (0 to 9) digits after it,
  /// rounded half away from zero, trailing zeros and a bare point left out,
  /// no exponent. Answers the length without the NUL. Raises
  /// kErrBadParameter for other digit counts or a buffer too small (12 +
  /// digits bytes always suffice).
  std::size_t (*FixedToText)(Fixed value, char* buffer, std::size_t size, std::int32_t digits);
  /// Writes first * second to out (which may be either operand): the map
  /// that applies `second`, then `first`, as PDF's "cm" applies a new
  /// matrix before the current one. Saturates.
  void (*ConcatFixedMatrix)(FixedMatrix* out, const FixedMatrix* first, const FixedMatrix* second);
  /// Writes the bounding box of the rectangle's four mapped corners to out
  /// (which may be the rectangle itself), with left <= right, bottom <= top.
  void (*TransformFixedRect)(const FixedMatrix* matrix, const FixedRect* rect, FixedRect* out);
  /// A new random 16-byte identifier.
  void (*NewUniqueId)(VerdUniqueId* out);
  /// Its text form with a NUL into a caller's buffer of at least
  /// kUniqueIdTextSize bytes (kErrBadParameter for less).
  void (*UniqueIdToText)(const VerdUniqueId* id, char* buffer, std::size_t size);
  /// A new read stream whose bytes `read` supplies; closed by the caller with
  /// CloseStream, which calls `release` (may be null) with the client data.
  /// A -1 from `read` fails that read with kErrGeneral.
  SXStream (*NewProcedureReadStream)(VerdStreamReadProc read, VerdStreamReleaseProc release,
                                     void* clientData);
  /// A new path (the caller releases it) of the item an open file was opened
  /// at, on DefaultFileSystem; kErrBadParameter for a handle that is not live.
  SXPath (*OpenFilePath)(SXFile file);
  /// Renames the file `written` over `target` in one step, so that a reader
  /// of the target sees the old file or the new one, never a part. Both lie
  /// in one folder (TempPath of the target's folder). The result keeps the
  /// target's permissions, or a new file's (less the umask). Answers the file
  /// code, 0 when replaced; on failure `written` is left for the caller to remove.
  std::int32_t (*ReplaceFile)(SXFileSys fileSys, SXPath written, SXPath target);
  /// A new write stream whose bytes `write` takes; closed by the caller with
  /// CloseStream, which calls `release` (may be null; it may still write
  /// elsewhere, as a filter flushes) with the client data. A short or failed
  /// `write` fails that write with kErrGeneral.
  SXStream (*NewProcedureWriteStream)(VerdStreamWriteProc write, VerdStreamReleaseProc release,
                                      void* clientData);
  /// A new C text (VerdSupport.Free) of the URL an open file reads: for a
  /// file on disk "file://" and its absolute path, percent-escaped; for a
  /// request of the Internet file system the request's URL. Raises
  /// kErrBadParameter for a handle that is not live or a file with no URL.
  char* (*URLOfFile)(SXFile file);
  // A plug-in adds a file system by its record (verd_file_system_record.h);
  // the host's path and file operations on its handle then reach the
  // record's callbacks: MakePath (any spec type the file system takes, the
  // spec and its second value passed on), CopyPath, ReleasePath, OpenFile
  // and the calls of an open file, GetFileInfo, the folder listings,
  // PathFileName, PathToDIPath, PathToCString, ParentPath, PathsEqual,
  // CreateFolder, RemoveFile and RemoveFolder. An operation whose callback
  // is null raises kErrBadParameter saying the file system does not offer it.

  /// Registers a file system under the name its GetFileSystemName answers;
  /// answers its handle, which lives until the process ends. The record
  /// must stay unchanged while registered. Raises kErrBadParameter for a
  /// record of another size, one without Open, Close, CreatePath or a
  /// name, or a name that another registered file system has.
  SXFileSys (*RegisterFileSystem)(VerdExtension extension, const VerdFileSystemRecord* record);
  /// Withdraws it: the host calls none of its callbacks again, and its
  /// paths and open files refuse every operation (closing and releasing
  /// them still frees the host's part). The host does the same itself for
  /// every file system of a plug-in once the plug-in has unloaded.
  /// Raises kErrBadParameter for a record the extension did not register.
  void (*UnregisterFileSystem)(VerdExtension extension, const VerdFileSystemRecord* record);
  /// The registered file system of that name, or null.
  SXFileSys (*FileSystemByName)(SXAtom name);
  /// The first item of a folder: its information into the record (whose
  /// size the caller set) and a new path (released by the caller); answers
  /// the listing to go on with, or null when the folder is empty. Disk
  /// folders list in name order. Raises a file error when the folder
  /// cannot be listed.
  VerdFolderListing (*FirstFolderItem)(SXFileSys fileSys, SXPath folder, VerdFileInfo* info,
                                       SXPath* outItem);
  /// The next item likewise; false (and no path) after the last.
  bool (*NextFolderItem)(VerdFolderListing listing, VerdFileInfo* info, SXPath* outItem);
  /// Ends a listing. Null is ignored.
  void (*EndFolderListing)(VerdFolderListing listing);
  /// The file system an open file was opened on (DefaultFileSystem for a
  /// file on disk); kErrBadParameter for a handle that is not live.
  SXFileSys (*FileSystemOfFile)(SXFile file);
};

inline constexpr std::uint32_t kVerdSupportVersion = 0x70000;
