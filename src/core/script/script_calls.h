#pragma once
// Calling a method of a script object as the plug-in does: under an
// internal event ("Internal"/"Exec"), optionally for a document.

#include "qshft_table.h"
#include "verd_types.h"

namespace vidadi {

/// A new internal event of the engine (not made current).
QSHFTObject NewInternalEvent(QSHFTContext engine);

/// Calls `method` of the object with the argument list (null: none) into
/// `result`, with the document's Doc object current when a document is
/// given. Answers false when the script failed or has no such method; a
/// host error raised by a callback inside is raised again once the event
/// and the request are over. A method of the document's own Doc object that
/// is not the program library's (a script replaced it) is called as with
/// CallOwnDocumentScript.
bool CallScriptMethodForDoc(QSHFTObject object, PDDoc doc, const char* method, QSHFTObject args,
                            QSHFTValue result);
bool CallScriptMethod(QSHFTObject object, const char* method, QSHFTObject args, QSHFTValue result);

/// The same for a function a document's own script supplied (a hook the
/// program asks first): its event counts as that document's script, so
/// nothing it does inherits the kinds of the events beneath it. Once a
/// comments (FDF) file's script has run in this process, it also counts as
/// such a script (no network, no files), since that script may have left it.
bool CallOwnDocumentScript(QSHFTObject object, PDDoc doc, const char* method, QSHFTObject args,
                           QSHFTValue result);

/// Whether the Doc object's `method` is the program library's own, as the
/// library left it (a script may have replaced it since).
bool IsLibraryDocMethod(QSHFTContext engine, QSHFTObject docObject, const char* method);

/// Calls the function `name` of the application engine's global object,
/// one of the host script library's, as the program itself: under an
/// "App"/"Init" event, so that a dialog it shows is the program's and not
/// marked as a document script's. False when the function is missing or
/// failed. Main thread.
bool CallProgramLibraryFunction(const char* name, QSHFTObject args, QSHFTValue result);
/// The same for `method` of the library object `library` (a property of
/// the global object), with the document's Doc object current when a
/// document is given.
bool CallProgramLibraryMethod(const char* library, const char* method, PDDoc doc, QSHFTObject args,
                              QSHFTValue result);

}  // namespace vidadi
