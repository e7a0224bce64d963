#pragma once
// "ANFancyAlertImpl"(title, entries, message, list, checkBox, button1,
// button2, button3, kind): the script library's rich alert, offered on the
// app object and on every Doc object. It shows the alert through the rich
// alert presenter, writes the box's state back into checkBox.pref and
// answers "ok", "cancel" or "other" for the button chosen.

#include <JavaScriptCore/JavaScript.h>

namespace verdant {

class ScriptEngine;

void InstallRichAlertFunction(ScriptEngine& engine, JSObjectRef object);

}  // namespace verdant
