// The console scenarios: keys as a person gives them, each with the bytes a terminal sends for
// it (for the host build) and the way the page is given it (for the browser).

// A key the page gets as a keydown (puppeteer's key name and the modifiers held).
function key(name, terminal, modifiers = []) {
  return { kind: 'key', name, terminal, modifiers };
}

export function text(characters) {
  const keys = [];
  for (const character of characters) {
    if (character === '\r') keys.push(key('Enter', '\r'));
    else keys.push({ kind: 'text', text: character, terminal: character });
  }
  return keys;
}

export const backspace = key('Backspace', '\x7f');
export const escape = key('Escape', '\x1b');
export const tab = key('Tab', '\t');
export const f1 = key('F1', '\x1bOP');
export const cursorLeft = key('ArrowLeft', '\x1b[D');
export function ctrl(letter) {
  return key(`Key${letter.toUpperCase()}`, String.fromCharCode(letter.charCodeAt(0) - 96),
    ['Control']);
}
// The break key: the terminal's Ctrl-C; on the page Ctrl-C, Ctrl+Pause or the button.
export function breakKey(how = 'ctrl-c') {
  return { kind: 'break', how, terminal: '\x03' };
}
// Text pasted at once: the terminal receives its bytes together.
export function paste(characters) {
  return { kind: 'paste', text: characters, terminal: characters };
}

function join(...parts) {
  return parts.flat();
}

const rows = '1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r';

function oneNumberALineWithBlankLines() {
  let typed = '';
  for (let k = 1; k <= 16; ++k) typed += `${k % 3}\r\r`;
  return text(typed);
}

export const scenarios = [
  { name: 'typical_session', keys: text(rows + ' ') },
  { name: 'malformed_entry', keys: text('1 2 x 4\r') },
  { name: 'session_that_scrolls', keys: oneNumberALineWithBlankLines() },
  { name: 'editing_keys_with_recall',
    keys: join(text('1 2 3 44'), backspace, text('\r'), ctrl('f'), escape, text('2 5 6 77'),
      ctrl('s'), text('\r'), ctrl('d'), ctrl('d'), text('x'), backspace, tab, f1, cursorLeft,
      text('6 8 9'), ctrl('z'), text('\r'), text('4 7 9 10 11'), ctrl('a'), text('4 7 9 10\r'),
      f1) },
  { name: 'break_while_typing', keys: join(text('1 2 3 4\r2 5'), breakKey()) },
  { name: 'break_in_the_final_wait', keys: join(text(rows), breakKey()) },
  { name: 'break_button_while_typing', keys: join(text('1 2 3 4\r2 5'), breakKey('button')) },
  { name: 'ctrl_pause_in_the_final_wait', keys: join(text(rows), breakKey('ctrl-pause')) },
  { name: 'paste_of_four_rows', keys: join(paste('1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n'),
    text(' ')) },
  { name: 'paste_with_crlf_and_a_glyph',
    keys: join(paste('1 2 3 4\r\n2 5 6 7\r\n3 6 8 9\r\n4 7 9 \u00e9\r\n')) },
];

// The steps for host_screen: each key's bytes, with a pause behind a lone Esc so that it counts
// as the Esc key, and the output settled before the break key.
export function hostSteps(keys) {
  const lines = [];
  for (const k of keys) {
    if (k.kind === 'break') lines.push('settle 150');
    lines.push(`type ${Buffer.from(k.terminal, 'utf8').toString('hex')}`);
    lines.push(`settle ${k.terminal === '\x1b' ? 120 : 2}`);
  }
  return lines.join('\n') + '\n';
}
