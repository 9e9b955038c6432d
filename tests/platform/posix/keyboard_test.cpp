// The host keyboard and the terminal modes on a pseudo-terminal: in forked children, whose
// standard input and output are the terminal's slave side and who write to its master side.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/pc/process_facts.h"
#include "platform/dos_services.h"
#include "platform/posix/events.h"
#include "platform/posix/keyboard.h"
#include "platform/posix/terminal.h"
#include "platform/keyboard_bios.h"

namespace symcheck {
namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  _exit(1);
}

void require(bool ok, const std::string& what) {
  if (!ok) fail(what);
}

void require_key(KeyWord got, int character, int scan, const char* what) {
  if (got.character != character || got.scan != scan) {
    char detail[96];
    std::snprintf(detail, sizeof detail, "%s: got %02X %02X, wanted %02X %02X", what, got.character,
                  got.scan, character, scan);
    fail(detail);
  }
}

// A pseudo-terminal on the standard descriptors; gives the master side.
// Unless it is made the controlling terminal of a session of the process's own, the kernel
// sends no signal for its keys.
struct TerminalSetup {
  cc_t erase = 0x7F;
  bool controlling = false;
  cc_t interrupt = 3;  // _POSIX_VDISABLE: none
};

int terminal_on_standard_descriptors(TerminalSetup setup = {}) {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) fail("openpty");
  if (setup.controlling && (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0)) {
    fail("the terminal not made the controlling one");
  }
  termios modes{};
  tcgetattr(slave, &modes);
  modes.c_cc[VERASE] = setup.erase;
  modes.c_cc[VINTR] = setup.interrupt;
  tcsetattr(slave, TCSANOW, &modes);
  dup2(slave, 0);
  dup2(slave, 1);
  close(slave);
  return master;
}

