#pragma once
// A fresh script engine on the live host for the script objects' tests.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_object_ref.h"
#include "core/script/qs_val.h"
#include "tests/support/live_host.h"

namespace vidadi {

class ScriptTestEngine : public ::testing::Test {
 protected:
  ScriptTestEngine() {
    verdant::testing::LiveHost();
    EXPECT_EQ(CatchHostError([&] { context_.emplace(QSObjectRef::NewContext()); }), 0);
  }
  QSHFTContext engine() const { return context_->engine(); }
  const QSHFTTable& qs() const { return *gHost.qshft.table; }
  QSHFTObject global() const { return qs().GlobalObject(engine()); }

  /// The value of a script expression; a script error fails the test.
  CQS::Val Eval(const std::string& text) {
    CQS::Val result(engine());
    EXPECT_TRUE(qs().RunScript(engine(), ("(" + text + ")").c_str(), "t.js", 1, nullptr, nullptr,
                               result.handle()))
        << text;
    return result;
  }
  void SetGlobal(const char* name, const CQS::Val& value) {
    qs().PutProperty(global(), CQS::Val(engine(), name).handle(), value.handle());
  }

  std::optional<QSObjectRef> context_;
};

}  // namespace vidadi
