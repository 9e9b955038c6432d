// The host display on a real pseudo-terminal, in a forked child each: the model's size from the
// terminal, the flush points, the locale's character set, the repaint after a resize, and plain
// mode drawing nothing.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/pc/process_facts.h"
#include "platform/posix/events.h"
#include "platform/posix/terminal.h"
#include "platform/posix/video.h"
#include "platform/video_bios.h"

namespace symcheck {
namespace {

struct ChildRun {
  int exit_code;
  std::string output;  // what reached the terminal
};

// Runs body in a child whose standard input and output are a raw pseudo-terminal of the given
// size, taken as the keyboard's start takes it: the display draws only on a terminal it holds.
template <typename Body>
ChildRun run_on_terminal(unsigned short columns, unsigned short rows, Body body) {
  int master = -1;
  int slave = -1;
  winsize size{rows, columns, 0, 0};
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return {-1, "openpty failed"};
  termios modes{};
  tcgetattr(slave, &modes);
  cfmakeraw(&modes);
  tcsetattr(slave, TCSANOW, &modes);
  const pid_t child = fork();
  if (child == 0) {
    close(master);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(slave);
    if (posix_terminal_take() != PosixTake::taken) _exit(125);
    _exit(body());
  }
  close(slave);
  std::string output;
  char bytes[4096];
  for (;;) {
    const ssize_t count = read(master, bytes, sizeof bytes);
    if (count > 0) {
      output.append(bytes, static_cast<std::size_t>(count));
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the child has closed its end
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

void clear_locale() {
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  unsetenv("LANG");
}

// A direct write's last step: cursor register 0Fh through the colour text ports.
void end_direct_write(std::uint8_t cursor_low) {
  port_out(0x3D4, 0x0F);
  port_out(0x3D5, cursor_low);
}

// The terminal's known state (autowrap, origin, insert and new-line modes off, no margins, no
// scroll region, ASCII in G0, the cursor shown), the colours, the clear.
constexpr const char* known_state =
    "\x1b[?7l\x1b[?6l\x1b[4l\x1b[20l\x1b[?69l\x1b[r\x1b(B\x0f\x1b[?25h";
const std::string first_drawing = std::string(known_state) + "\x1b[0m\x1b[H\x1b[2J";

struct SizeCase {
  const char* name;
  unsigned short terminal_columns;
  unsigned short terminal_rows;
  const char* columns_variable;  // COLUMNS, or null for unset
  const char* lines_variable;    // LINES
  int columns;
  int rows;
};

const SizeCase size_cases[] = {
    {"terminal_size", 100, 30, nullptr, nullptr, 100, 30},
    {"zero_size_takes_the_environment", 0, 0, "120", "40", 120, 40},
    {"zero_size_without_environment_is_80_by_25", 0, 0, nullptr, nullptr, 80, 25},
    {"unreadable_environment_is_80_by_25", 0, 0, "wide", "", 80, 25},
    {"larger_than_255_is_255", 300, 400, nullptr, nullptr, 255, 255},
    // A font service that answers 0 reads as none, so one row is a view of 25.
    {"one_row_is_a_view_of_25_rows", 40, 1, nullptr, nullptr, 40, 25},
    {"one_by_one", 1, 1, nullptr, nullptr, 1, 25},
    {"two_rows", 20, 2, nullptr, nullptr, 20, 2},
};

class HostDisplaySize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(HostDisplaySize, ModelIsTheTerminalsSizeInMode3WithTheFontService) {
  const SizeCase& size = GetParam();
  const ChildRun run = run_on_terminal(size.terminal_columns, size.terminal_rows, [&] {
    size.columns_variable ? setenv("COLUMNS", size.columns_variable, 1) : unsetenv("COLUMNS");
    size.lines_variable ? setenv("LINES", size.lines_variable, 1) : unsetenv("LINES");
    process_set_console_mode(true);
    posix_display_start();
    const VideoModeInfo video = bios_get_video_mode();
    if (video.mode != 3) return 10;
    if (video.columns != size.columns) return 11;
    if (bios_get_font_rows(0) != size.rows - 1) return 12;
    const CharAndAttribute cell = bios_read_char_and_attribute();
    if (cell.character != ' ' || cell.attribute != 0x07) return 13;
    return 0;
  });
  EXPECT_EQ(run.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(Terminals, HostDisplaySize, ::testing::ValuesIn(size_cases),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(HostDisplay, CursorRegister0FhIsAFlushPoint) {
  const ChildRun run = run_on_terminal(80, 25, [] {
    clear_locale();
    process_set_console_mode(true);
    posix_display_start();
    bios_write_char_and_attribute('Q', 0x07);
    bios_set_cursor({1, 0});
    port_out(0x3D4, 0x0E);
    port_out(0x3D5, 0x00);
    if (write(STDOUT_FILENO, "|", 1) != 1) return 1;  // nothing may have come before this
    end_direct_write(1);
    return 0;
  });
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, std::string("|") + first_drawing + "Q");
}

TEST(HostDisplay, ExplicitFlushDrawsAndASecondOneWritesNothing) {
  const ChildRun run = run_on_terminal(80, 25, [] {
    clear_locale();
    process_set_console_mode(true);
    posix_display_start();
    bios_set_cursor({0, 2});
    bios_write_char_and_attribute('k', 0x07);
    posix_display_flush();
    if (write(STDOUT_FILENO, "|", 1) != 1) return 1;
    posix_display_flush();
    return 0;
  });
  EXPECT_EQ(run.output, std::string(first_drawing) + "\n\nk\r|");
}

struct LocaleCase {
  const char* name;
  const char* lc_all;
  const char* lc_ctype;
  const char* lang;
  const char* shown;  // the glyph of code 82h
};

const LocaleCase locale_cases[] = {
    {"lang_utf8", nullptr, nullptr, "en_US.UTF-8", "\u00E9"},
    {"lang_lower_case_utf8", nullptr, nullptr, "C.utf8", "\u00E9"},
    {"lc_ctype_utf8", nullptr, "ru_RU.UTF-8", "C", "\u00E9"},
    {"lc_all_decides", "C", "en_US.UTF-8", "en_US.UTF-8", "?"},
    {"empty_lc_all_is_unset", "", nullptr, "de_DE.utf8", "\u00E9"},
    {"latin1", nullptr, nullptr, "de_DE.ISO-8859-1", "?"},
    {"no_locale", nullptr, nullptr, nullptr, "?"},
};

class HostDisplayLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(HostDisplayLocale, DecidesTheCharacterSetAtStart) {
  const LocaleCase& locale = GetParam();
  const ChildRun run = run_on_terminal(80, 25, [&] {
    clear_locale();
    if (locale.lc_all) setenv("LC_ALL", locale.lc_all, 1);
    if (locale.lc_ctype) setenv("LC_CTYPE", locale.lc_ctype, 1);
    if (locale.lang) setenv("LANG", locale.lang, 1);
    process_set_console_mode(true);
    posix_display_start();
    bios_write_char_and_attribute(0x82, 0x07);
    bios_set_cursor({1, 0});
    end_direct_write(1);
    return 0;
  });
  EXPECT_EQ(run.output, std::string(first_drawing) + locale.shown);
}

INSTANTIATE_TEST_SUITE_P(Locales, HostDisplayLocale, ::testing::ValuesIn(locale_cases),
                         [](const auto& param_info) { return param_info.param.name; });

TEST(HostDisplay, ResizeRepaintsAtTheNextFlushClippedToTheNewSize) {
  const ChildRun run = run_on_terminal(10, 3, [] {
    clear_locale();
    posix_events_install();
    process_set_console_mode(true);
    posix_display_start();
    for (std::uint8_t column = 0; column < 10; ++column) {
      bios_set_cursor({column, 0});
      bios_write_char_and_attribute(static_cast<std::uint8_t>('0' + column), 0x07);
    }
    bios_set_cursor({0, 1});
    posix_display_flush();
    if (write(STDOUT_FILENO, "|", 1) != 1) return 1;
    winsize smaller{2, 4, 0, 0};
    ioctl(STDOUT_FILENO, TIOCSWINSZ, &smaller);
    raise(SIGWINCH);
    posix_display_flush();
    return 0;
  });
  const std::size_t mark = run.output.find('|');
  ASSERT_NE(mark, std::string::npos);
  EXPECT_EQ(run.output.substr(0, mark), std::string(first_drawing) + "0123456789\r\n");
  EXPECT_EQ(run.output.substr(mark + 1), std::string(known_state) + "\x1b[1H\x1b[0m0123\r\n\x1b[K");
}

TEST(HostDisplay, PlainModeDrawsNothing) {
  const ChildRun run = run_on_terminal(80, 25, [] {
    posix_display_start();
    const VideoModeInfo video = bios_get_video_mode();
    if (video.mode != 3 || video.columns != 80 || bios_get_font_rows(0) != 24) return 10;
    bios_write_char_and_attribute('Q', 0x07);
    bios_teletype(7);
    end_direct_write(1);
    posix_display_flush();
    return 0;
  });
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, "");
}

TEST(HostDisplay, BeepIsABelByteAtTheFlush) {
  const ChildRun run = run_on_terminal(80, 25, [] {
    clear_locale();
    process_set_console_mode(true);
    posix_display_start();
    posix_display_flush();
    bios_teletype(7);
    if (write(STDOUT_FILENO, "|", 1) != 1) return 1;
    posix_display_flush();
    return 0;
  });
  EXPECT_EQ(run.output, std::string(first_drawing) + "|\a");
}

}  // namespace
}  // namespace symcheck
