// The key decoder: the bytes a terminal sends for its keys, turned into PC key words one byte at
// a time, so that the result never depends on how the reads split the bytes.
//
// Escape sequences follow the ECMA-48 grammar: ESC, then either CSI (ESC [) with parameter bytes
// 30h-3Fh, intermediate bytes 20h-2Fh and a final byte 40h-7Eh, or SS3 (ESC O) with one final
// byte, or a plain escape sequence (intermediates, then a final byte 30h-7Eh). The sequences of
// the keys below become extended keys (character code 0 and the PC scan code), their modifier
// forms (ESC [ 1 ; 5 A) the plain key; every other sequence is consumed whole and dropped. A
// control code inside a sequence is the key it stands for and leaves the sequence going; an ESC
// inside a sequence drops it and starts a new one.
//
// Keys:  F1-F4  ESC O P..S, ESC [ 11~..14~, ESC [ [ A..D, ESC [ 1;m P..S
//        F5     ESC [ 15~, ESC [ [ E        F6-F10  ESC [ 17~..21~
//        F11    ESC [ 23~                   F12     ESC [ 24~
//        Home   ESC [ H, ESC O H, ESC [ 1~, ESC [ 7~
//        End    ESC [ F, ESC O F, ESC [ 4~, ESC [ 8~
//        Up, Down, Right, Left  ESC [ A..D, ESC O A..D
//        Ins ESC [ 2~   Del ESC [ 3~   PgUp ESC [ 5~   PgDn ESC [ 6~   Shift-Tab ESC [ Z
//
// Plain bytes: printable ASCII and the control codes 1-31 as they are, with the scan code of the
// key that types them on the PC's US keyboard (Ctrl-letters that of the letter); LF is Enter,
// and an LF right behind a CR is dropped; the terminal's erase character, BS and DEL are
// Backspace; NUL is the PC's Ctrl-@ key word (0, 03h). A UTF-8 character becomes its code page
// 437 code with scan code 0, as the PC's Alt-keypad entry gives it; one without a code, and any
// malformed UTF-8, is dropped. An ESC followed directly by a control code (Alt with that key) is
// that key alone; ESC ESC gives the Esc key for the first ESC.
#pragma once

#include <cstdint>

#include "platform/keyboard_bios.h"

namespace symcheck {

// An ESC with nothing behind it for this long is the Esc key; a sequence cut off for this long
// is dropped.
inline constexpr int key_decoder_timeout_ms = 50;

enum class DecoderState : std::uint8_t {
  ground,       // between keys
  escape,       // an ESC, nothing behind it yet
  escape_tail,  // ESC and intermediate bytes: waits for the final byte
  csi,          // ESC [ and its parameter and intermediate bytes so far
  csi_bracket,  // ESC [ [: the function-key form of the Linux console, one byte to come
  ss3,          // ESC O: waits for the final byte
};

inline constexpr int key_decoder_parameters = 2;

struct KeyDecoder {
  std::uint8_t erase_character;  // the terminal's Backspace byte, as its modes give it
  DecoderState state;
  bool after_cr;  // the last byte was a CR, so an LF right behind it ends the same line
  // The sequence so far breaks the grammar or uses a form no key sends (a private marker, an
  // intermediate byte): it is consumed to its final byte and dropped.
  bool unknown_form;
  bool intermediate_seen;  // a CSI has had an intermediate byte, so no parameter byte may follow
  std::uint8_t parameter_count;  // parameters begun so far (a ';' begins the next one)
  std::uint16_t parameters[key_decoder_parameters];  // the first ones, saturated at 9999
  std::uint32_t code_point;                          // the UTF-8 character gathered so far
  std::uint8_t utf8_remaining;  // continuation bytes still expected, 0 outside a character
  std::uint8_t utf8_length;     // bytes of the character being gathered, lead byte included
};

// Starts (or restarts) the decoder between keys. An erase character that is no control code,
// or one that other keys need (NUL, Tab, LF, CR, ESC), leaves DEL as the only erase byte besides
// BS.
void key_decoder_start(KeyDecoder& decoder, std::uint8_t erase_character);

// Feeds one byte; true when it completes a key, which is then stored in key. A byte gives at
// most one key.
bool key_decoder_feed(KeyDecoder& decoder, std::uint8_t byte, KeyWord& key);

// Tells the decoder that key_decoder_timeout_ms passed with no byte: a lone ESC becomes the Esc
// key (true, in key), an unfinished sequence is dropped.
bool key_decoder_time_passed(KeyDecoder& decoder, KeyWord& key);

// Whether the decoder holds a lone ESC or an unfinished sequence, which the passing of time
// settles: a reader then waits at most key_decoder_timeout_ms for the next byte.
bool key_decoder_waiting(const KeyDecoder& decoder);

// The key word of a character typed on the PC's US keyboard: codes 0-127 with the scan code of
// their key (Ctrl-letters that of the letter, Enter 1Ch, Esc 01h, Backspace 0Eh, Tab 0Fh), other
// codes with scan code 0.
KeyWord key_word_of_character(std::uint8_t character);

}  // namespace symcheck
