// The built program in console mode, with the bytes terminals really send besides typed keys:
// replies and other string controls, Alt and modifier forms, pasted glyphs.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "harness/case_name.h"
#include "harness/dialogue.h"
#include "harness/final_wait_keys.h"
#include "harness/pty_session.h"

namespace {

using harness::PtySession;
using namespace std::chrono_literals;

using harness::PrintTo;
using harness::dialogue::prompt;
using harness::dialogue::read_error;
using harness::dialogue::symmetric;

struct StringControl {
  const char* name;
  std::string bytes;
};

// As terminals send them: answers to queries a program (or the shell before it) made, and the
// strings some terminals pass on.
const StringControl string_controls[] = {
    {"tmux_version_reply", "\x1bP>|tmux 3.3a\x1b\\"},
    {"setting_reply", "\x1bP1$r0m\x1b\\"},
    {"colour_reply_with_st", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\"},
    {"colour_reply_with_bel", "\x1b]11;rgb:0000/0000/0000\x07"},
    {"title_reply_with_glyphs", "\x1b]lsymcheck \xe2\x96\x9c\xc3\xa9\x1b\\"},
    {"graphics_reply", "\x1b_Gi=31;OK\x1b\\"},
    {"privacy_message", "\x1b^pm text\x1b\\"},
    {"start_of_string", "\x1bXsos text\x1b\\"},
};

class StringControls : public testing::TestWithParam<StringControl> {};

// The string cut in two at every byte, each half written on its own, and a 1 typed behind: the
// typed line holds the 1s and nothing of the strings.
TEST_P(StringControls, SplitAtEveryByteLeaveOnlyTheTypedKeys) {
  const std::string& bytes = GetParam().bytes;
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  std::string ones;
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    s.type(bytes.substr(0, split));
    std::this_thread::sleep_for(2ms);
    s.type(bytes.substr(split) + "1");
    ones += "1";
    ASSERT_TRUE(s.wait_until([&] { return s.row(1) == ones; }))
        << "split at " << split << ": " << s.screen_text();
  }
  s.type("\x03");
  EXPECT_EQ(s.wait_exit().exit_code, 255);
  EXPECT_EQ(s.row(1), ones + "^C");
  EXPECT_EQ(s.row(2), "");
}

INSTANTIATE_TEST_SUITE_P(ConsoleKeys, StringControls, testing::ValuesIn(string_controls),
                         harness::case_name<StringControl>);

void expect_typical_screen(const PtySession& s) {
  EXPECT_EQ(s.screen().differences({harness::dialogue::typical_screen()}), "");
}

// printf '\033[>q' right before the start: the terminal's answer waits in its input queue when
// the program begins, and a long answer comes among the typed rows.
TEST(ConsoleKeys, RepliesQueuedBeforeTheStartAndAmongTheRowsAreDropped) {
  PtySession s;
  s.type("\x1bP>|tmux 3.3a\x1b\\\x1b]11;rgb:0000/0000/0000\x1b\\");
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2 3 4\r2 5 6 7\r");
  s.type("\x1b]52;c;" + std::string(20000, 'Q') + "\x07");
  s.type("3 6 8 9\r4 7 9 10\r");
  ASSERT_TRUE(s.wait_until([&] { return s.row(13) == symmetric; })) << s.screen_text();
  s.settle();
  expect_typical_screen(s);
  s.type(" ");
  EXPECT_EQ(s.wait_exit().exit_code, 0);
  EXPECT_TRUE(s.modes_equal_start());
}

using final_wait::FinalWaitKey;

class FinalKeyWait : public testing::TestWithParam<FinalWaitKey> {};

TEST_P(FinalKeyWait, EndsOnlyOnAKeyThePcHas) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r");
  ASSERT_TRUE(s.wait_until([&] { return s.row(13) == symmetric; })) << s.screen_text();
  s.type(GetParam().terminal);
  if (!GetParam().ends_the_wait) {
    EXPECT_TRUE(s.wait_exit(300ms).timed_out) << "no key on the PC, yet the wait ended";
    s.type(" ");
  }
  EXPECT_EQ(s.wait_exit().exit_code, 0);
  EXPECT_TRUE(s.modes_equal_start());
  expect_typical_screen(s);
}

