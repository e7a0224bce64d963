// Who the user is and which language the interface speaks, as the viewer
// table answers them.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/identity/ui_language.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/script_codec.h"
#include "host/tables/served_tables.h"

namespace verdant {
namespace {

// Compares what the view table says about the user and the interface language with the system's
// own sources. Identity fields are checked against the password database entry, and language codes
// against a list of locales and against locale variables set for the test. ScopedEnv changes the
// environment of the whole process, so these tests must not run beside other threads that read it.
const VerdViewTable& View() { return VerdViewServed().table; }

template <typename Body>
std::int32_t RaisedCode(Body&& body) {
  try {
    body();
  } catch (const HostError& error) {
    EXPECT_FALSE(error.detail().empty());
    return error.code();
  }
  return 0;
}

/// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied, because the pointer from getenv may no longer be valid after
    // setenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Nested objects for one variable are destroyed in reverse order, so each puts back what it
  // found.
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* name_;
  // Empty when the variable was not set, which differs from being set to an empty string.
  std::optional<std::string> old_;
};

// The value is copied out before the text is destroyed.
std::string Field(std::int32_t field) {
  const SXText text = host_texts::NewText();
  View().GetIdentityField(field, text);
  std::string value = ToUTF8(host_texts::TextUnicode(text));
  host_texts::DestroyText(text);
  return value;
}

TEST(IdentityTest, LoginAndFullNameComeFromTheUserDatabase) {
  const StHostFrame frame;
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Field(0), entry->pw_name);
  const std::string gecos = entry->pw_gecos != nullptr ? entry->pw_gecos : "";
  // The name is the part before the first comma: "Full Name,Room 4" gives "Full Name". Without a
  // comma, find returns npos and substr keeps the whole string.
  EXPECT_EQ(Field(1), gecos.substr(0, gecos.find(',')));
  // The system keeps no e-mail address or organisation.
  EXPECT_EQ(Field(2), "");
  EXPECT_EQ(Field(3), "");
}

TEST(IdentityTest, UnknownFieldsAndMissingTextsAreRefused) {
  const StHostFrame frame;
  const SXText text = host_texts::TextFromString("kept");
  EXPECT_EQ(RaisedCode([&] { View().GetIdentityField(9, text); }), kErrBadParameter);
  EXPECT_EQ(RaisedCode([&] { View().GetIdentityField(-1, text); }), kErrBadParameter);
  // A refused call leaves the text as it was.
  EXPECT_EQ(ToUTF8(host_texts::TextUnicode(text)), "kept");
  host_texts::DestroyText(text);
  EXPECT_EQ(RaisedCode([] { View().GetIdentityField(0, nullptr); }), kErrBadParameter);
}

TEST(IdentityTest, LocalesGiveTheirLanguageCodes) {
  // The region picks the Chinese script and the Portuguese variant, and plain "zh" counts as
  // simplified. Encodings after "." and modifiers after "@" do not matter, nor does letter case.
  // Unknown languages and empty names give "ENU".
  const struct {
    const char* locale;
    const char* code;
  } cases[] = {
      {"ja_JP.UTF-8", "JPN"}, {"ko_KR.UTF-8", "KOR"},
      {"zh_TW.UTF-8", "CHT"}, {"zh_HK", "CHT"},
      {"zh_CN.UTF-8", "CHS"}, {"zh_SG", "CHS"},
      {"zh", "CHS"},          {"en_US.UTF-8", "ENU"},
      {"en_GB", "ENU"},       {"de_DE@euro", "DEU"},
      {"pt_BR.UTF-8", "PTB"}, {"pt_PT", "PTG"},
      {"C", "ENU"},           {"C.UTF-8", "ENU"},
      {"POSIX", "ENU"},       {"", "ENU"},
      {"tlh_XX", "ENU"},      {"JA_jp", "JPN"},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageCodeForLocale(c.locale), c.code) << c.locale;
}

TEST(IdentityTest, TheMessagesLocaleDecidesTheInterfaceLanguage) {
  const StHostFrame frame;
  // LC_ALL outranks the other two variables, so a value set on the machine would otherwise decide
  // the result.
  const ScopedEnv all("LC_ALL", nullptr);
  const ScopedEnv messages("LC_MESSAGES", "ko_KR.UTF-8");
  const ScopedEnv lang("LANG", "ja_JP.UTF-8");
  // Filled without a terminator, so the comparison holds only if the call writes three letters and
  // the closing zero itself.
  char code[4] = {'x', 'x', 'x', 'x'};
  View().GetLanguageCode(code, sizeof(code));
  EXPECT_STREQ(code, "KOR");
  {
    const ScopedEnv override("LC_ALL", "zh_TW.UTF-8");
    View().GetLanguageCode(code, sizeof(code));
    EXPECT_STREQ(code, "CHT");
  }
  // An empty LC_MESSAGES counts as not set, and LC_ALL is unset again after the block, so LANG
  // decides.
  const ScopedEnv noMessages("LC_MESSAGES", "");
  View().GetLanguageCode(code, sizeof(code));
  EXPECT_STREQ(code, "JPN");

  char small[3] = {};
  EXPECT_EQ(RaisedCode([&] { View().GetLanguageCode(small, sizeof(small)); }), kErrBadParameter);
  EXPECT_EQ(RaisedCode([] { View().GetLanguageCode(nullptr, 4); }), kErrBadParameter);
}

}  // namespace
}  // namespace verdant
