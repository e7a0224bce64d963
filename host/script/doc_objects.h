#pragma once
// The Doc objects of open documents in the application engine: made with
// their init hooks on first use, told with their exit hooks when the
// document closes or the engine goes. A Doc object's private data "PDDoc"
// is its document (null once it has gone).

#include <JavaScriptCore/JavaScript.h>

#include <vector>

#include "verd_types.h"

namespace verdant {

class ScriptEngine;

/// The Doc object of an open document; raises for a closed or unknown one.
JSObjectRef DocObjectFor(PDDoc doc);
/// The document of a Doc object, or null.
PDDoc DocumentOfObject(ScriptEngine& engine, JSObjectRef object);
/// Runs the exit hooks of every Doc object of the engine and lets them go.
void ForgetDocObjects(ScriptEngine& engine);

/// Documents that scripts opened (app.openDocument): whoever ends the run
/// closes them.
std::vector<PDDoc> TakeScriptOpenedDocuments();
void NoteScriptOpenedDocument(PDDoc doc);

}  // namespace verdant