INSTANTIATE_TEST_SUITE_P(ConsoleKeys, FinalKeyWait, testing::ValuesIn(final_wait::final_wait_keys),
                         harness::case_name<FinalWaitKey>);

// The keypad in application mode (after printf '\e='): its digits, Enter and signs type the
// matrix as the PC's keypad does.
std::string on_the_keypad(const std::string& text) {
  std::string bytes;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      bytes += std::string("\x1bO") + static_cast<char>('p' + (c - '0'));
    } else if (c == '\r') {
      bytes += "\x1bOM";
    } else if (c == '-') {
      bytes += "\x1bOm";
    } else if (c == '+') {
      bytes += "\x1bOk";
    } else {
      bytes += c;
    }
  }
  return bytes;
}

TEST(ConsoleKeys, TheKeypadInApplicationModeTypesTheMatrix) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type(on_the_keypad("1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r"));
  ASSERT_TRUE(s.wait_until([&] { return s.row(13) == symmetric; })) << s.screen_text();
  s.type(on_the_keypad("5"));
  EXPECT_EQ(s.wait_exit().exit_code, 0);
  expect_typical_screen(s);
}

TEST(ConsoleKeys, KeypadSignsAndPointAreTheirCharacters) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type(on_the_keypad("-1 +2 ") + "\x1bOj\x1bOo\x1bOn\x1bOl");
  ASSERT_TRUE(s.wait_until([&] { return s.row(1) == "-1 +2 */.,"; })) << s.screen_text();
  s.type("\x03");
  EXPECT_EQ(s.wait_exit().exit_code, 255);
}

// After printf '\e[?1000h' a click sends ESC [ M and three raw bytes: none of them is typed,
// whatever they are, and the typed line goes on as if there had been no click.
TEST(ConsoleKeys, MouseClicksTypeNothing) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2");
  s.type("\x1b[M 5&\x1b[M#5&");  // press and release at column 21, row 6
  s.type(" 3");
  s.type("\x1b[M\x1b\x1b[\x1b[M\xff\xe9\xc3\x1b[M\r\n\x7f");  // bytes that are keys elsewhere
  s.type(" 4\r");
  ASSERT_TRUE(s.wait_until([&] { return s.row(2) == "" && s.cursor().row == 2; }))
      << s.screen_text();
  EXPECT_EQ(s.row(1), "1 2 3 4");
  s.type("2 5 6 7\r3 6 8 9\r4 7 9 10\r");
  ASSERT_TRUE(s.wait_until([&] { return s.row(13) == symmetric; })) << s.screen_text();
  s.type(" ");
  EXPECT_EQ(s.wait_exit().exit_code, 0);
  expect_typical_screen(s);
}

// Enter, then Esc or a cursor key, then Ctrl-J: the LF is a line end of its own, since a key
// between them parts it from the CR. The second line end moves the cursor a row further down.
TEST(ConsoleKeys, CtrlJAfterEnterAndAKeyIsAnotherEnter) {
  for (const char* between : {"\x1b", "\x1b[A"}) {
    PtySession s;
    ASSERT_TRUE(s.wait_for_text(prompt));
    s.type("1\r");
    ASSERT_TRUE(s.wait_until([&] { return s.cursor().row == 2; })) << s.screen_text();
    s.type(between);
    std::this_thread::sleep_for(150ms);  // a lone ESC is the Esc key once 50 ms pass
    s.type("\n");
    EXPECT_TRUE(s.wait_until([&] { return s.cursor().row == 3; })) << s.screen_text();
    s.type("2 3 4\r");
    ASSERT_TRUE(s.wait_until([&] { return s.row(3) == "2 3 4"; })) << s.screen_text();
    s.type("\x03");
    EXPECT_EQ(s.wait_exit().exit_code, 255);
  }
}

