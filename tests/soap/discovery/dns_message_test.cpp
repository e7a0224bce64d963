// Reading DNS answers: PTR, SRV and TXT records, compressed names, and
// answers whose names loop or whose offsets point outside the message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "soap/discovery/dns_message.h"
#include "soap/discovery/service_record.h"

namespace vidadi::discovery {
namespace {

using Bytes = std::vector<unsigned char>;

void U16(Bytes& out, int value) {
  out.push_back(static_cast<unsigned char>(value >> 8));
  out.push_back(static_cast<unsigned char>(value));
}

void Name(Bytes& out, const std::vector<std::string>& labels) {
  for (const auto& label : labels) {
    out.push_back(static_cast<unsigned char>(label.size()));
    out.insert(out.end(), label.begin(), label.end());
  }
  out.push_back(0);
}

void Pointer(Bytes& out, int offset) {
  out.push_back(static_cast<unsigned char>(0xC0 | (offset >> 8)));
  out.push_back(static_cast<unsigned char>(offset));
}

Bytes Header(int questions, int answers) {
  Bytes out{0x12, 0x34, 0x81, 0x80};
  U16(out, questions);
  U16(out, answers);
  U16(out, 0);
  U16(out, 0);
  return out;
}

/// Appends a record whose owner is the name at offset 12 (the question's).
void Record(Bytes& out, int type, const Bytes& data) {
  Pointer(out, 12);
  U16(out, type);
  U16(out, 1);
  out.insert(out.end(), {0, 0, 0, 60});
  U16(out, static_cast<int>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}

/// A resolve answer: SRV and TXT for Shelf._x._tcp.test, PTR to it.
Bytes SoundAnswer() {
  Bytes out = Header(1, 3);
  Name(out, {"Shelf", "_x", "_tcp", "test"});
  U16(out, 255);
  U16(out, 1);
  Bytes srv{0, 0, 0, 0};
  U16(srv, 21612);
  Name(srv, {"shelf", "test"});
  Record(out, kTypeSRV, srv);
  Bytes txt{7};
  const std::string path = "path=/x";
  txt.insert(txt.end(), path.begin(), path.end());
  txt.push_back(5);
  const std::string note = "note=";
  txt.insert(txt.end(), note.begin(), note.end());
  Record(out, kTypeTXT, txt);
  Bytes ptr;
  Pointer(ptr, 12);
  Record(out, kTypePTR, ptr);
  return out;
}

TEST(DnsAnswer, ReadsServicesTextsAndInstances) {
  const Bytes message = SoundAnswer();
  DnsAnswer answer;
  std::string why;
  ASSERT_TRUE(ReadDnsAnswer(message.data(), message.size(), answer, why)) << why;
  const std::string owner = "Shelf._x._tcp.test.";
  ASSERT_EQ(answer.services.count(owner), 1u);
  EXPECT_EQ(answer.services[owner].target, "shelf.test.");
  EXPECT_EQ(answer.services[owner].port, 21612);
  EXPECT_EQ(answer.texts[owner], "path=/x\nnote=\n");
  EXPECT_EQ(answer.instances, (std::vector<std::string>{owner}));

  // Pairs without a value are dropped, a later key wins.
  ServiceRecord record;
  AddTxtPairs(answer.texts[owner], "\n", record);
  AddTxtPairs(
      "path=/y\x01"
      "=z\x01"
      "a",
      kTxtSeparators, record);
  EXPECT_EQ(record, (ServiceRecord{{"path", "/y"}}));
}

TEST(DnsAnswer, LoopingOrOutOfRangeNamesAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    Bytes message;
    const char* reason;
  };
  std::vector<Case> cases;
  {  // a pointer to itself
    Bytes m = Header(1, 0);
    Pointer(m, 12);
    cases.push_back({"self", m, "does not point back"});
  }
  {  // two names pointing at each other: the second one points forward
    Bytes m = Header(2, 0);
    m.push_back(1);
    m.push_back('a');
    Pointer(m, 20);  // at 14, to the second name, which points back here
    U16(m, 1);
    U16(m, 1);
    m.push_back(1);
    m.push_back('b');
    Pointer(m, 12);
    cases.push_back({"mutual", m, "does not point back"});
  }
  {  // a pointer past the end of the message
    Bytes m = Header(1, 0);
    Pointer(m, 0x3FFF);
    cases.push_back({"past end", m, "does not point back"});
  }
  {  // a label longer than what is left
    Bytes m = Header(1, 0);
    m.push_back(40);
    m.push_back('a');
    cases.push_back({"long label", m, "label runs past"});
  }
  {  // a record whose data length overruns the message
    Bytes m = SoundAnswer();
    m.pop_back();
    cases.push_back({"cut record", m, "runs past the end"});
  }
  {  // a header that promises more answers than there are
    Bytes m = SoundAnswer();
    m[7] = 9;
    cases.push_back({"missing records", m, "past the end"});
  }
  cases.push_back({"short header", Bytes{1, 2, 3}, "shorter than its header"});
  for (const Case& c : cases) {
    DnsAnswer answer;
    answer.instances = {"kept"};
    std::string why;
    EXPECT_FALSE(ReadDnsAnswer(c.message.data(), c.message.size(), answer, why)) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    EXPECT_EQ(answer.instances, (std::vector<std::string>{"kept"})) << c.what;
  }
}

}  // namespace
}  // namespace vidadi::discovery
