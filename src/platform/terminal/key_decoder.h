// The key decoder: the bytes a terminal sends for its keys, turned into PC key words one byte at
// a time, so that the result never depends on how the reads split the bytes.
//
// Escape sequences follow the ECMA-48 grammar: ESC, then either CSI (ESC [) with parameter bytes
// 30h-3Fh, intermediate bytes 20h-2Fh and a final byte 40h-7Eh, or SS3 (ESC O) with one final
// byte, or a string control. A terminal sends no plain escape sequence with intermediates
// (ESC ( B and the like go only the other way), so ESC and any other printable byte is two
// bytes, an Alt key (below). The sequences in the table of key_decoder.cpp stand for PC keys, and
// so do their modifier forms (ESC [ 1 ; m A, ESC [ n ; m ~, ESC O m P); each gives the key word of
// the PC keyboard (platform/pc/keyboard.h) for the key and its modifiers, or none where interrupt
// 16h function 00h gives none: F11, F12, Ctrl-Up, Alt-Up and the like are no keys. The keypad in
// application mode (ESC O p to ESC O y, ESC O M, ESC O k/m/j/o/n/l) types the digits, Enter and
// + - * / . , as the PC's keypad does with Num Lock on. Every other sequence is consumed whole
// and dropped. A control code inside a sequence is the key it stands for and leaves the
// sequence going; an ESC inside a sequence drops it and starts a new one.
//
// The keyboard protocols that a program may leave on name a key by its code: kitty's
// CSI code ; m u (the code a typing key's character, or kitty's code for Esc, Enter, Tab,
// Backspace and the keypad's keys; with the event type behind the modifier number, the shifted and
// base keys behind the code and the text as a third parameter) and xterm's modifyOtherKeys
// CSI 27 ; m ; code ~. Each is the PC key it names, with its modifiers, Caps Lock shifting a
// letter; a key's release is no key, nor is a key the PC lacks.
//
// The old mouse report, ESC [ M and three values, is consumed whole however its bytes are spaced
// in time: a click is never a key. A value is any byte at all (ESC and bytes from 80h on
// included), or with mode 1005 a UTF-8 character of two bytes: a lead byte C2h-DFh and a
// continuation byte behind it are one value. A report whose last byte is such a lead byte takes
// the next byte only when it continues it. (The other mouse encodings and focus reports are
// sequences no key sends, dropped as above.)
//
// String controls (OSC ESC ], DCS ESC P, SOS ESC X, PM ESC ^, APC ESC _: terminal replies,
// titles, colour answers) are consumed up to their terminator, ST (ESC \), or BEL for OSC,
// however long they are and however the bytes are spaced in time: nothing of them is kept, and
// nothing of them ever comes out as a key. An ESC followed by anything but '\' ends a string as
// well and begins a new sequence, so any key that sends ESC frees a string whose end was lost.
//
// ESC in front of a key is Alt with that key, with the PC keyboard's key word for it: Alt with a
// letter is 0 and the letter's scan code, with a key of the top row from 1 to = it is 0 and
// 78h-83h, Alt with F1-F10 is 68h-71h, Alt-Space is a blank; every other Alt combination is no
// key at all (Alt-Up, ESC ESC [ A, is neither Esc nor Up). ESC SP is Alt-Space and ESC ! is
// Alt-1 at once, whatever follows. An ESC and one byte that may begin a longer sequence (ESC [,
// ESC O, ESC P, ESC ], ...) are the Alt key once the timeout passes with nothing behind them.
//
// Plain bytes: printable ASCII and the control codes 1-31 as they are, with the scan code of the
// key that types them on the PC's US keyboard (key_word_of_character); LF is Enter, and an LF
// right behind a CR is dropped; the terminal's erase character, BS and DEL are Backspace; NUL is
// the PC's Ctrl-@ key word (0, 03h). A byte from 80h on is read in the terminal's character set.
// In UTF-8, a character becomes its code page 437 code with scan code 0 (key_word_of_glyph): a
// pasted glyph of a control code (☺ 1, ♪ 13, ← 27) is not that key and is dropped, as is a
// character without a code and any malformed UTF-8. In Latin-1 each byte is a character, its
// code page 437 code the same way where the code page has the glyph (from 32 on), else the byte's
// own code. In any other set each byte is the character of its own code. So in a single-byte set
// no byte of a key is ever lost from what is typed.
#pragma once

