// The host's "SXExtra" table.
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/cabinet/cabinet_paths.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/time/host_time.h"
#include "host/tables/served_table.h"
#include "sxextra_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const SXExtraTable kOperations = {
    .header = TableHeaderFor<SXExtraTable>(),
    .NewText = &host_texts::NewText,
    .DestroyText = &host_texts::DestroyText,
    .DuplicateText = &host_texts::DuplicateText,
    .TextFromString = &host_texts::TextFromString,
    .TextFromSizedString = &host_texts::TextFromSizedString,
    .TextFromEncodedBytes = &host_texts::TextFromEncodedBytes,
    .TextFromSizedEncodedBytes = &host_texts::TextFromSizedEncodedBytes,
    .TextFromScriptBytes = &host_texts::TextFromScriptBytes,
    .TextFromSizedScriptBytes = &host_texts::TextFromSizedScriptBytes,
    .TextFromUnicode = &host_texts::TextFromUnicode,
    .TextFromSizedUnicode = &host_texts::TextFromSizedUnicode,
    .SetTextFromSizedUnicode = &host_texts::SetTextFromSizedUnicode,
    .TextFromInt = &host_texts::TextFromInt,
    .TextFromInt2 = &host_texts::TextFromInt2,
    .TextPDFBytes = &host_texts::TextPDFBytes,
    .TextEncodedBytes = &host_texts::TextEncodedBytes,
    .TextScriptBytes = &host_texts::TextScriptBytes,
    .CopyTextEncodedBytes = &host_texts::CopyTextEncodedBytes,
    .CopyTextScriptBytes = &host_texts::CopyTextScriptBytes,
    .TextUnicode = &host_texts::TextUnicode,
    .TextBytes = &host_texts::TextBytes,
    .TextIsEmpty = &host_texts::TextIsEmpty,
    .AppendText = &host_texts::AppendText,
    .CompareText = &host_texts::CompareText,
    .CompareText2 = &host_texts::CompareText2,
    .ReplaceInText = &host_texts::ReplaceInText,
    .ReplaceAllInText = &host_texts::ReplaceAllInText,
    .MakeTextEmpty = &host_texts::MakeTextEmpty,
    .SetTextLanguage = &host_texts::SetTextLanguage,
    .SetTextCountry = &host_texts::SetTextCountry,
    .NewCabinet = cabinet_ops::NewCabinet,
    .DestroyCabinet = cabinet_ops::DestroyCabinet,
    .CabinetCount = cabinet_ops::CabinetCount,
    .CabinetsEqual = cabinet_ops::CabinetsEqual,
    .EnumerateCabinet = cabinet_ops::EnumerateCabinet,
    .CabinetPutBool = cabinet_ops::PutBool,
    .CabinetPutInt = cabinet_ops::PutInt,
    .CabinetPutUns = cabinet_ops::PutUns,
    .CabinetPutAtom = cabinet_ops::PutAtom,
    .CabinetPutDouble = cabinet_ops::PutDouble,
    .CabinetPutString = cabinet_ops::PutString,
    .CabinetPutText = cabinet_ops::PutText,
    .CabinetPutPointer = cabinet_ops::PutPointer,
    .CabinetPutCabinet = cabinet_ops::PutCabinet,
    .CabinetPutNull = cabinet_ops::PutNull,
    .CabinetRemove = cabinet_ops::Remove,
    .CabinetGetBool = cabinet_ops::GetBool,
    .CabinetGetInt = cabinet_ops::GetInt,
    .CabinetGetUns = cabinet_ops::GetUns,
    .CabinetGetAtom = cabinet_ops::GetAtom,
    .CabinetGetDouble = cabinet_ops::GetDouble,
    .CabinetGetString = cabinet_ops::GetString,
    .CabinetGetText = cabinet_ops::GetText,
    .CabinetGetPointer = cabinet_ops::GetPointer,
    .CabinetGetCabinet = cabinet_ops::GetCabinet,
    .ReadCabinet = cabinet_ops::ReadCabinet,
    .WriteCabinet = cabinet_ops::WriteCabinet,
    .NewTime = [] { return GuardHostOp("NewTime", [] { return NewTime(); }); },
    .SetTimeFromDate = &SetTimeFromDate,
    .TimeToLocal = &TimeToLocal,
    .DateOfTime = &DateOfTime,
    .DestroyTime = &DestroyTime,
    .ReadCabinetSalvaging = cabinet_ops::ReadCabinetSalvaging,
    .CabinetPutPath = cabinet_ops::PutPath,
    .CabinetGetPath = cabinet_ops::GetPath,
};

}  // namespace

ServedTable<SXExtraTable>& SXExtraServed() {
  static ServedTable<SXExtraTable> served{"SXExtra", kSXExtraVersion, kOperations};
  return served;
}

}  // namespace verdant