void type(int master, const std::string& bytes) {
  require(write(master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
          "write to the terminal");
}

// Waits (up to a second) until the typed bytes have reached the program's side.
void wait_until_readable() {
  pollfd fd{0, POLLIN, 0};
  require(poll(&fd, 1, 1000) == 1, "typed bytes never arrived");
}

// What the program wrote to the terminal so far.
std::string terminal_output(int master) {
  std::string output;
  char bytes[256];
  pollfd fd{master, POLLIN, 0};
  while (poll(&fd, 1, 50) > 0) {
    const ssize_t got = read(master, bytes, sizeof bytes);
    if (got <= 0) break;
    output.append(bytes, static_cast<std::size_t>(got));
  }
  return output;
}

[[noreturn]] void keys_from_the_terminal() {
  const int master = terminal_on_standard_descriptors();
  posix_events_install();
  process_set_console_mode(true);
  posix_keyboard_start();
  type(master,
       "a\x1b[A\x1bOP\r\n\x7f"
       "\x1b[200~z\x1b[201~");
  require_key(bios_read_key(), 'a', 0x1E, "letter");
  require_key(bios_read_key(), 0, 0x48, "Up");
  require_key(bios_read_key(), 0, 0x3B, "F1");
  require_key(bios_read_key(), 13, 0x1C, "CR LF as one Enter");
  require_key(bios_read_key(), 8, 0x0E, "erase character");
  require_key(bios_read_key(), 'z', 0x2C, "pasted text without its markers");
  require(!bios_key_available(), "nothing more");
  _exit(0);
}

TEST(HostKeyboard, DecodesWhatTheTerminalSends) {
  EXPECT_EXIT(keys_from_the_terminal(), ::testing::ExitedWithCode(0), "");
}

// A lone ESC is the Esc key once the decoder's timeout has passed, and not before.
[[noreturn]] void lone_escape() {
  const int master = terminal_on_standard_descriptors();
  posix_events_install();
  process_set_console_mode(true);
  posix_keyboard_start();
  type(master, "\x1b");
  const auto begun = std::chrono::steady_clock::now();
  wait_until_readable();
  require(!bios_key_available(), "the look that reads the ESC settled it");
  require(!bios_key_available(), "a look that finds nothing settled the ESC");
  require_key(bios_read_key(), 27, 0x01, "Esc");
  const auto waited = std::chrono::steady_clock::now() - begun;
  require(waited >= std::chrono::milliseconds(45), "Esc came before the timeout");
  _exit(0);
}

TEST(HostKeyboard, LoneEscIsEscAfterTheTimeout) {
  EXPECT_EXIT(lone_escape(), ::testing::ExitedWithCode(0), "");
}

// More keys than the keyboard buffer holds, typed ahead: none is lost, the rest waits in the
// terminal's own queue.
[[noreturn]] void long_paste() {
  const int master = terminal_on_standard_descriptors();
  posix_events_install();
  process_set_console_mode(true);
  posix_keyboard_start();
  std::string paste;
  for (int k = 0; k < 300; ++k) paste += static_cast<char>('0' + k % 10);
  type(master, paste);
  for (int k = 0; k < 300; ++k) {
    const KeyWord key = bios_read_key();
    require(key.character == '0' + k % 10, "key " + std::to_string(k) + " lost or out of order");
  }
  _exit(0);
}

TEST(HostKeyboard, LongPasteArrivesWhole) {
  EXPECT_EXIT(long_paste(), ::testing::ExitedWithCode(0), "");
}

[[noreturn]] void look_without_waiting() {
  const int master = terminal_on_standard_descriptors();
  posix_events_install();
  process_set_console_mode(true);
  posix_keyboard_start();
  require(!bios_key_available(), "a key waits on an empty terminal");
  type(master, "x");
  wait_until_readable();
  require(bios_key_available(), "the look did not see the typed key");
  require(bios_key_available(), "the look took the key");
  require_key(bios_read_key(), 'x', 0x2D, "the key seen");
  _exit(0);
}

TEST(HostKeyboard, KeyStatusLooksWithoutWaiting) {
  EXPECT_EXIT(look_without_waiting(), ::testing::ExitedWithCode(0), "");
}

// The terminal gone while a key is awaited ends the run through vector 23h, whose default
// handler ends it with 255.
[[noreturn]] void terminal_gone_while_waiting() {
  const int master = terminal_on_standard_descriptors();
  posix_events_install();
  process_set_console_mode(true);
  posix_keyboard_start();
  close(master);
  bios_read_key();
  fail("a key came from a terminal that is gone");
}

TEST(HostKeyboard, TerminalGoneEndsTheRunWith255) {
  EXPECT_EXIT(terminal_gone_while_waiting(), ::testing::ExitedWithCode(255), "");
}

bool ctrl_break_seen = false;
void note_ctrl_break(InterruptFrame&) {
  ctrl_break_seen = true;
}

// The interrupt key while a key is awaited: the self-pipe wakes the wait, the dispatch raises
// Ctrl-Break, and its key word 0/0 is the key read.
[[noreturn]] void interrupt_key_while_waiting() {
  const int master = terminal_on_standard_descriptors();
  posix_events_install();
  process_set_console_mode(true);
  posix_keyboard_start();
  dos_set_vector(0x1B, note_ctrl_break);
  const pid_t me = getpid();
  if (fork() == 0) {
    usleep(100 * 1000);
    kill(me, SIGINT);
    _exit(0);
  }
  require_key(bios_read_key(), 0, 0, "the key word of Ctrl-Break");
  require(ctrl_break_seen, "vector 1Bh not called");
  close(master);
  _exit(0);
}

TEST(HostKeyboard, InterruptKeyEndsTheWaitWithTheBreakKeyWord) {
  EXPECT_EXIT(interrupt_key_while_waiting(), ::testing::ExitedWithCode(0), "");
}

// On a terminal that sends no signal, the Ctrl-C byte is the break key in its place among the
// keys, as the PC's keyboard raises Ctrl-Break: vector 1Bh at once, its key word 0/0 behind the
// keys typed before it.
[[noreturn]] void ctrl_c_byte_from_a_terminal_without_signals() {
  const int master = terminal_on_standard_descriptors({.controlling = false});
  posix_events_install();
  process_set_console_mode(true);
  posix_keyboard_start();
  dos_set_vector(0x1B, note_ctrl_break);
  type(master, "1\x03");
  require_key(bios_read_key(), '1', 0x02, "the key before it");
  require(ctrl_break_seen, "vector 1Bh not called");
  require_key(bios_read_key(), 0, 0, "the key word of Ctrl-Break");
  require(!bios_key_available(), "the Ctrl-C byte also read as a key");
  close(master);
  _exit(0);
}

TEST(HostKeyboard, CtrlCByteIsTheBreakKeyWhereTheTerminalSendsNoSignal) {
  EXPECT_EXIT(ctrl_c_byte_from_a_terminal_without_signals(), ::testing::ExitedWithCode(0), "");
}

[[noreturn]] void plain_mode() {
  posix_keyboard_start();
  require(!bios_key_available(), "a key in plain mode");
  require_key(bios_read_key(), 13, 0x1C, "Enter at once");
  _exit(0);
}

TEST(HostKeyboard, PlainModeGivesEnterAtOnce) {
  EXPECT_EXIT(plain_mode(), ::testing::ExitedWithCode(0), "");
}

// --- The terminal's modes ---

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// ISIG stays on only where the kernel can send the interrupt key: on the process's controlling
// terminal with an interrupt character. Elsewhere the Ctrl-C byte is read as the break key.
struct ModesCase {
  const char* name;
  TerminalSetup setup;
  bool signals_kept;
};

const ModesCase modes_cases[] = {
    {"controlling_terminal", {.controlling = true}, true},
    {"not_the_controlling_terminal", {.controlling = false}, false},
    {"no_interrupt_character", {.controlling = true, .interrupt = _POSIX_VDISABLE}, false},
};

[[noreturn]] void modes_taken_and_given_back(const ModesCase& c) {
  const int master = terminal_on_standard_descriptors(c.setup);
  termios found{};
  tcgetattr(0, &found);
  posix_terminal_take();
  require(posix_terminal_held(), "not held after the take");
  termios console{};
  tcgetattr(0, &console);
  require((console.c_lflag & (ICANON | ECHO | IEXTEN)) == 0, "canonical, echo or IEXTEN left on");
  require(((console.c_lflag & ISIG) != 0) == c.signals_kept, "ISIG on or off as it should not be");
  require(posix_terminal_break_key_is_input() == !c.signals_kept, "the break key's way");
  require((console.c_iflag & (ICRNL | IXON | IXOFF)) == 0, "ICRNL or flow control left on");
  require((console.c_oflag & OPOST) == 0, "OPOST left on");
  require(console.c_cc[VMIN] == 1 && console.c_cc[VTIME] == 0, "VMIN/VTIME");
  require(console.c_cc[VINTR] == found.c_cc[VINTR], "VINTR changed");
  require(console.c_cc[VQUIT] == _POSIX_VDISABLE, "VQUIT active");
  require(console.c_cc[VSUSP] == _POSIX_VDISABLE, "VSUSP active");
  // A second take (as after a suspension) keeps the modes first found.
  posix_terminal_take();
  posix_terminal_give_back();
  require(!posix_terminal_held(), "held after the give-back");
  termios back{};
  tcgetattr(0, &back);
  require(same_modes(back, found), "the modes found were not put back");
  require(terminal_output(master) == "\x1b[?7h", "autowrap not switched back on");
  posix_terminal_give_back();
  require(terminal_output(master).empty(), "a second give-back wrote again");
  _exit(0);
}

class TerminalModesTaken : public ::testing::TestWithParam<ModesCase> {};

TEST_P(TerminalModesTaken, AndGivenBackOnce) {
  EXPECT_EXIT(modes_taken_and_given_back(GetParam()), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(TerminalModes, TerminalModesTaken, ::testing::ValuesIn(modes_cases),
                         [](const ::testing::TestParamInfo<ModesCase>& p) {
                           return std::string(p.param.name);
                         });

// Keys typed before the modes change are kept: the change drains output, never flushes input.
[[noreturn]] void keys_typed_ahead_survive_the_take() {
  const int master = terminal_on_standard_descriptors();
  type(master, "12\r");
  wait_until_readable();
  posix_events_install();
  process_set_console_mode(true);
  posix_keyboard_start();
  require_key(bios_read_key(), '1', 0x02, "first key typed ahead");
  require_key(bios_read_key(), '2', 0x03, "second key typed ahead");
  _exit(0);
}

TEST(TerminalModes, KeysTypedAheadSurviveTheTake) {
  EXPECT_EXIT(keys_typed_ahead_survive_the_take(), ::testing::ExitedWithCode(0), "");
}

[[noreturn]] void erase_character_found(cc_t erase, int expected) {
  terminal_on_standard_descriptors({.erase = erase});
  posix_terminal_take();
  require(posix_terminal_erase_character() == expected, "erase character");
  posix_terminal_give_back();
  _exit(0);
}

TEST(TerminalModes, EraseCharacterFoundAtStart) {
  EXPECT_EXIT(erase_character_found(0x08, 0x08), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(erase_character_found(_POSIX_VDISABLE, 0x7F), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace symcheck