// The line editor ignores every Alt form, key word or not: nothing is typed, nothing erased.
TEST(ConsoleKeys, AltFormsWhileTypingChangeNothing) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("12");
  ASSERT_TRUE(s.wait_for_text("12"));
  for (const char* alt : {"\x1b\x1b[A", "\x1bx", "\x1b[1;3D", "\x1b[1;5A", "\x1b\x7f", "\x1b\r",
                          "\x1b\x1b", "\x1b[24;3~", "\x1bO"}) {
    s.type(alt);
    std::this_thread::sleep_for(150ms);  // an ESC and one byte wait for the 50 ms timeout
  }
  s.type("3");
  ASSERT_TRUE(s.wait_until([&] { return s.row(1) == "123"; })) << s.screen_text();
  s.type("\x03");
  EXPECT_EQ(s.wait_exit().exit_code, 255);
  EXPECT_EQ(s.row(1), "123^C");
}

// Alt-Space is a blank on the PC: typed fast, it and the next key come in one read, and both
// are kept.
TEST(ConsoleKeys, AltSpaceWithTheNextKeyInOneReadIsABlankAndTheKey) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1\x1b 2\x1b 3");
  ASSERT_TRUE(s.wait_until([&] { return s.row(1) == "1 2 3"; })) << s.screen_text();
  s.type("\x03");
  EXPECT_EQ(s.wait_exit().exit_code, 255);
}

// é ☺ ♪ ◘ ← ⌂ pasted: ☺, ♪, ◘ and ← have codes below 32 and are dropped, not Ctrl-A (erase),
// Enter, Backspace and Esc; ⌂ is code 127, a character like é.
TEST(ConsoleKeys, PastedGlyphsOfControlCodesAreDropped) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("12");
  s.type("\xc3\xa9\xe2\x98\xba\xe2\x99\xaa\xe2\x97\x98\xe2\x86\x90\xe2\x8c\x82");
  s.type("3");
  ASSERT_TRUE(s.wait_until([&] {
    return s.row(1) ==
           "12\xc3\xa9\xe2\x8c\x82"
           "3";
  })) << s.screen_text();
  EXPECT_EQ(s.cursor().row, 1);  // no line end
  s.type("\x03");
  EXPECT_EQ(s.wait_exit().exit_code, 255);
}

// With mode 1005 left on (printf '\e[?1005h'), a click's column and row from 96 on come as UTF-8
// characters of two bytes: the whole report is consumed, while typing and at the final wait.
TEST(ConsoleKeys, Utf8MouseReportsTypeNothingNorEndTheWait) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("1 2");
  s.type("\x1b[M \xc2\x80!\x1b[M#\xc2\x80!");  // press and release at column 96, row 1
  s.type(" 3");
  s.type("\x1b[M \xc3\xa9\xc3\xa9\x1b[M#\xdf\xbf\xdf\xbf");
  s.type(" 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r");
  ASSERT_TRUE(s.wait_until([&] { return s.row(13) == symmetric; })) << s.screen_text();
  EXPECT_EQ(s.row(1), "1 2 3 4");
  s.type("\x1b[M \xc2\xa0!");  // a click at column 129 at the final wait
  EXPECT_TRUE(s.wait_exit(300ms).timed_out) << "a click ended the wait";
  s.type(" ");
  EXPECT_EQ(s.wait_exit().exit_code, 0);
  expect_typical_screen(s);
}

// Keyboard protocols left on by an earlier program: kitty's (printf '\e[>1u') and xterm's
// modifyOtherKeys (printf '\e[>4;2m') send Ctrl-C and Esc as sequences. Ctrl-C is still the
// break key, though the kernel never sees it, and Esc still erases the typed line.
struct ProtocolBreak {
  const char* name;
  std::string ctrl_c;
  bool controlling_terminal;
};

class ProtocolKeys : public testing::TestWithParam<ProtocolBreak> {};

