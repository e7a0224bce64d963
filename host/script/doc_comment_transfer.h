#pragma once
// The Doc object's exportComments(path) and importComments(path): the
// document's comments to an FDF file and back, through the document model's
// FDF operations and so through the comment handlers registered there.

#include <JavaScriptCore/JavaScript.h>

namespace verdant {

class ScriptEngine;

void InstallCommentTransfer(ScriptEngine& engine, JSObjectRef doc);

}  // namespace verdant
