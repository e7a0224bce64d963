#pragma once
// What the plug-in's script methods share: reading their arguments,
// telling a given argument from a missing one, and adding methods to every
// "App" object.

#include "core/script/qs_val.h"
#include "qshft_table.h"

namespace vidadi {

/// Reads a call's arguments into the outputs of `specs`; when the parser
/// refuses them, its error (number and message) becomes the pending
/// exception, "where: message", and the answer is false.
bool ParseScriptArguments(QSHFTContext engine, const char* where, QSHFTObject args,
                          QSHFTArgSpec* specs);
/// Whether an argument was given: neither undefined nor null.
bool IsGiven(const CQS::Val& value);

/// A method of the "App" object.
struct AppMethod {
  const char* name;
  QSHFTMethodProc proc;
};
/// Adds the methods (a list ended by a null name, kept by the caller for
/// the process) to every "App" object made from now on.
void AddMethodsToEveryApp(const AppMethod* methods);

}  // namespace vidadi
