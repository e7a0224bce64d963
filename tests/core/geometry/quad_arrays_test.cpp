// The quads of a "QuadPoints" entry, as other programs' files hold it.
#include "core/geometry/quad_arrays.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "tests/support/live_host.h"

namespace {

using vidadi::gHost;

// Checks how ReadQuadPoints turns the flat number array of a dictionary into quads, including
// entries that are missing, of the wrong type, cut short or partly unreadable. The fixture opens a
// scratch document before each test and closes it afterwards, and Dict builds the test
// dictionaries inside it. Those objects must therefore not be used after TearDown. The test runs
// each dictionary through CatchHostError, so a raised error and the quads read before it can both
// be checked.
class QuadArrays : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    doc_ = gHost.pdModel->NewScratchDoc();
    zil_ = gHost.pdModel->ZilDocOfDoc(doc_);
  }
  void TearDown() override { gHost.pdModel->CloseDoc(doc_); }

  /// A dictionary whose "QuadPoints" holds `numbers` (a string where "s" is given), or, for
  /// `asName`, a name instead of an array.
  ZilObj Dict(const std::vector<std::string>& numbers, bool asName = false) {
    const ZilObj dict = gHost.zil->NewDict(zil_, false, 1);
    const SXAtom key = gHost.core->InternAtom("QuadPoints");
    if (asName) {
      gHost.zil->DictPut(dict, key, gHost.zil->NewName(zil_, false, key));
      return dict;
    }
    const ZilObj array =
        gHost.zil->NewArray(zil_, false, static_cast<std::int32_t>(numbers.size()));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      // The marker "s" must be tested before std::stoi, which throws on text that is not a number.
      const ZilObj value = numbers[i] == "s"
                               ? gHost.zil->NewString(zil_, false, "a", 1)
                               : gHost.zil->NewInteger(zil_, false, std::stoi(numbers[i]));
      gHost.zil->ArrayPut(array, static_cast<std::int32_t>(i), value);
    }
    gHost.zil->DictPut(dict, key, array);
    return dict;
  }

  PDDoc doc_ = nullptr;
  ZilDoc zil_ = nullptr;
};

TEST_F(QuadArrays, WholeGroupsAreReadUpToAnIncompleteOrUnreadableOne) {
  const std::vector<std::string> one{"1", "2", "3", "4", "5", "6", "7", "8"};
  std::vector<std::string> two = one;
  two.insert(two.end(), one.begin(), one.end());
  std::vector<std::string> twelve = one;
  // Eight numbers make a quad, so these twelve hold one quad and four left over.
  twelve.insert(twelve.end(), {"9", "9", "9", "9"});
  std::vector<std::string> broken = one;
  // The string stands third in the second group. The whole group after it shows that reading stops
  // at the bad one and does not skip ahead.
  broken.insert(broken.end(), {"1", "2", "s", "4", "5", "6", "7", "8"});
  broken.insert(broken.end(), one.begin(), one.end());
  struct Case {
    const char* what;
    ZilObj dict;
    std::size_t quads;
    bool raises;
  };
  // Missing, mistyped and incomplete entries are not errors. Only the unreadable element raises,
  // and the quad before it is kept.
  const Case cases[] = {
      {"no entry", gHost.zil->NewDict(zil_, false, 1), 0, false},
      {"a name, not an array", Dict({}, true), 0, false},
      {"an empty array", Dict({}), 0, false},
      {"two groups", Dict(two), 2, false},
      {"twelve numbers: the incomplete group is left out", Dict(twelve), 1, false},
      {"a string in the second group ends the list there", Dict(broken), 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<FixedQuad> quads;
    // The list is captured by reference, so quads added before an error are still there once it
    // has been caught.
    const std::int32_t error =
        vidadi::CatchHostError([&] { vidadi::ReadQuadPoints(c.dict, quads); });
    EXPECT_EQ(error != 0, c.raises);
    ASSERT_EQ(quads.size(), c.quads);
    if (!quads.empty()) {
      // Numbers are taken in pairs as x and y, and the pairs fill the corners p0 to p3 in array
      // order.
      const FixedQuad first{{Fixed::FromInt(1), Fixed::FromInt(2)},
                            {Fixed::FromInt(3), Fixed::FromInt(4)},
                            {Fixed::FromInt(5), Fixed::FromInt(6)},
                            {Fixed::FromInt(7), Fixed::FromInt(8)}};
      EXPECT_EQ(quads.front(), first);
    }
  }
}

}  // namespace
