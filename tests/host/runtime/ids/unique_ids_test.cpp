// Unique identifiers: random, of the standard random form, and written
// only into a buffer that holds them.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <set>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/ids/unique_ids.h"

namespace verdant {
namespace {

// Generates identifiers and turns them into text, checking the form, the byte order and the
// refusal of a short buffer. kUniqueIdTextSize includes the terminator, which lets Text return the
// buffer as a string.
std::string Text(const VerdUniqueId& id) {
  char buffer[kUniqueIdTextSize];
  UniqueIdToText(&id, buffer, sizeof(buffer));
  return buffer;
}

TEST(UniqueIds, AreRandomAndReadAsRandomUuids) {
  // The fixed "4" is the UUID version for random identifiers, and one of 8, 9, a or b carries the
  // variant bits.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    VerdUniqueId id{};
    NewUniqueId(&id);
    const std::string text = Text(id);
    EXPECT_TRUE(std::regex_match(text, form)) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 64u);
}

TEST(UniqueIds, TheTextOfKnownBytes) {
  VerdUniqueId id{};
  // Multiplying by 17 repeats the hex digit: 1 gives 0x11 and 15 gives 0xff, so a misplaced byte
  // shows in the text.
  for (std::uint8_t i = 0; i < 16; ++i) id.bytes[i] = static_cast<std::uint8_t>(i * 17);
  EXPECT_EQ(Text(id), "00112233-4455-6677-8899-aabbccddeeff");
}

TEST(UniqueIds, ASmallBufferIsRefusedUntouched) {
  VerdUniqueId id{};
  NewUniqueId(&id);
  // One byte short of the full text with its terminator.
  char buffer[kUniqueIdTextSize - 1];
  std::memset(buffer, 'x', sizeof(buffer));
  EXPECT_THROW(UniqueIdToText(&id, buffer, sizeof(buffer)), HostError);
  EXPECT_EQ(buffer[0], 'x');
}

}  // namespace
}  // namespace verdant
