#include "host/script/doc_comment_transfer.h"

#include <memory>
#include <string>

#include "host/document/fdf/fdf_files.h"
#include "host/script/doc_objects.h"
#include "host/script/host_objects.h"
#include "host/script/js_string.h"
#include "host/script/object_handles.h"
#include "host/script/script_console.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"
#include "host/script/script_events.h"
#include "host/script/script_value.h"

namespace verdant {

namespace {

constexpr std::int32_t kErrNoDocument = 14;  // the script error of a closed document
constexpr std::int32_t kErrNotAllowed = 11;  // the script error of a refused operation

/// The document and the one path argument of a call, or false with the
/// script's error set.
bool DocAndPath(ScriptEngine& engine, const char* where, QSHFTObject self, QSHFTObject args,
                PDDoc& doc, std::string& path) {
  const auto list = ObjectOf(args);
  const JsString length("length");
  const double count =
      JSValueToNumber(engine.context(),
                      JSObjectGetProperty(engine.context(), list, length.get(), nullptr), nullptr);
  const JSValueRef value = JSObjectGetPropertyAtIndex(engine.context(), list, 0, nullptr);
  if (count != 1 || !JSValueIsString(engine.context(), value)) {
    ThrowNumberedError(engine, where, kQSHFTErrWrongArgument,
                       "expects one argument, the path of an FDF file");
    return false;
  }
  if (engine.events().InOwnDocumentScript()) {
    // A document's own script names no file of the user's.
    ThrowNumberedError(engine, where, kErrNotAllowed,
                       "is not allowed in the scripts a document carries");
    return false;
  }
  doc = DocumentOfObject(engine, ObjectOf(self));
  if (doc == nullptr) {
    ThrowNumberedError(engine, where, kErrNoDocument, "the document is closed");
    return false;
  }
  path = ToUtf8(engine.context(), value, nullptr);
  return true;
}

/// exportComments(path): writes every comment of the document, with its
/// pop-up, to an FDF file. The file is replaced only once the new one is
/// whole. Answers the number of comments written, pop-ups not counted.
bool ExportComments(QSHFTContext handle, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                    void*) {
  ScriptEngine& engine = ScriptEngine::Of(handle, "exportComments");
  PDDoc doc = nullptr;
  std::string path;
  if (!DocAndPath(engine, "exportComments", self, args, doc, path)) return false;
  result->Set(JSValueMakeNumber(engine.context(), fdf::ExportCommentsToFile(doc, path)));
  return true;
}

void PutNumber(ScriptEngine& engine, JSObjectRef object, const char* name, double value) {
  const JsString key(name);
  JSObjectSetProperty(engine.context(), object, key.get(),
                      JSValueMakeNumber(engine.context(), value), kJSPropertyAttributeNone,
                      nullptr);
}

/// importComments(path): adds the comments of an FDF file to the document
/// as one undoable step; the file's own scripts do not run. A damaged file raises and
/// changes nothing. Answers {imported, refused, skippedPages, renamed}; entries for pages the
/// document lacks, and comments renamed because the file named two alike, are also reported on
/// the console.
bool ImportComments(QSHFTContext handle, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                    void*) {
  ScriptEngine& engine = ScriptEngine::Of(handle, "importComments");
  PDDoc doc = nullptr;
  std::string path;
  if (!DocAndPath(engine, "importComments", self, args, doc, path)) return false;
  // A comments file is data: its own scripts do not run on import.
  const PDImportResult outcome = fdf::ImportCommentsFromFile(doc, path);
  if (outcome.skippedPages > 0) {
    ConsolePrint("importComments: " + std::to_string(outcome.skippedPages) + " comment(s) of " +
                 path + " are for pages this document does not have and were skipped");
  }
  if (outcome.renamed > 0) {
    ConsolePrint("importComments: " + std::to_string(outcome.renamed) + " comment(s) of " + path +
                 " shared a name with another on the same page and were given new names");
  }
  const JSObjectRef answer = JSObjectMake(engine.context(), nullptr, nullptr);
  PutNumber(engine, answer, "imported", outcome.imported);
  PutNumber(engine, answer, "refused", outcome.refused);
  PutNumber(engine, answer, "skippedPages", outcome.skippedPages);
  PutNumber(engine, answer, "renamed", outcome.renamed);
  result->Set(answer);
  return true;
}

}  // namespace

void InstallCommentTransfer(ScriptEngine& engine, JSObjectRef doc) {
  DefineMethod(engine, doc, "exportComments", &ExportComments, nullptr);
  DefineMethod(engine, doc, "importComments", &ImportComments, nullptr);
}

}  // namespace verdant
