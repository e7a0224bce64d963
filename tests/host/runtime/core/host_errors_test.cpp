// Exception frames and host errors, as host code and plug-ins see them.
#include "host/runtime/core/host_errors.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using verdant::HostError;
using verdant::RaiseError;

// What a plug-in's restore procedure throws: not a std::exception.
struct PluginUnwind {};
[[noreturn]] void ThrowPluginUnwind(void*) { throw PluginUnwind{}; }

TEST(HostErrors, RaiseReachesTheInnermostFrame) {
  const verdant::StHostFrame outer;
  bool pluginCaught = false;
  try {
    verdant::PushExceptionFrame(nullptr, &ThrowPluginUnwind);
    struct Pop {
      ~Pop() { verdant::PopExceptionFrame(); }
    } pop;
    RaiseError(kErrBadParameter, "inner");
  } catch (const PluginUnwind&) {
    pluginCaught = true;
  }
  EXPECT_TRUE(pluginCaught);
  EXPECT_EQ(verdant::CurrentErrorCode(), kErrBadParameter);
  // With the plug-in's frame gone the host frame is innermost again.
  try {
    RaiseError(kErrBadIndex, "page -1 of doc.pdf: negative index");
    FAIL() << "RaiseError returned";
  } catch (const HostError& error) {
    EXPECT_EQ(error.code(), kErrBadIndex);
    EXPECT_EQ(error.detail(), "page -1 of doc.pdf: negative index");
    EXPECT_NE(std::string(error.what()).find("0x40000003"), std::string::npos);
  }
}

TEST(HostErrors, HostFrameTakesAlongFramesLeftOpenInside) {
  const std::size_t before = verdant::ExceptionFrameDepth();
  {
    const verdant::StHostFrame frame;
    verdant::PushExceptionFrame(nullptr, &ThrowPluginUnwind);  // never popped by its owner
  }
  EXPECT_EQ(verdant::ExceptionFrameDepth(), before);
}

TEST(HostErrors, WithoutAFrameRaiseThrowsHostError) {
  ASSERT_EQ(verdant::ExceptionFrameDepth(), 0u);
  EXPECT_THROW(RaiseError(kErrGeneral, "no frame"), HostError);
}

TEST(HostErrors, GuardTurnsLibraryExceptionsIntoHostErrors) {
  const verdant::StHostFrame frame;
  struct Case {
    std::function<int()> body;
    std::int32_t code;
    std::string detail;
  };
  const Case cases[] = {
      {[]() -> int { throw std::runtime_error("damaged xref"); }, kErrGeneral,
       "doc.pdf, object 12: damaged xref"},
      {[]() -> int { throw std::bad_alloc(); }, kErrNoMemory, "doc.pdf, object 12: out of memory"},
      {[]() -> int { RaiseError(kErrBadIndex, "kept as raised"); }, kErrBadIndex, "kept as raised"},
  };
  for (const Case& c : cases) {
    try {
      verdant::GuardHostOp("doc.pdf, object 12", c.body);
      ADD_FAILURE() << "no error for " << c.detail;
    } catch (const HostError& error) {
      EXPECT_EQ(error.code(), c.code);
      EXPECT_EQ(error.detail(), c.detail);
    }
  }
  EXPECT_EQ(verdant::GuardHostOp([] { return 7; }), 7);
}

TEST(HostErrors, GuardLetsAPluginUnwindPassThrough) {
  const verdant::StHostFrame frame;
  EXPECT_THROW(verdant::GuardHostOp([]() -> int { throw PluginUnwind{}; }), PluginUnwind);
}

}  // namespace