TEST_P(ProtocolKeys, CtrlCIsTheBreakKey) {
  harness::SessionOptions options;
  options.controlling_terminal = GetParam().controlling_terminal;
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("12");
  ASSERT_TRUE(s.wait_for_text("12"));
  s.type(GetParam().ctrl_c);
  EXPECT_EQ(s.wait_exit().exit_code, 255);
  EXPECT_EQ(s.row(1), "12^C");
  EXPECT_TRUE(s.modes_equal_start());
}

INSTANTIATE_TEST_SUITE_P(
    ConsoleKeys, ProtocolKeys,
    testing::Values(ProtocolBreak{"kitty", "\x1b[99;5u", true},
                    ProtocolBreak{"kitty_with_its_event_type", "\x1b[99;5:1u", true},
                    ProtocolBreak{"modify_other_keys", "\x1b[27;5;99~", true},
                    ProtocolBreak{"kitty_without_a_controlling_terminal", "\x1b[99;5u", false}),
    harness::case_name<ProtocolBreak>);

TEST(ConsoleKeys, ProtocolEscErasesAndProtocolKeysType) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type("12");
  ASSERT_TRUE(s.wait_for_text("12"));
  s.type("\x1b[27u");  // Esc, at once: no timeout to wait for
  s.type("\x1b[49u \x1b[50;1:1u \x1b[99;5:3u\x1b[51u\x1b[27;1;52~\x1b[13u");
  ASSERT_TRUE(s.wait_until([&] { return s.row(1) == "1 2 34" && s.cursor().row == 2; }))
      << s.screen_text();
  s.type("\x03");
  EXPECT_EQ(s.wait_exit().exit_code, 255);
}

// 3, é and 4: whatever the locale's character set, the é stays between the digits and the entry
// is malformed. A set other than UTF-8 shows glyphs beyond ASCII as '?'.
struct LocaleEntry {
  const char* name;
  std::vector<std::string> environment;
  std::string typed;
  std::string shown;
};

class ForeignLetters : public testing::TestWithParam<LocaleEntry> {};

TEST_P(ForeignLetters, AreCharactersInEveryLocale) {
  harness::SessionOptions options;
  options.environment = GetParam().environment;
  PtySession s(options);
  ASSERT_TRUE(s.wait_for_text(prompt));
  s.type(GetParam().typed + "\r");
  EXPECT_EQ(s.wait_exit().exit_code, 106);
  EXPECT_EQ(s.row(1), GetParam().shown);
  EXPECT_EQ(s.row(2), read_error(106));
}

INSTANTIATE_TEST_SUITE_P(
    ConsoleKeys, ForeignLetters,
    testing::Values(LocaleEntry{"c",
                                {"TERM=xterm-256color", "LANG=C"},
                                "3\xe9"
                                "4",
                                "3?4"},
                    LocaleEntry{"no_locale",
                                {"TERM=xterm-256color"},
                                "3\xe9"
                                "4",
                                "3?4"},
                    LocaleEntry{"latin1",
                                {"TERM=xterm-256color", "LANG=fr_FR.ISO-8859-1"},
                                "3\xe9"
                                "4",
                                "3?4"},
                    LocaleEntry{"latin1_letter_without_a_glyph",
                    {"TERM=xterm-256color", "LANG=fr_FR.ISO-8859-1"},
                    "3\xd7" "4",
                    "3?4"},  // the code page has no x sign: the byte is a character all the same
        LocaleEntry{"latin1_by_lc_ctype",
                                {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_CTYPE=de_DE.iso88591"},
                                "3\xe9"
                                "4",
                                "3?4"},
                    LocaleEntry{"c_by_lc_all",
                                {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C"},
                                "3\xe9"
                                "4",
                                "3?4"},
                    LocaleEntry{"utf8",
                                {"TERM=xterm-256color", "LANG=C.UTF-8"},
                                "3\xc3\xa9"
                                "4",
                                "3\xc3\xa9"
                                "4"}),
    harness::case_name<LocaleEntry>);

}  // namespace
