#pragma once
// What the SOAP and Net script methods share: argument parsing, their
// error numbers, the access rules of methods that reach the network.

#include <cstdint>
#include <string>

#include "core/script/qs_val.h"
#include "qshft_table.h"

namespace vidadi::soap {

// The script error numbers of these methods.
inline constexpr std::int32_t kErrValue = 5;         // a value is not acceptable
inline constexpr std::int32_t kErrNotAllowed = 11;   // not allowed here
inline constexpr std::int32_t kErrDead = 13;         // the object is no longer valid
inline constexpr std::int32_t kErrUnsupported = 14;  // not supported

const QSHFTTable& QS();

/// Throws the numbered script error; answers false for the method to answer.
bool ThrowNumbered(QSHFTContext engine, const char* where, std::int32_t number,
                   const std::string& message = "");
/// Reads the arguments; on a refusal throws the parser's error and answers false.
bool ParseArgs(QSHFTContext engine, const char* where, QSHFTObject args, QSHFTArgSpec* specs);
/// True when the argument was given (neither undefined nor null).
bool Given(const CQS::Val& value);

/// The document the running script belongs to, or null.
PDDoc ScriptDocument(QSHFTContext engine);
/// The access rules of the methods that reach the network, in order: the
/// document that `target` carries (else the script's document) must let
/// its scripts reach the network (its file's permissions); the URL must be
/// http: or https:; the user's Internet preferences must let the script
/// reach it (the user may be asked). On a refusal throws error 11
/// (or 5 for the URL) and answers false.
bool CheckAccess(QSHFTContext engine, QSHFTObject target, const char* where,
                 const std::string& url);
/// The same rules for a method whose object carries no document.
bool CheckAccess(QSHFTContext engine, const char* where, const std::string& url);

/// Whether the script's document was opened from the server of `url`:
/// same scheme, host and port (a missing port is the scheme's). False
/// without a document, or for one whose file has no web address.
bool SameOriginAsDocument(QSHFTContext engine, const std::string& url);
/// The comparison behind it, on two URLs.
bool SameOrigin(const std::string& documentUrl, const std::string& url);

}  // namespace vidadi::soap
