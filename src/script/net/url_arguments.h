#pragma once
// The arguments that the network-folder script methods (Net.WebDAV,
// Net.SMB) share: "cURL", one more text when the method has one, and the
// optional "oAuthenticate" record, by position or by name.

#include "core/script/qs_val.h"
#include "qshft_table.h"

namespace vidadi {

struct UrlArguments {
  explicit UrlArguments(QSHFTContext engine) : url(engine), second(engine), authenticate(engine) {}
  CQS::Val url, second, authenticate;
};

/// Reads them; `secondName` null for a method with the URL alone. False
/// after the script error was thrown.
bool ParseUrlArguments(QSHFTContext engine, const char* where, QSHFTObject args, UrlArguments& a,
                       const char* secondName);

}  // namespace vidadi
