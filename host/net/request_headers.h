#pragma once
// Checks of request header names and values: a CR or LF would let a value
// start a header (or a body) of its own, so none is ever sent.

#include <string>
#include <string_view>

namespace verdant {

/// Raises kErrBadParameter unless `name` is an HTTP token and `value` holds
/// no CR, LF or NUL. `what` names the request in the message.
void CheckHeaderField(std::string_view name, std::string_view value, const std::string& what);

/// Splits a whole header line "Name: value" (one CR LF may end it) into
/// name and value, checked as above.
void SplitHeaderLine(std::string_view line, std::string& name, std::string& value,
                     const std::string& what);

/// The line starts with `name` and a colon, in any letter case.
bool HeaderNameIs(std::string_view line, std::string_view name);

}  // namespace verdant
