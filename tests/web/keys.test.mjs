// Browser keys as the program gets them: the key words of the web build's key table for the
// keydowns a browser sends, written out here from the PC's keyboard apart from the product's
// rows. The .wasm is asked directly, as the page asks it on every keydown.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { webBuild } from './paths.mjs';

const SHIFT = 1;
const CTRL = 2;
const ALT = 4;
const META = 8;

const module = new WebAssembly.Module(readFileSync(join(webBuild, 'symcheck.wasm')));
const stubs = {};
for (const entry of WebAssembly.Module.imports(module)) {
  stubs[entry.module] ||= {};
  stubs[entry.module][entry.name] = () => {
    throw new Error(`${entry.module}.${entry.name} called`);
  };
}
const exports = new WebAssembly.Instance(module, stubs).exports;

// As symcheck.js passes a keydown: its code and key, the character typed, the modifiers.
function keyWord(code, key, modifiers = 0) {
  const character = [...key].length === 1 ? key.codePointAt(0) : 0;
  const codeBytes = new TextEncoder().encode(code);
  const keyBytes = new TextEncoder().encode(key);
  const input = new Uint8Array(exports.memory.buffer, exports.web_input(),
    codeBytes.length + keyBytes.length);
  input.set(codeBytes);
  input.set(keyBytes, codeBytes.length);
  const word = exports.web_key_word(codeBytes.length, keyBytes.length, character, modifiers);
  return word < 0 ? null : [word & 0xff, word >> 8];
}

const cases = [
  // code, key, modifiers, [character, scan] or null for no key
  ['KeyA', 'a', 0, [0x61, 0x1e]],
  ['KeyA', 'A', SHIFT, [0x41, 0x1e]],
  ['Digit1', '1', 0, [0x31, 0x02]],
  ['Digit1', '!', SHIFT, [0x21, 0x02]],
  ['Space', ' ', 0, [0x20, 0x39]],
  ['Space', ' ', ALT, [0x20, 0x39]],
  ['Minus', '-', 0, [0x2d, 0x0c]],
  ['Enter', 'Enter', 0, [0x0d, 0x1c]],
  ['NumpadEnter', 'Enter', 0, [0x0d, 0x1c]],
  ['Enter', 'Enter', CTRL, [0x0a, 0x1c]],
  ['Backspace', 'Backspace', 0, [0x08, 0x0e]],
  ['Tab', 'Tab', 0, [0x09, 0x0f]],
  ['Tab', 'Tab', SHIFT, [0x00, 0x0f]],
  ['Escape', 'Escape', 0, [0x1b, 0x01]],
  ['KeyF', 'f', CTRL, [0x06, 0x21]],
  ['KeyD', 'd', CTRL, [0x04, 0x20]],
  ['KeyS', 's', CTRL, [0x13, 0x1f]],
  ['KeyA', 'a', CTRL, [0x01, 0x1e]],
  ['KeyZ', 'z', CTRL, [0x1a, 0x2c]],
  ['BracketLeft', '[', CTRL, [0x1b, 0x1a]],
  ['Digit2', '2', CTRL, [0x00, 0x03]],
  ['KeyX', 'x', ALT, [0x00, 0x2d]],
  ['Digit1', '1', ALT, [0x00, 0x78]],
  ['Equal', '=', ALT, [0x00, 0x83]],
  ['F1', 'F1', 0, [0x00, 0x3b]],
  ['F10', 'F10', 0, [0x00, 0x44]],
  ['F1', 'F1', SHIFT, [0x00, 0x54]],
  ['F1', 'F1', CTRL, [0x00, 0x5e]],
  ['F1', 'F1', ALT, [0x00, 0x68]],
  ['ArrowUp', 'ArrowUp', 0, [0x00, 0x48]],
  ['ArrowLeft', 'ArrowLeft', 0, [0x00, 0x4b]],
  ['ArrowLeft', 'ArrowLeft', CTRL, [0x00, 0x73]],
  ['Home', 'Home', 0, [0x00, 0x47]],
  ['End', 'End', 0, [0x00, 0x4f]],
  ['PageUp', 'PageUp', 0, [0x00, 0x49]],
  ['PageDown', 'PageDown', CTRL, [0x00, 0x76]],
  ['Insert', 'Insert', 0, [0x00, 0x52]],
  ['Delete', 'Delete', 0, [0x00, 0x53]],
  // The keypad with Num Lock off has the names of the keys it doubles as.
  ['Numpad4', 'ArrowLeft', 0, [0x00, 0x4b]],
  ['Numpad7', '7', 0, [0x37, 0x47]],
  // As in a Windows console: a keypad key that types its digit is the digit with Shift too, and
  // with Ctrl the PC's Ctrl word of the key (Ctrl-Home for 7).
  ['Numpad0', '0', SHIFT, [0x30, 0x52]],
  ['Numpad7', '7', CTRL, [0x00, 0x77]],
  ['NumpadAdd', '+', 0, [0x2b, 0x4e]],
  // A character of another layout: its code page 437 code, scan code 0.
  ['Semicolon', '\u00e9', 0, [0x82, 0x00]],
  ['KeyQ', '@', CTRL | ALT, [0x40, 0x10]],
  // The physical key's scan code on another layout: AZERTY's A lies where the US Q does.
  ['KeyQ', 'a', 0, [0x61, 0x10]],
  // What interrupt 16h function 00h does not give: the enhanced keyboard's keys and
  // combinations, and keys with no key word at all.
  ['F11', 'F11', 0, null],
  ['F12', 'F12', 0, null],
  ['ArrowUp', 'ArrowUp', CTRL, null],
  ['ArrowUp', 'ArrowUp', ALT, null],
  ['Delete', 'Delete', CTRL, null],
  ['ShiftLeft', 'Shift', SHIFT, null],
  ['ControlLeft', 'Control', CTRL, null],
  ['CapsLock', 'CapsLock', 0, null],
  ['KeyA', 'a', META, null],
  ['Quote', 'Dead', 0, null],
  ['KeyA', 'Unidentified', 0, null],
  ['KeyE', '\u20ac', CTRL | ALT, null],
  ['KeyE', '\u{1F600}', 0, null],
];

for (const [code, key, modifiers, expected] of cases) {
  const held = ['Shift', 'Ctrl', 'Alt', 'Meta'].filter((_, k) => modifiers & (1 << k));
  test(`${[...held, key].join('-')} (${code})`, () => {
    assert.deepEqual(keyWord(code, key, modifiers), expected);
  });
}
