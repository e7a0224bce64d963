/*
 * Turns refused script calls into pending script errors, with the parser's own number and text
 * when the arguments are at fault.
 */
#include "core/script/annot_script_errors.h"

#include "core/host/host_tables.h"

namespace vidadi {

namespace {
constexpr std::size_t kParserMessageSize = 256;
}  // namespace

// The result is always false, so a caller can report the error and fail in one return statement.
bool ThrowAnnotScriptError(QSHFTContext engine, const char* where, std::int32_t number,
                           const char* message) {
  gHost.qshft->ThrowScriptError(engine, where, number, message);
  return false;
}

bool ParseAnnotArguments(QSHFTContext engine, const char* where, QSHFTObject args,
                         QSHFTArgSpec* specs) {
  // Zeroed so that the message is an empty text if the parser writes none.
  char message[kParserMessageSize] = {};
  const std::int32_t refused = gHost.qshft->ParseArguments(args, specs, message, sizeof message);
  if (refused == 0) return true;
  return ThrowAnnotScriptError(engine, where, refused, message);
}

}  // namespace vidadi
