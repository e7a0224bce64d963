#pragma once
// Script error numbers and helpers shared by the comment script objects.

#include <cstdint>

#include "qshft_table.h"

namespace vidadi {

inline constexpr std::int32_t kAnnotErrWrongArgument = 5;
inline constexpr std::int32_t kAnnotErrRefused = 11;
inline constexpr std::int32_t kAnnotErrGone = 13;
inline constexpr std::int32_t kAnnotErrFailed = 14;

/// Makes a script error pending under `where`; the caller answers false.
bool ThrowAnnotScriptError(QSHFTContext engine, const char* where, std::int32_t number,
                           const char* message = nullptr);

/// Reads a call's arguments; a refused list throws the parser's own error
/// number and text under `where` and answers false.
bool ParseAnnotArguments(QSHFTContext engine, const char* where, QSHFTObject args,
                         QSHFTArgSpec* specs);

}  // namespace vidadi