#include <cstdint>

#include "platform/keyboard_bios.h"
#include "platform/terminal/charset.h"

namespace symcheck {

// An ESC with nothing behind it for this long is the Esc key; a sequence cut off for this long
// is dropped, or is an Alt key when it is an ESC and one byte.
inline constexpr int key_decoder_timeout_ms = 50;

enum class DecoderState : std::uint8_t {
  ground,          // between keys
  escape,          // an ESC (or several), nothing else behind it yet
  csi,             // ESC [ and its parameter and intermediate bytes so far
  csi_bracket,     // ESC [ [: the function-key form of the Linux console, one byte to come
  ss3,             // ESC O and the modifier number some terminals put before the final byte
  string_opening,  // ESC and a string control's introducer, nothing behind it yet
  string_body,     // inside a string control
  string_escape,   // an ESC inside a string control: ST if '\' follows
  string_closed,   // a string control ended by an ESC and a pause: a '\' right behind is its ST
  mouse_report,    // ESC [ M: the report's values still to come
};

inline constexpr int key_decoder_parameters = 3;

struct KeyDecoder {
  std::uint8_t erase_character;  // the terminal's Backspace byte, as its modes give it
  Charset charset;               // what a byte from 80h on is part of
  DecoderState state;
  bool after_cr;  // the last byte was a CR, so an LF right behind it ends the same line
  bool alt;       // the sequence has an ESC in front of it: Alt with its key
  // The byte right behind the ESC, while nothing else has followed it (0 after that): with a
  // pause, the ESC and this byte are Alt with its key.
  std::uint8_t lone_introducer;
  bool string_ends_at_bel;  // the string control is an OSC, which BEL ends as well as ST
  // The sequence so far breaks the grammar or uses a form no key sends (a private marker, an
  // intermediate byte): it is consumed to its final byte and dropped.
  bool unknown_form;
  bool intermediate_seen;  // a CSI has had an intermediate byte, so no parameter byte may follow
  std::uint8_t parameter_count;  // parameters begun so far (a ';' begins the next one)
  std::uint16_t parameters[key_decoder_parameters];  // the first ones, saturated at FFFFh
  std::uint8_t subparameter;       // sub-parameters (':') of the current parameter so far
  bool first_has_subparameters;    // the key's code carries its shifted and base keys (CSI u)
  std::uint16_t event_type;        // the modifier's sub-parameter: press, repeat or release
  std::uint32_t code_point;        // the UTF-8 character gathered so far
  std::uint8_t utf8_remaining;     // continuation bytes still expected, 0 outside a character
  std::uint8_t utf8_length;        // bytes of the character being gathered, lead byte included
  std::uint8_t mouse_values_left;  // values of a mouse report still to come
  // The mouse report's last byte began a UTF-8 character (mode 1005): a continuation byte
  // behind it is the rest of the same value.
  bool mouse_value_open;
  // The key just given came from a keyboard protocol's form (CSI code u, CSI 27 ; m ; code ~),
  // which the terminal's line discipline never sees: its Ctrl-C is the break key the kernel
  // could not send.
  bool protocol_key;
};

// Starts (or restarts) the decoder between keys, for bytes in this character set. An erase
// character that is no control code, or one that other keys need (NUL, Tab, LF, CR, ESC), leaves
// DEL as the only erase byte besides BS.
void key_decoder_start(KeyDecoder& decoder, std::uint8_t erase_character, Charset charset);

// Feeds one byte; true when it completes a key, which is then stored in key. A byte gives at
// most one key.
bool key_decoder_feed(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key);

// Tells the decoder that key_decoder_timeout_ms passed with no byte: a lone ESC becomes the Esc
// key, an ESC and one byte the Alt key of that byte (true, in key, where the PC has one), an
// unfinished sequence is dropped; a string control goes on.
bool key_decoder_time_passed(KeyDecoder& decoder, KeyWord& key);

// Whether the decoder holds a lone ESC or an unfinished sequence, which the passing of time
// settles: a reader then waits at most key_decoder_timeout_ms for the next byte. Inside a string
// control or a mouse report time settles nothing, so the reader waits for the next byte without
// a limit.
bool key_decoder_waiting(const KeyDecoder& decoder);

}  // namespace symcheck
