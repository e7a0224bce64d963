#pragma once
// What the host offers every script besides what plug-ins add: `console`,
// `app` (with its init hooks run), the current `event`, and one object per
// registered string table, whose properties are the table's strings.

namespace verdant {

class ScriptEngine;

void InstallHostGlobals(ScriptEngine& engine);

}  // namespace verdant
