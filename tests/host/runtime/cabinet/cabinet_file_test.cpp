/*
 * Checks the text form of a cabinet: a header line with a version, then one line per entry with
 * type, key and value, and braces around nested cabinets. Written turns a cabinet into this text
 * and Read parses it back, so most tests go through both and compare. The strict reader refuses
 * damage with a HostError that names the line and the reason. SalvageCabinet instead keeps the
 * entries it can read and lists the problems. One test changes the process-wide locale for its
 * scope and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/runtime/cabinet/cabinet_file_format.h"
#include "tests/host/runtime/cabinet/cabinet_test_support.h"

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
  // to_string keeps six decimals, which gives the keys "d0.100000", "d-0.000000", "d0.333333" and
  // "dinf". They stay distinct, so no value replaces another, while the values themselves need
  // more digits than the keys show.
  for (const double d : {0.1, -1e-300, 1.0 / 3.0, std::numeric_limits<double>::infinity()})
    Sx().CabinetPutDouble(cabinet, ("d" + std::to_string(d)).c_str(), d);
  // Quotes, backslashes and line breaks would end or split the record if written plainly, and the
  // bytes fe and ff are not valid UTF-8, so the string must survive as raw bytes.
  Sx().CabinetPutString(cabinet, "bytes", "quote \" back \\ tab\t nl\n high \xfe\xff end");
  const char16_t units[] = u"\u4e2d\u6587 \"text\"";
  // The size is in bytes and leaves out the two-byte terminator: ten units take 20 bytes, of which
  // 18 are passed.
  SXText text = Sx().TextFromSizedUnicode(units, sizeof units - 2, 1);
  // The language is packed as two letters with the first in the high byte, so "zh" is 0x7a68.
  Sx().SetTextLanguage(text, ('z' << 8) | 'h');
  Sx().CabinetPutText(cabinet, "text", text);
  Sx().CabinetPutNull(cabinet, "\xe2\x82\xac key with \"quotes\"");
  SXCabinet nested = Sx().NewCabinet();
  SXCabinet deeper = Sx().NewCabinet();
  Sx().CabinetPutInt(deeper, "0", 7);
  // Each put hands the inner cabinet to the outer one, so only the outermost has to be destroyed
  // by the test.
  Sx().CabinetPutCabinet(nested, "deeper", deeper);
  Sx().CabinetPutCabinet(cabinet, "nested", nested);

  const std::string file = Written(cabinet);
  EXPECT_TRUE(file.starts_with("verdant-cabinet 1\n")) << file;
  // Numbers in the C form whatever the locale: "." and the shortest exact digits.
  EXPECT_NE(file.find("double \"d0.100000\" 0.1\n"), std::string::npos) << file;
  OwnedCabinet back(Read(file));
  EXPECT_TRUE(Sx().CabinetsEqual(cabinet, back)) << file;
  // Writing the cabinet again must give the same bytes, which also catches differences that the
  // comparison of cabinets might overlook.
  EXPECT_EQ(Written(back), file);
}

/// Puts the C and C++ locales on one that writes a decimal comma for a
/// scope. The locale comes with the packages the project installs.
class StCommaLocale {
 public:
  static constexpr const char* kName = "de_DE.UTF-8";
  // setlocale returns storage that a later call may overwrite, so the name is copied into a string
  // before the body changes anything. savedCpp_ is default-constructed, which copies the current
  // global locale, also before the body runs.
  StCommaLocale() : savedC_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, kName) != nullptr;
    try {
      // The constructor throws when the locale is not installed. Catching this leaves the object
      // complete, so its destructor still restores what was changed and the test can report the
      // missing locale through active().
      std::locale::global(std::locale(kName));
    } catch (const std::runtime_error&) {
      active_ = false;
    }
  }
  ~StCommaLocale() {
    std::setlocale(LC_ALL, savedC_.c_str());
    std::locale::global(savedCpp_);
  }
  // A copy would restore the saved locales a second time, at the end of a different scope.
  StCommaLocale(const StCommaLocale&) = delete;
  StCommaLocale& operator=(const StCommaLocale&) = delete;
  bool active() const { return active_; }

 private:
  std::string savedC_;
  std::locale savedCpp_;
  bool active_ = false;
};

TEST(HostCabinetFile, NumbersDoNotFollowTheLocale) {
  const StCommaLocale comma;
  // A missing locale fails the test rather than skipping it, since the checks below would prove
  // nothing without the comma.
  ASSERT_TRUE(comma.active()) << StCommaLocale::kName << " is missing (package locales-all)";
  char probe[8];
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  ASSERT_STREQ(probe, "0,5");  // the C library really writes a comma now

  OwnedCabinet cabinet;
  Sx().CabinetPutDouble(cabinet, "half", 0.5);
  // A number above a thousand also shows digit grouping: German style would write 1.234.567,25.
  // The integer below checks the same for whole numbers.
  Sx().CabinetPutDouble(cabinet, "big", 1234567.25);
  Sx().CabinetPutInt(cabinet, "count", 1234567);
  const std::string file = Written(cabinet);
  for (const char* line :
       {"double \"half\" 0.5\n", "double \"big\" 1234567.25\n", "int \"count\" 1234567\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
  OwnedCabinet back(Read(file));
  EXPECT_EQ(Sx().CabinetGetDouble(back, "half", 0), 0.5);
  EXPECT_EQ(Sx().CabinetGetDouble(back, "big", 0), 1234567.25);
  EXPECT_EQ(Sx().CabinetGetInt(back, "count", 0), 1234567);
  // A comma is no decimal point in the file form, whatever the locale.
  EXPECT_THROW(Read("verdant-cabinet 1\ndouble \"x\" 2,5\n"), HostError);
}

TEST(HostCabinetFile, PointersStayInTheProcess) {
  OwnedCabinet cabinet;
  int box = 0;
  Sx().CabinetPutPointer(cabinet, "box", "Box", &box, nullptr);
  Sx().CabinetPutInt(cabinet, "kept", 1);
  OwnedCabinet back(Read(Written(cabinet)));
  // Two entries go in and one comes back: an address means nothing to another process, so the
  // writer leaves the pointer out and keeps the rest.
  EXPECT_EQ(Sx().CabinetCount(back), 1);
  EXPECT_EQ(Sx().CabinetGetInt(back, "kept", 0), 1);
}

TEST(HostCabinetFile, EmptyStreamHoldsNoCabinet) {
  // A stream with nothing but white space is not damage: the reader answers null and does not
  // throw.
  EXPECT_EQ(Read(""), nullptr);
  EXPECT_EQ(Read(" \n\n"), nullptr);
}

TEST(HostCabinetFile, DamagedFilesAreRefusedWithLineAndReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Lines count from 1 with the header included, so the first entry is on the second. The number
  // 99999999999 has valid digits but does not fit 32 bits, and is refused like 12x instead of
  // being cut down.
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
    // Caught by hand rather than with EXPECT_THROW, because the code and the detail of the error
    // are checked as well.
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
  // None of the thousand cabinets is closed, yet the expected complaint is about depth and not
  // about the missing ends. The reader must therefore stop at its limit while going down, before
  // nesting in the input can exhaust the stack.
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

// Salvaging: what reads is kept, the rest is named by line.
TEST(HostCabinetFile, SalvagingKeepsEveryEntryThatReads) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> kept;  // top-level keys
    std::string problem;            // part of the first problem
  };
  // A cabinet cut off in the middle is itself kept, as "r" shows. Lines inside an unknown block
  // are skipped together with its closing brace, so "z" does not rise to the top level. A foreign
  // version is reported first, and reading then goes on.
  const std::vector<Case> cases = {
      {"truncated inside a record",
       "verdant-cabinet 1\nint \"a\" 1\ncabinet \"r\" {\n  int \"x\" 2\n  string \"y\" \"cut",
       {"a", "r"},
       "line 5"},
      {"unknown type and its nested lines",
       "verdant-cabinet 1\nint \"a\" 1\nblob \"b\" {\n  int \"z\" 1\n}\nint \"c\" 3\n",
       {"a", "c"},
       "unknown entry type"},
      {"a newer version", "verdant-cabinet 9\nint \"a\" 1\nfancy \"b\" ~\n", {"a"}, "version 9"},
      {"a key twice",
       "verdant-cabinet 1\nint \"a\" 1\nint \"a\" 2\nint \"b\" 3\n",
       {"a", "b"},
       "appears twice"},
      {"a stray close", "verdant-cabinet 1\n}\nint \"a\" 1\n", {"a"}, "without an open cabinet"},
  };
  for (const Case& c : cases) {
    const verdant::SalvagedCabinet salvaged = verdant::SalvageCabinet(c.text);
    std::vector<std::string> keys = salvaged.cabinet->Keys();
    EXPECT_EQ(keys, c.kept) << c.name;
    // front() on an empty vector is undefined, so the test must stop here when no problem was
    // reported.
    ASSERT_FALSE(salvaged.problems.empty()) << c.name;
    EXPECT_NE(salvaged.problems.front().find(c.problem), std::string::npos)
        << c.name << ": " << salvaged.problems.front();
  }
  // A sound file salvages to what it parses to, with nothing to report.
  const std::string sound =
      "verdant-cabinet 1\nint \"a\" 1\ncabinet \"n\" {\n  bool \"b\" true\n}\n";
  const verdant::SalvagedCabinet clean = verdant::SalvageCabinet(sound);
  EXPECT_TRUE(clean.problems.empty());
  // Both sides are dereferenced to compare contents; comparing the pointers would only compare two
  // different addresses.
  EXPECT_TRUE(*clean.cabinet == *verdant::ParseCabinet(sound));
}
