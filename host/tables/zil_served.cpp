// The host's "Zil" table.
#include "host/document/objects/zil_ops.h"
#include "host/document/serialize/low_level_file.h"
#include "host/document/streams_write/stream_writing.h"
#include "host/tables/served_table.h"
#include "zil_table.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them.
const ZilTable kOperations = {
    .header = TableHeaderFor<ZilTable>(),
    .NewDoc = zil::NewDoc,
    .CloseDoc = zil::CloseDoc,
    .DocOfObject = zil::DocOfObject,
    .NewNull = zil::NewNull,
    .NewBool = zil::NewBool,
    .NewInteger = zil::NewInteger,
    .NewReal = zil::NewReal,
    .NewFixed = zil::NewFixed,
    .NewName = zil::NewName,
    .NewString = zil::NewString,
    .NewArray = zil::NewArray,
    .NewDict = zil::NewDict,
    .ObjectType = zil::ObjectType,
    .IsIndirect = zil::IsIndirect,
    .BoolValue = zil::BoolValue,
    .IntegerValue = zil::IntegerValue,
    .FixedValueOf = zil::FixedValueOf,
    .RealValue = zil::RealValue,
    .NameValue = zil::NameValue,
    .StringValue = zil::StringValue,
    .CopyStringBytes = zil::CopyStringBytes,
    .ElementCount = zil::ElementCount,
    .DictGet = zil::DictGet,
    .DictHasKey = zil::DictHasKey,
    .DictPut = zil::DictPut,
    .DictRemove = zil::DictRemove,
    .ArrayGet = zil::ArrayGet,
    .ArrayPut = zil::ArrayPut,
    .Enumerate = zil::Enumerate,
    .CompareObjects = zil::CompareObjects,
    .ObjectsEqual = zil::ObjectsEqual,
    .CopyObject = zil::CopyObject,
    .DestroyObject = zil::DestroyObject,
    .OpenStream = zil::OpenStream,
    .NewStream = NewStreamFromBytes,
    .DocRoot = low_level_file::DocRoot,
    .OpenFDF = low_level_file::OpenFDF,
    .NewRealArray = zil::NewRealArray,
    .NewFixedArray = zil::NewFixedArray,
};

}  // namespace

// Hands out the one table object for "Zil", built on the first call and shared by all later
// callers, who get a reference and not a copy. It pairs the name and kZilVersion with kOperations,
// whose entries come from three places: most from zil, NewStream from the stream writing code, and
// DocRoot and OpenFDF from low_level_file. The initializers there must stay in the struct's
// declaration order, or the table does not compile. A pointer left out would be null unless the
// struct gives it a default.
ServedTable<ZilTable>& ZilServed() {
  static ServedTable<ZilTable> served{"Zil", kZilVersion, kOperations};
  return served;
}

}  // namespace verdant
