// Notifications: order by priority, and changes during a delivery.
#include "host/runtime/core/notification_center.h"

#include <gtest/gtest.h>

#include <string>

#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"

namespace {

using namespace verdant;

constexpr auto kNumber = VerdNotification::kDocDidOpen;
std::string gHeard;

struct Listener {
  char tag;
  std::function<void()> onHear;
};

void Hear(const VerdNotice* notice, void* data) {
  auto* listener = static_cast<Listener*>(data);
  EXPECT_EQ(notice->number, kNumber);
  gHeard += listener->tag;
  if (listener->onHear) listener->onHear();
}

VerdCallback Handler() { return WrapCallback(nullptr, ToVerdProc(&Hear)); }

class NotificationTest : public ::testing::Test {
 protected:
  void Register(Listener& l, std::int32_t priority = kDefaultNotifyPriority) {
    RegisterNotification(kNumber, nullptr, Handler(), &l, priority);
  }
  void Unregister(Listener& l) { UnregisterNotification(kNumber, nullptr, Handler(), &l); }
  std::string Deliver() {
    gHeard.clear();
    Notify(VerdNotice{.number = kNumber});
    return gHeard;
  }
  void TearDown() override {
    for (Listener* l : {&a, &b, &c, &d}) Unregister(*l);
  }
  Listener a{'a', {}}, b{'b', {}}, c{'c', {}}, d{'d', {}};
};

TEST_F(NotificationTest, HigherPrioritiesFirstThenRegistrationOrder) {
  Register(a);
  Register(b, 5);
  Register(c);
  Register(d, -1);
  Register(a);  // the same registration again is ignored
  EXPECT_EQ(Deliver(), "bacd");
  Unregister(a);
  Unregister(a);  // unknown now: ignored
  EXPECT_EQ(Deliver(), "bcd");
  EXPECT_EQ(NotificationHandlerCount(kNumber), 3u);
}

TEST_F(NotificationTest, RemovalDuringDeliveryIsHonouredAtOnce) {
  a.onHear = [this] {
    Unregister(a);  // itself
    Unregister(c);  // one not told yet
  };
  Register(a);
  Register(b);
  Register(c);
  EXPECT_EQ(Deliver(), "ab");
  EXPECT_EQ(Deliver(), "b");
}

TEST_F(NotificationTest, AdditionDuringDeliveryHearsTheNextNotice) {
  a.onHear = [this] {
    Register(d, 10);
    Register(c, -10);
  };
  Register(a);
  EXPECT_EQ(Deliver(), "a");
  a.onHear = nullptr;
  EXPECT_EQ(Deliver(), "dac");
}

TEST_F(NotificationTest, RemovedAndAddedAgainDuringDelivery) {
  b.onHear = [this] {
    Unregister(b);
    Register(b);
  };
  Register(a);
  Register(b);
  EXPECT_EQ(Deliver(), "ab");
  b.onHear = nullptr;
  EXPECT_EQ(Deliver(), "ab");
  EXPECT_EQ(NotificationHandlerCount(kNumber), 2u);
}

}  // namespace

TEST(WrappedCallbacks, ABareProcedureIsRefusedWhereAWrappedOneIsWanted) {
  // A plug-in that hands the procedure itself instead of its wrapped handle
  // gets a named error; the host never reads the procedure's code as a record.
  const auto bare = reinterpret_cast<VerdCallback>(ToVerdProc(&Hear));
  const std::size_t before = NotificationHandlerCount(kNumber);
  try {
    RegisterNotification(kNumber, nullptr, bare, nullptr, kDefaultNotifyPriority);
    ADD_FAILURE() << "registered a bare procedure";
  } catch (const HostError& error) {
    EXPECT_EQ(error.code(), kErrBadParameter);
    EXPECT_NE(error.detail().find("VerdView.RegisterForNotification: not a wrapped callback"),
              std::string::npos)
        << error.detail();
  }
  EXPECT_EQ(NotificationHandlerCount(kNumber), before);
  EXPECT_THROW(CallbackProc(bare), HostError);
  EXPECT_THROW(CallbackExtension(bare), HostError);

  // Wrapped ones, and null, pass.
  const VerdCallback wrapped = Handler();
  EXPECT_TRUE(IsWrappedCallback(wrapped));
  EXPECT_EQ(CheckedCallback(wrapped, "test"), wrapped);
  EXPECT_EQ(CheckedCallback(nullptr, "test"), nullptr);
  EXPECT_EQ(CallbackProc(wrapped), ToVerdProc(&Hear));
}
