#pragma once
// Engine entry points that the library exports without a public header.

#include <JavaScriptCore/JavaScript.h>

extern "C" {
using JSShouldTerminateCallback = bool (*)(JSContextRef context, void* data);
JS_EXPORT void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef group, double limit,
                                                   JSShouldTerminateCallback callback, void* data);
JS_EXPORT void JSContextGroupClearExecutionTimeLimit(JSContextGroupRef group);
JS_EXPORT JSGlobalContextRef JSObjectGetGlobalContext(JSObjectRef object);
}
