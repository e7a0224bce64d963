/*
 * Fills one table with the functions that convert dates and streams and hands its address to the
 * core, whose value conversions then call through it.
 */
#include "script/script_objects_setup.h"

#include "core/script/script_object_bridge.h"
#include "core/script/stream_object.h"
#include "script/script_dates.h"

namespace vidadi {

namespace {

void DateInto(QSHFTValue result, const DateTimeRec& date) { DateToScriptValue(result, date); }
bool DateOf(QSHFTValue value, DateTimeRec& date) { return ScriptValueToDate(value, date); }

// A constant of static storage, because the core is given its address and not a local copy.
const ScriptObjectBridge kBridge{
    .dateToValue = &DateInto,
    .valueToDate = &DateOf,
    .streamOfObject = &GetStreamFromScriptObject,
    .newStreamObject = &MakeScriptStreamObject,
};

}  // namespace

void InstallScriptObjects() { SetScriptObjectBridge(&kBridge); }

}  // namespace vidadi
