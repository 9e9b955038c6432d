// How the page is given a key of the shared console cases: the browser's keydown (puppeteer's key
// name and the modifiers held) for a PC key word, or the character typed. Written out here from
// the PC's keyboard, apart from the product's key table.

const TAB_SCAN = 0x0f;

const letterScans = [0x1e, 0x30, 0x2e, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26,
  0x32, 0x31, 0x18, 0x19, 0x10, 0x13, 0x1f, 0x14, 0x16, 0x2f, 0x11, 0x2d, 0x15, 0x2c];
const letterOfScan = new Map(letterScans.map((scan, k) => [scan, String.fromCharCode(65 + k)]));

// Extended keys (character 0) by scan code: the key and the modifiers held.
const extendedKeys = new Map([
  [0x47, ['Home', []]], [0x48, ['ArrowUp', []]], [0x49, ['PageUp', []]],
  [0x4b, ['ArrowLeft', []]], [0x4d, ['ArrowRight', []]], [0x4f, ['End', []]],
  [0x50, ['ArrowDown', []]], [0x51, ['PageDown', []]], [0x52, ['Insert', []]],
  [0x53, ['Delete', []]],
  [0x73, ['ArrowLeft', ['Control']]], [0x74, ['ArrowRight', ['Control']]],
  [0x75, ['End', ['Control']]], [0x76, ['PageDown', ['Control']]],
  [0x77, ['Home', ['Control']]], [0x84, ['PageUp', ['Control']]],
  [0x03, ['Digit2', ['Control']]],
]);
for (let k = 0; k < 10; ++k) {
  extendedKeys.set(0x3b + k, [`F${k + 1}`, []]);
  extendedKeys.set(0x54 + k, [`F${k + 1}`, ['Shift']]);
  extendedKeys.set(0x5e + k, [`F${k + 1}`, ['Control']]);
  extendedKeys.set(0x68 + k, [`F${k + 1}`, ['Alt']]);
  extendedKeys.set(0x78 + k, [`Digit${(k + 1) % 10}`, ['Alt']]);
}
extendedKeys.set(0x82, ['Minus', ['Alt']]);
extendedKeys.set(0x83, ['Equal', ['Alt']]);

// Control characters by their key word.
const controlKeys = new Map([
  ['13,28', ['Enter', []]], ['10,28', ['Enter', ['Control']]], ['8,14', ['Backspace', []]],
  ['127,14', ['Backspace', ['Control']]], ['27,1', ['Escape', []]],
]);

// { kind: 'key', name, modifiers } or { kind: 'text', text } for a case's key, or null for a key
// the page is not given: one only the PC gets, one only a terminal sends (0, 0), or Tab and
// Shift-Tab, which move the page's focus instead (the line editor ignores them).
export function pageKey(key) {
  if (key.terminal === '' || (key.character === 0 && key.scan === 0)) return null;
  if (key.scan === TAB_SCAN) return null;
  // A printable character at the terminal is that character on the page too, whatever the PC
  // is given in its place (a space where the PC has Ctrl-C, which the page keeps as its break).
  if (/^[\x20-\x7e]$/.test(key.terminal)) return { kind: 'text', text: key.terminal };
  const { character, scan } = key;
  const control = controlKeys.get(`${character},${scan}`);
  if (control) return { kind: 'key', name: control[0], modifiers: control[1] };
  if (character === 0) {
    const extended = extendedKeys.get(scan);
    if (extended) return { kind: 'key', name: extended[0], modifiers: extended[1] };
    const letter = letterOfScan.get(scan);
    if (letter) return { kind: 'key', name: `Key${letter}`, modifiers: ['Alt'] };
    throw new Error(`no browser key for the extended key ${scan.toString(16)}h`);
  }
  if (character >= 1 && character <= 26) {
    return { kind: 'key', name: `Key${String.fromCharCode(64 + character)}`,
      modifiers: ['Control'] };
  }
  if (character >= 0x20 && character < 0x7f) {
    return { kind: 'text', text: String.fromCharCode(character) };
  }
  // A character of the upper half: the glyph the terminal sends as UTF-8.
  return { kind: 'text', text: Buffer.from(key.terminal, 'latin1').toString('utf8') };
}
