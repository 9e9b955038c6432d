// The character set read from a locale's name, whether or not the locale is installed here.
#include "platform/terminal/charset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/case_name.h"

namespace symcheck {
namespace {

using harness::PrintTo;

struct LocaleCase {
  const char* name;
  const char* locale;
  Charset charset;
};

class LocaleNames : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleNames, GiveTheirCharacterSet) {
  EXPECT_EQ(charset_of_locale(GetParam().locale), GetParam().charset);
}

INSTANTIATE_TEST_SUITE_P(
    Charset, LocaleNames,
    ::testing::Values(LocaleCase{"C", "C", Charset::bytes},
                      LocaleCase{"Posix", "POSIX", Charset::bytes},
                      LocaleCase{"Null", nullptr, Charset::bytes},
                      LocaleCase{"Empty", "", Charset::bytes},
                      LocaleCase{"CUtf8", "C.UTF-8", Charset::utf8},
                      LocaleCase{"LowerUtf8", "en_US.utf8", Charset::utf8},
                      LocaleCase{"Utf8WithModifier", "de_DE.UTF-8@euro", Charset::utf8},
                      LocaleCase{"Utf8Alone", "UTF-8", Charset::utf8},
                      LocaleCase{"Iso88591", "fr_FR.ISO-8859-1", Charset::latin1},
                      LocaleCase{"Iso88591Folded", "de_DE.iso88591", Charset::latin1},
                      LocaleCase{"Iso8859Dash1", "en_US.ISO8859-1", Charset::latin1},
                      LocaleCase{"Latin1WithModifier", "fr_FR.latin1@euro", Charset::latin1},
                      LocaleCase{"Iso885915IsNotLatin1", "fr_FR.ISO-8859-15", Charset::bytes},
                      LocaleCase{"Iso885911IsNotLatin1", "th_TH.ISO-8859-11", Charset::bytes},
                      LocaleCase{"NoCodeset", "de_DE", Charset::bytes},
                      LocaleCase{"OtherMultiByteSet", "ja_JP.eucJP", Charset::bytes},
                      LocaleCase{"Utf8OnlyInTheModifier", "de_DE@utf8", Charset::bytes},
                      LocaleCase{"LongCodeset", "xx_XX.utf8utf8utf8utf8utf8", Charset::bytes}),
    harness::case_name<LocaleCase>);

// The first of LC_ALL, LC_CTYPE and LANG that is set and not empty decides.
TEST(LocaleEnvironment, FirstSetVariableDecides) {
  struct Saved {
    const char* name;
    std::string value;
    bool set;
  } saved[] = {{"LC_ALL", "", false}, {"LC_CTYPE", "", false}, {"LANG", "", false}};
  for (Saved& s : saved) {
    const char* value = std::getenv(s.name);
    s.set = value != nullptr;
    if (s.set) s.value = value;
  }
  setenv("LC_ALL", "", 1);
  setenv("LC_CTYPE", "fr_FR.ISO-8859-1", 1);
  setenv("LANG", "C.UTF-8", 1);
  EXPECT_EQ(charset_of_environment(), Charset::latin1);
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(charset_of_environment(), Charset::bytes);
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  EXPECT_EQ(charset_of_environment(), Charset::utf8);
  unsetenv("LANG");
  EXPECT_EQ(charset_of_environment(), Charset::bytes);
  for (const Saved& s : saved) {
    if (s.set) {
      setenv(s.name, s.value.c_str(), 1);
    } else {
      unsetenv(s.name);
    }
  }
}

}  // namespace
}  // namespace symcheck
