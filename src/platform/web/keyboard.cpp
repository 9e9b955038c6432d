// The page's keyboard: the keys typed and the text pasted become key words in the keyboard
// buffer through the exports below, which the page calls while the program waits in
// page_wait_for_input. Pasted text goes through the terminal's key decoder, so that its line ends
// and characters become keys by the terminal build's rule, and its Ctrl-C is the break key, as a
// terminal's is: a terminal cannot tell a paste from typing.
#include "platform/pc/host_events.h"
#include "platform/pc/keyboard_services.h"
#include "platform/terminal/key_decoder.h"
#include "platform/web/host.h"
#include "platform/web/imports.h"
#include "platform/web/keys.h"

namespace symcheck {

namespace {

constexpr std::uint8_t delete_character = 127;
// Room for the longest key name, or for as many pasted bytes as the keyboard buffer has room
// for keys.
constexpr std::uint32_t input_bytes = 64;
constexpr std::int32_t no_key = -1;
constexpr std::uint32_t wait_space_bytes = 16 * 1024;

// Where Asyncify keeps the program's stack while it waits in page_wait_for_input: the free
// part's start and end, then the space.
struct WaitArea {
  std::uint8_t* start;
  std::uint8_t* end;
  std::uint8_t space[wait_space_bytes];
};

// Set by the page from the moment it suspends the program in page_wait_for_input until it
// resumes it there.
bool suspending = false;
bool wait_not_resumable = false;

KeyDecoder paste_decoder;
std::uint8_t input[input_bytes];
WaitArea wait_area;

// True for the break key, which the page then acts on as on its own Ctrl-C.
bool take_pasted(KeyWord key) {
  if (!is_break_key(key)) {
    keyboard_post(key);
    return false;
  }
  web_note_break_key();
  return true;
}

std::int32_t packed(KeyWord key) {
  return key.character | key.scan << 8;
}

// While the page suspends the program, Asyncify returns from the import straight to the page
// through every caller. Code here that runs meanwhile means the import was not made resumable:
// it is missing from waiting_imports.txt, and the page stops the run rather than resume it
// wrongly. (A trap would not do: Asyncify passes over traps while it unwinds.)
void wait_for_input() {
  page_wait_for_input();
  if (suspending) wait_not_resumable = true;
}

constexpr KeyboardHooks hooks = {dispatch_host_events, web_display_flush, wait_for_input,
                                 page_poll_input};

}  // namespace

void web_keyboard_start() {
  keyboard_services_start(hooks);
  key_decoder_start(paste_decoder, delete_character, Charset::utf8);
}

}  // namespace symcheck

// The page's side: it writes a keydown's code and key, or pasted bytes, into the input area,
// then calls one of these.
using namespace symcheck;

extern "C" {

__attribute__((export_name("web_input"))) std::uint8_t* web_input() {
  return input;
}

__attribute__((export_name("web_input_size"))) std::uint32_t web_input_size() {
  return input_bytes;
}

// The area handed to asyncify_start_unwind, emptied for the next wait.
__attribute__((export_name("web_wait_area"))) WaitArea* web_wait_area() {
  wait_area.start = wait_area.space;
  wait_area.end = wait_area.space + wait_space_bytes;
  return &wait_area;
}

__attribute__((export_name("web_suspending"))) void web_suspending(std::int32_t on) {
  suspending = on != 0;
}

__attribute__((export_name("web_wait_not_resumable"))) std::int32_t web_wait_not_resumable() {
  return wait_not_resumable ? 1 : 0;
}

__attribute__((export_name("web_keys_waiting"))) std::int32_t web_keys_waiting() {
  return keyboard_buffer().count;
}

__attribute__((export_name("web_key_room"))) std::int32_t web_key_room() {
  return keyboard_room();
}

// The key word of a keydown whose code and then key lie in the input area, or -1 for a key that
// gives none (which the page then leaves to the browser).
__attribute__((export_name("web_key_word"))) std::int32_t web_key_word(std::uint32_t code_length,
                                                                       std::uint32_t key_length,
                                                                       std::uint32_t character,
                                                                       std::uint32_t modifiers) {
  if (code_length > input_bytes || key_length > input_bytes - code_length) return no_key;
  const auto* text = reinterpret_cast<const char*>(input);
  const BrowserKey event{
      {text, code_length}, {text + code_length, key_length}, character, modifiers};
  KeyWord key{};
  return browser_key_word(event, key) ? packed(key) : no_key;
}

__attribute__((export_name("web_post_key"))) void web_post_key(std::int32_t word) {
  keyboard_post({static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)});
}

// Pasted bytes from the input area; the page hands over no more than there is room for keys.
// 1 when they held the break key.
__attribute__((export_name("web_paste"))) std::int32_t web_paste(std::uint32_t count) {
  bool break_key = false;
  KeyWord key{};
  for (std::uint32_t k = 0; k < count && k < input_bytes; ++k) {
    if (key_decoder_feed(paste_decoder, input[k], key) && take_pasted(key)) break_key = true;
  }
  return break_key ? 1 : 0;
}

// The paste is whole: an ESC at its end is the Esc key.
__attribute__((export_name("web_paste_end"))) void web_paste_end() {
  KeyWord key{};
  if (key_decoder_time_passed(paste_decoder, key)) keyboard_post(key);
}
}
