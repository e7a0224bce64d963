#pragma once
// Objects as the bytes of a PDF file: the form an update writes them in.

#include <qpdf/QPDFObjectHandle.hh>

#include <string>

namespace verdant {

class ObjectEncryption;
class StreamCompressor;

/// Appends the value `value` (held by object `owner`) to `out`. Indirect
/// objects inside are written as references; strings are encrypted for the
/// owner when `encryption` is given. Direct nulls in dictionaries are left
/// out, as readers take a missing key and a null alike.
void WriteValue(std::string& out, QPDFObjectHandle value, QPDFObjGen owner,
                const ObjectEncryption* encryption);

/// Appends the value of the indirect object `object` itself (not a
/// reference to it), unencrypted: a member of an object stream.
void WriteObjectValue(std::string& out, QPDFObjectHandle object);

/// Appends "N G obj ... endobj" for the indirect object `object`. A stream
/// is written with its raw data and its true /Length.
void WriteIndirectObject(std::string& out, QPDFObjectHandle object,
                         const ObjectEncryption* encryption);

/// Deflates the data of a stream that has no filter, in the document too,
/// when that makes it smaller: so what is saved is what the document holds.
void CompressStream(QPDFObjectHandle stream, StreamCompressor& compressor);

}  // namespace verdant
