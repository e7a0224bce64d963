// The host's "QSHFT" table.
#include "host/runtime/core/host_errors.h"
#include "host/script/qshft_ops.h"
#include "host/script/script_registrations.h"
#include "host/tables/served_table.h"
#include "qshft_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const QSHFTTable kOperations = {
    .header = TableHeaderFor<QSHFTTable>(),
    .RegisterStringTable =
        [](const char* name, QSHFTStringProc provider, void* data) {
          if (name == nullptr) RaiseError(kErrBadParameter, "QSHFT.RegisterStringTable: no name");
          ScriptRegistrations::Instance().RegisterStringTable(name, provider, data);
        },
    .AddEngineInitHook =
        [](QSHFTEngineHook hook, void* data, void*) {
          ScriptRegistrations::Instance().AddEngineInitHook(hook, data);
        },
    .AddObjectInitHook =
        [](QSHFTObjectHook hook, const char* className, void* data) {
          ScriptRegistrations::Instance().AddObjectInitHook(hook, className ? className : "", data);
        },
    .AddObjectExitHook =
        [](QSHFTObjectHook hook, const char* className, void* data) {
          ScriptRegistrations::Instance().AddObjectExitHook(hook, className ? className : "", data);
        },
    .GetAppEngine = qshft_ops::GetAppEngine,
    .NewContext = qshft_ops::NewContext,
    .ReleaseContext = qshft_ops::ReleaseContext,
    .GetEngine = qshft_ops::GetEngine,
    .GetValueEngine = qshft_ops::GetValueEngine,
    .GlobalObject = qshft_ops::GlobalObject,
    .EnterEngine = qshft_ops::EnterEngine,
    .LeaveEngine = qshft_ops::LeaveEngine,
    .EngineBusy = qshft_ops::EngineBusy,
    .SetExecutionTimeLimit = qshft_ops::SetExecutionTimeLimit,
    .RunScript = qshft_ops::RunScript,
    .ConsolePrint = qshft_ops::ConsolePrint,
    .NewValue = qshft_ops::NewValue,
    .NewBoolValue = qshft_ops::NewBoolValue,
    .NewNumberValue = qshft_ops::NewNumberValue,
    .NewStringValue = qshft_ops::NewStringValue,
    .NewStringValueFromHostText = qshft_ops::NewStringValueFromHostText,
    .NewObjectValue = qshft_ops::NewObjectValue,
    .DuplicateValue = qshft_ops::DuplicateValue,
    .ReleaseValue = qshft_ops::ReleaseValue,
    .InitValue = qshft_ops::InitValue,
    .ValueType = qshft_ops::ValueType,
    .ValueAsBool = qshft_ops::ValueAsBool,
    .ValueAsNumber = qshft_ops::ValueAsNumber,
    .ValueAsObject = qshft_ops::ValueAsObject,
    .ValueAsText = qshft_ops::ValueAsText,
    .ValueToStringCopy = qshft_ops::ValueToStringCopy,
    .FreeEngineString = qshft_ops::FreeEngineString,
    .SetValueBool = qshft_ops::SetValueBool,
    .SetValueInt = qshft_ops::SetValueInt,
    .SetValueNumber = qshft_ops::SetValueNumber,
    .SetValueString = qshft_ops::SetValueString,
    .SetValueObject = qshft_ops::SetValueObject,
    .IsFunction = qshft_ops::IsFunction,
    .NewObjectOfClass = qshft_ops::NewObjectOfClass,
    .HoldObject = qshft_ops::HoldObject,
    .ReleaseObject = qshft_ops::ReleaseObject,
    .ValueClass = qshft_ops::ValueClass,
    .ClassName = qshft_ops::ClassName,
    .RegisterClass = qshft_ops::RegisterClass,
    .SetPrototype = qshft_ops::SetPrototype,
    .GetPrivateData = qshft_ops::GetPrivateData,
    .SetPrivateData = qshft_ops::SetPrivateData,
    .SetFinalizer = qshft_ops::SetFinalizer,
    .SetCatchAllAccessors = qshft_ops::SetCatchAllAccessors,
    .AddMethod = qshft_ops::AddMethod,
    .AddPropertyGetter = qshft_ops::AddPropertyGetter,
    .GetPropertyInto = qshft_ops::GetPropertyInto,
    .PutProperty = qshft_ops::PutProperty,
    .DeleteProperty = qshft_ops::DeleteProperty,
    .EnumerateProperties = qshft_ops::EnumerateProperties,
    .IsArray = qshft_ops::IsArray,
    .ArrayLength = qshft_ops::ArrayLength,
    .NewArgumentList = qshft_ops::NewArgumentList,
    .CallMethod = qshft_ops::CallMethod,
    .ParseArguments = qshft_ops::ParseArguments,
    .ThrowScriptError = qshft_ops::ThrowScriptError,
    .TakePendingException = qshft_ops::TakePendingException,
    .AddErrorReporter = qshft_ops::AddErrorReporter,
    .RemoveErrorReporter = qshft_ops::RemoveErrorReporter,
    .NewEvent = qshft_ops::NewEvent,
    .PushEvent = qshft_ops::PushEvent,
    .PopEvent = qshft_ops::PopEvent,
    .CurrentEvent = qshft_ops::CurrentEvent,
    .IsContextKind = qshft_ops::IsContextKind,
    .DocScriptObject = qshft_ops::DocScriptObject,
    .CurrentDocObject = qshft_ops::CurrentDocObject,
    .SetEventDocObject = qshft_ops::SetEventDocObject,
    .AddPropertyAccessors = qshft_ops::AddPropertyAccessors,
    .GetAppObject = qshft_ops::GetAppObject,
    .NewErrorObject = qshft_ops::NewNamedErrorObject,
    .ThrowValue = qshft_ops::ThrowValue,
    .GetExecutionTimeLimit = qshft_ops::GetExecutionTimeLimit,
    .PushDocContext = qshft_ops::PushDocContext,
    .PopDocContext = qshft_ops::PopDocContext,
    .CheckURLAccess = qshft_ops::CheckURLAccess,
    .SetValueText = qshft_ops::SetValueText,
    .IsolateEvent = qshft_ops::IsolateEvent,
    .InOwnDocumentScript = qshft_ops::InOwnDocumentScript,
    .AwaitCallback = qshft_ops::AwaitCallback,
    .FileScriptsRan = qshft_ops::FileScriptsRan,
    .ReadArrayElements = qshft_ops::ReadArrayElements,
};

}  // namespace

ServedTable<QSHFTTable>& QSHFTServed() {
  static ServedTable<QSHFTTable> served{"QSHFT", kQSHFTVersion, kOperations};
  return served;
}

}  // namespace verdant
