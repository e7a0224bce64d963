#pragma once
// "Forms": form services. Version 0x10002.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"
#include "verd_types.h"

/// Called for each item of a folder with its POSIX path and whether it is a
/// folder; answering false ends the listing.
using FormsFolderItemProc = bool (*)(const char* path, bool isFolder, void* clientData);

/// When a registered FDF procedure is called.
enum FormsFDFCallbackKind : std::int32_t {
  kFDFCallbackOpen = 8,     // an FDF file is opened; `target` may still be null
  kFDFCallbackImport = 9,   // its comments are about to go into `target`
  kFDFCallbackExport = 10,  // an FDF is being made from `target`
};
/// Bits of FormsFDFRecord.flags (export).
enum FormsFDFExportFlag : std::uint32_t {
  kFDFExportComments = 128,   // the FDF should hold the document's comments
  kFDFExportDropFile = 2048,  // leave /F out
};
/// What the host hands each FDF procedure. The procedures of one event
/// share it, in the order they were registered.
struct FormsFDFRecord {
  std::uint32_t size;  // sizeof(FormsFDFRecord)
  /// The document the FDF belongs to, or null; an open procedure may set it.
  PDDoc target;
  /// Open: set 0 to stop (nothing is imported). Import: set 1 to tell that
  /// the comments were imported (the host then imports none itself).
  std::int32_t proceed;
  std::uint32_t flags;  // FormsFDFExportFlag bits
  /// The FDF (open, import) or the one being made (export), which an export
  /// procedure may fill or replace (the old one is then closed by it).
  ZilDoc fdf;
};
using FormsFDFProc = void (*)(FormsFDFRecord* record, void* clientData);

struct FormsTable {
  VerdTableHeader header;

  // Stamp files are ordinary PDF files that the plug-in reads and edits as
  // documents of their own, never shown in a window. Paths are POSIX paths
  // in UTF-8.
  /// Opens a PDF file as a new hidden document that the caller closes with
  /// PDModel.CloseDoc; its opening and saving are not told (kDocDidOpen,
  /// kDocWillSave, kDocDidSave). A missing, unreadable or damaged file
  /// raises a host error naming the file and why.
  PDDoc (*OpenDocFile)(const char* path);
  /// Writes the document to `path` safely: the old file stays whole when
  /// the save fails (raised).
  void (*SaveDocFile)(PDDoc doc, const char* path);
  /// The document information dictionary; with `create` one is made when
  /// missing, else the null object then.
  ZilObj (*DocInfoDict)(PDDoc doc, bool create);
  /// Removes page `number` (kErrBadIndex outside the document). Tells
  /// kPagesWillDelete and kPagesDidDelete.
  void (*DeletePage)(PDDoc doc, std::int32_t number);
  /// Stores every stream of the document Flate-encoded, decoding what is
  /// stored otherwise. False, with the document unchanged, when a stream
  /// cannot be decoded.
  bool (*CompressDoc)(PDDoc doc);
  /// Lists the items of a folder in name order; answers the file code (0,
  /// or kFileErrNotFound for a missing folder).
  std::int32_t (*ListFolder)(const char* folder, FormsFolderItemProc proc, void* clientData);

  /// Runs the calculation scripts of the document's form fields (in the
  /// calculation order, then the other fields) and redraws the text fields
  /// whose values they set. `event` (may be null) gives the entries the
  /// scripts read from their event object: "stampName" (text), "forReal"
  /// (bool). Scripts run in an engine of their own under a time limit,
  /// with no file, network or viewer access; a script that fails or runs
  /// too long leaves its field as it was. Answers the fields changed.
  std::int32_t (*RunCalculations)(PDDoc doc, SXCabinet event);

  /// Lets the user pick the file a new stamp looks like, over the front
  /// window, with `title` (UTF-8) as the dialog's title: a PDF file, or a
  /// picture (PNG, JPEG, BMP, GIF, TIFF), which is first made a one-page PDF
  /// file of the picture's size at 72 pixels per inch in a temporary folder
  /// that goes when the program ends. Writes the PDF file's POSIX path
  /// (UTF-8, NUL-ended) to `outPath`. False when the user cancels; a picture
  /// that cannot be read or a path longer than `size` raises.
  bool (*ChooseAppearanceFile)(const char* title, char* outPath, std::size_t size);

  // Opening an FDF file (app.openDocument, the window's Open, the command
  // line) calls the open procedures, finds the target (set by a procedure,
  // else /F: a file beside the FDF or one it embeds), calls the import
  // procedures and, unless one of them imported, imports the comments
  // itself; then the FDF's scripts run in the target's context. Making an
  // FDF from a document (Doc.mailForm) calls the export procedures.
  // Errors a procedure raises end the opening or making with that error.
  /// Adds a procedure for a kind (FormsFDFCallbackKind); a second
  /// registration of the same procedure and data is ignored.
  void (*RegisterFDFCallback)(std::int32_t kind, FormsFDFProc proc, void* clientData);
  void (*UnregisterFDFCallback)(std::int32_t kind, FormsFDFProc proc, void* clientData);
};

inline constexpr std::uint32_t kFormsVersion = 0x10002;
