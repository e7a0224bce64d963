// Which requests belong to a web document's open or save: addresses that
// name one resource in different spellings, and ones that do not.
#include <gtest/gtest.h>

#include "host/net/web_exchange.h"

namespace {

using verdant::SameWebAddress;

TEST(WebExchange, AddressesAreComparedAsTheResourceTheyName) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"http://h.example/d/plan.pdf", "http://h.example/d/plan.pdf", true},
      {"HTTP://H.Example:80/d/plan.pdf", "http://h.example/d/plan.pdf", true},
      {"https://h.example:443/d/plan.pdf#page=2", "https://h.example/d/plan.pdf", true},
      {"http://h.example/d/final%20plan.pdf", "http://h.example/d/final plan.pdf", true},
      {"http://h.example/d/./x/../plan.pdf", "http://h.example/d/plan.pdf", true},
      {"http://h.example/d/Plan.pdf", "http://h.example/d/plan.pdf", false},
      {"http://h.example:8080/d/plan.pdf", "http://h.example/d/plan.pdf", false},
      {"https://h.example/d/plan.pdf", "http://h.example/d/plan.pdf", false},
      {"http://h.example/d/plan.pdf?v=2", "http://h.example/d/plan.pdf", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameWebAddress(c.a, c.b), c.same) << c.a << " / " << c.b;
}

}  // namespace
