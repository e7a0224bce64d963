#pragma once
// A fresh script engine from the live host's QSHFT table for each test,
// with helpers to run text and read what it gave.

#include <gtest/gtest.h>

#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/tables/served_tables.h"
#include "qshft_table.h"
#include "tests/support/live_host.h"

namespace verdant::testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() : qshft(QSHFTServed().table) {
    LiveHost();
    engine = qshft.NewContext();
  }
  ~EngineTest() override { qshft.ReleaseContext(engine); }

  /// Runs text in the engine; the result's string form, or "threw: " and
  /// the pending exception's text.
  std::string Run(const std::string& text, QSHFTObject event = nullptr, QSHFTObject self = nullptr);
  /// The text of a value (copied).
  std::string Text(QSHFTValue value);
  /// A property of the global object, as a new value (the caller's).
  QSHFTValue Global(const char* name);

  const QSHFTTable& qshft;
  QSHFTContext engine = nullptr;
  StHostFrame frame;
};

/// Owns a value for a scope.
struct ScopedValue {
  const QSHFTTable& qshft;
  QSHFTValue value;
  ~ScopedValue() { qshft.ReleaseValue(value); }
  operator QSHFTValue() const { return value; }
};

}  // namespace verdant::testing
