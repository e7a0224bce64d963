#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "cabinet_test_support.h"

namespace verdant {
namespace {

using cabinet_testing::OwnedCabinet;
using cabinet_testing::Read;
using cabinet_testing::Sx;
using cabinet_testing::Written;

TEST(HostCabinetFile, EveryKindRoundTripsExactly) {
  OwnedCabinet cabinet;
  Sx().CabinetPutBool(cabinet, "flag", false);
  Sx().CabinetPutInt(cabinet, "min", std::numeric_limits<std::int32_t>::min());
  Sx().CabinetPutUns(cabinet, "max", std::numeric_limits<std::uint32_t>::max());
  Sx().CabinetPutAtom(cabinet, "atom", CoreServed().table.InternAtom("Stamp Name"));
  Sx().CabinetPutAtom(cabinet, "no atom", kNullAtom);
  for (const double d : {0.1, -1e-300, 1.0 / 3.0, std::numeric_limits<double>::infinity()})
    Sx().CabinetPutDouble(cabinet, ("d" + std::to_string(d)).c_str(), d);
  Sx().CabinetPutString(cabinet, "bytes", "quote \" back \\ tab\t nl\n high \xfe\xff end");
  const char16_t units[] = u"\u4e2d\u6587 \"text\"";
  SXText text = Sx().TextFromSizedUnicode(units, sizeof units - 2, 1);
  Sx().SetTextLanguage(text, ('z' << 8) | 'h');
  Sx().CabinetPutText(cabinet, "text", text);
  Sx().CabinetPutNull(cabinet, "\xe2\x82\xac key with \"quotes\"");
  SXCabinet nested = Sx().NewCabinet();
  SXCabinet deeper = Sx().NewCabinet();
  Sx().CabinetPutInt(deeper, "0", 7);
  Sx().CabinetPutCabinet(nested, "deeper", deeper);
  Sx().CabinetPutCabinet(cabinet, "nested", nested);

  const std::string file = Written(cabinet);
  EXPECT_TRUE(file.starts_with("verdant-cabinet 1\n")) << file;
  // Numbers in the C form whatever the locale: "." and the shortest exact digits.
  EXPECT_NE(file.find("double \"d0.100000\" 0.1\n"), std::string::npos) << file;
  OwnedCabinet back(Read(file));
  EXPECT_TRUE(Sx().CabinetsEqual(cabinet, back)) << file;
  EXPECT_EQ(Written(back), file);
}

TEST(HostCabinetFile, PointersStayInTheProcess) {
  OwnedCabinet cabinet;
  int box = 0;
  Sx().CabinetPutPointer(cabinet, "box", "Box", &box, nullptr);
  Sx().CabinetPutInt(cabinet, "kept", 1);
  OwnedCabinet back(Read(Written(cabinet)));
  EXPECT_EQ(Sx().CabinetCount(back), 1);
  EXPECT_EQ(Sx().CabinetGetInt(back, "kept", 0), 1);
}

TEST(HostCabinetFile, EmptyStreamHoldsNoCabinet) {
  EXPECT_EQ(Read(""), nullptr);
  EXPECT_EQ(Read(" \n\n"), nullptr);
}

TEST(HostCabinetFile, DamagedFilesAreRefusedWithLineAndReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"hello\n", "line 1: not a cabinet file"},
      {"verdant-cabinet 9\n", "line 1: version 9"},
      {"verdant-cabinet 1\nint \"a\" 12x\n", "line 2: unreadable number"},
      {"verdant-cabinet 1\nint \"a\" 99999999999\n", "line 2: unreadable number"},
      {"verdant-cabinet 1\nblob \"a\" 1\n", "line 2: unknown entry type \"blob\""},
      {"verdant-cabinet 1\nstring \"a\" \"open\n", "line 2: a quoted text is not closed"},
      {"verdant-cabinet 1\nstring \"a\" \"\\x4\"\n", "line 2: a \\x escape"},
      {"verdant-cabinet 1\nint \"a\" 1\nint \"a\" 2\n", "line 3: the key \"a\" appears twice"},
      {"verdant-cabinet 1\ncabinet \"c\" {\nint \"a\" 1\n", "the file ends inside"},
      {"verdant-cabinet 1\n}\n", "line 2: \"}\" without an open cabinet"},
      {"verdant-cabinet 1\nbool \"a\" yes\n", "line 2: a boolean"},
  };
  for (const Case& c : cases) {
    try {
      Read(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const HostError& error) {
      EXPECT_EQ(error.code(), kErrBadParameter);
      EXPECT_NE(error.detail().find(c.reason), std::string::npos)
          << error.detail() << " for " << c.text;
      EXPECT_NE(error.detail().find("damaged cabinet"), std::string::npos);
    }
  }
}

TEST(HostCabinetFile, DeepNestingIsBounded) {
  std::string text = "verdant-cabinet 1\n";
  for (int i = 0; i < 1000; ++i) text += "cabinet \"c\" {\n";
  try {
    Read(text);
    ADD_FAILURE() << "accepted";
  } catch (const HostError& error) {
    EXPECT_NE(error.detail().find("nested too deeply"), std::string::npos) << error.detail();
  }
}

}  // namespace
}  // namespace verdant
