/*
 * Turns a date record into a script Date by running a line of source text in the engine, and reads
 * a Date back by calling its getters one after another. The source text carries whole seconds
 * only, so milliseconds are set on the finished object by a second call. Both directions work in
 * the engine that the given value belongs to.
 */
#include "script/script_dates.h"

#include <array>

#include "core/dates/date_picture.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/qs_held_object.h"
#include "core/script/qs_val.h"
#include "core/script/script_calls.h"

namespace vidadi {

namespace {

// Fixed English names: the engine's date parser reads these, whatever the
// language of the user interface.
constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, as an empty one matches at every position and the loop
// would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string ScriptDateSource(const DateTimeRec& date) {
  if (date.month < 1 || date.month > 12)
    RaiseHostError(kErrBadParameter, "a month outside 1 to 12");
  // An unknown zone is left out, so the engine reads the time as local.
  const std::string_view picture = date.offset == kUnknownUTCOffset
                                       ? std::string_view("d $$$ yyyy HH:MM:ss")
                                       : std::string_view("d $$$ yyyy HH:MM:ss z");
  // The picture leaves $$$ where the month belongs, and the name is filled in from the fixed
  // table: month 3 takes entry 2, "March". This is why the month is checked first.
  std::string text = FormatDatePicture(date, picture);
  ReplaceAll(text, "$$$", kMonthNames[static_cast<std::size_t>(date.month - 1)]);
  // Runs over the whole text, which works because no month name contains a capital Z.
  ReplaceAll(text, "Z", "GMT");
  return "new Date(\"" + text + "\")";
}

void DateToScriptValue(QSHFTValue result, const DateTimeRec& date) {
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetValueEngine(result);
  const StQSEngine request(engine);
  const std::string source = ScriptDateSource(date);
  const CQS::Val made(engine);
  const QSHFTObject event = NewInternalEvent(engine);
  if (!qs.RunScript(engine, source.c_str(), "date", 1, event, nullptr, made.handle()))
    RaiseHostError(kErrGeneral, "the script engine could not make a date");
  const QSHeldObject object = QSHeldObject::Adopt(qs.ValueAsObject(made.handle()));
  if (!object) RaiseHostError(kErrGeneral, "the script engine could not make a date");
  if (date.millisecond != 0) {
    const CQS::Val milliseconds(engine, std::int32_t{date.millisecond});
    const QSHFTValue handle = milliseconds.handle();
    const QSHeldObject args = QSHeldObject::Adopt(qs.NewArgumentList(engine, &handle, 1));
    const CQS::Val ignored(engine);
    qs.CallMethod(object.get(), "setMilliseconds", args.get(), ignored.handle());
  }
  // The result is written last, so an error raised above leaves it as it was.
  qs.SetValueObject(result, object.get());
}

bool ScriptValueToDate(QSHFTValue value, DateTimeRec& date) {
  const QSHFTTable& qs = *gHost.qshft.table;
  if (qs.ValueType(value) != kQSHFTObjectType) return false;
  if (std::string_view(qs.ClassName(qs.ValueClass(value))) != "Date") return false;
  const QSHeldObject object = QSHeldObject::Adopt(qs.ValueAsObject(value));
  const CQS::Val scratch(qs.GetValueEngine(value));
  // One scratch value serves all the getters and is reset before each call, so no answer carries
  // over into the next.
  const auto ask = [&](const char* method) -> std::int16_t {
    qs.InitValue(scratch.handle());
    CallScriptMethod(object.get(), method, nullptr, scratch.handle());
    return static_cast<std::int16_t>(scratch.GetInt());
  };
  DateTimeRec read{};
  read.year = ask("getFullYear");
  // Script months count from 0, so March comes back as 2 and is stored as 3.
  read.month = static_cast<std::int16_t>(ask("getMonth") + 1);
  read.day = ask("getDate");
  read.hour = ask("getHours");
  read.minute = ask("getMinutes");
  read.second = ask("getSeconds");
  read.millisecond = ask("getMilliseconds");
  read.dayOfWeek = ask("getDay");
  // The script counts minutes from local time to UTC, negative to the east, hence the negative
  // divisor: two hours east gives -120, and -120 / -30 is 4 half hours.
  read.offset = static_cast<std::int16_t>(ask("getTimezoneOffset") / -kMinutesPerOffsetUnit);
  // Copied only once every getter has answered, so an error raised by one of them leaves the
  // caller's record unchanged.
  date = read;
  return true;
}

}  // namespace vidadi
