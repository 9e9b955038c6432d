// The page as a browser's user meets it: the browser's own shortcuts and Tab stay the browser's,
// every other key the program takes stays the program's, the focus after a run ends, and pastes
// as the browser makes them.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { closeBrowser, launchBrowser } from './browser.mjs';
import { consoleCases } from './cases.mjs';
import { give, pageScreen, typed, waitForEnd, waitForPrompt } from './page.mjs';
import { webBuild } from './paths.mjs';

const selfContained = pathToFileURL(join(webBuild, 'symcheck.html')).href;
const typicalRows = '1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r';
const typicalScreen = consoleCases.find((c) => c.name === 'typical_session').screen;

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await closeBrowser(browser);
});

async function openPage() {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(selfContained);
  await waitForPrompt(page);
  return { page, errors };
}

// The typical rows typed: the verdicts are on the screen and the program waits for its last key.
async function toTheFinalWait(page) {
  for (const k of typed(typicalRows)) await give(page, k);
  await page.waitForFunction((rows) =>
    document.getElementById('screen').textContent.split('\n')[rows - 1].trim() !== '',
  {}, typicalScreen.length - 1);
}

function modifiersOf(init) {
  return { ctrlKey: init.ctrl === true, shiftKey: init.shift === true, altKey: init.alt === true };
}

// Keydowns given to the keyboard's input as the browser gives them; for each, whether anything
// cancelled it (so that the browser would not act on it).
async function cancelled(page, keydowns) {
  return page.evaluate((list) => list.map((init) => {
    const event = new KeyboardEvent('keydown', { ...init, bubbles: true, cancelable: true });
    document.getElementById('keys').dispatchEvent(event);
    return event.defaultPrevented;
  }), keydowns.map(([, init]) => ({ code: init.code, key: init.key, ...modifiersOf(init) })));
}

// The browser's shortcuts, by what they do.
const shortcuts = [
  ['F5', { code: 'F5', key: 'F5' }],
  ['Ctrl-R', { code: 'KeyR', key: 'r', ctrl: true }],
  ['Ctrl-Shift-R', { code: 'KeyR', key: 'R', ctrl: true, shift: true }],
  ['Ctrl-F5', { code: 'F5', key: 'F5', ctrl: true }],
  ['Ctrl-R on a Cyrillic layout', { code: 'KeyR', key: '\u043a', ctrl: true }],
  ['F6', { code: 'F6', key: 'F6' }],
  ['Ctrl-L', { code: 'KeyL', key: 'l', ctrl: true }],
  ['Alt-D', { code: 'KeyD', key: 'd', alt: true }],
  ['Alt-Left', { code: 'ArrowLeft', key: 'ArrowLeft', alt: true }],
  ['Alt-Right', { code: 'ArrowRight', key: 'ArrowRight', alt: true }],
  ['Ctrl-P', { code: 'KeyP', key: 'p', ctrl: true }],
  ['Ctrl-+', { code: 'Equal', key: '+', ctrl: true, shift: true }],
  ['Ctrl-=', { code: 'Equal', key: '=', ctrl: true }],
  ['Ctrl-minus', { code: 'Minus', key: '-', ctrl: true }],
  ['Ctrl-0', { code: 'Digit0', key: '0', ctrl: true }],
  ['Ctrl and the keypad\'s +', { code: 'NumpadAdd', key: '+', ctrl: true }],
  ['Ctrl and the keypad\'s -', { code: 'NumpadSubtract', key: '-', ctrl: true }],
  ['F11', { code: 'F11', key: 'F11' }],
  ['F12', { code: 'F12', key: 'F12' }],
  ['Ctrl-Shift-I', { code: 'KeyI', key: 'I', ctrl: true, shift: true }],
  ['Ctrl-Shift-J', { code: 'KeyJ', key: 'J', ctrl: true, shift: true }],
  ['Ctrl-Shift-C', { code: 'KeyC', key: 'C', ctrl: true, shift: true }],
  ['Ctrl-U', { code: 'KeyU', key: 'u', ctrl: true }],
  ['Ctrl-Tab', { code: 'Tab', key: 'Tab', ctrl: true }],
  ['Ctrl-Shift-Tab', { code: 'Tab', key: 'Tab', ctrl: true, shift: true }],
  ['Ctrl-PgUp', { code: 'PageUp', key: 'PageUp', ctrl: true }],
  ['Ctrl-PgDn', { code: 'PageDown', key: 'PageDown', ctrl: true }],
  ['Tab', { code: 'Tab', key: 'Tab' }],
  ['Shift-Tab', { code: 'Tab', key: 'Tab', shift: true }],
];

// Keys the program takes, shortcuts' neighbours among them, and Ctrl-V, the browser's paste.
const programKeys = [
  ['Ctrl-F', { code: 'KeyF', key: 'f', ctrl: true }, true],
  ['Ctrl-D', { code: 'KeyD', key: 'd', ctrl: true }, true],
  ['Ctrl-S', { code: 'KeyS', key: 's', ctrl: true }, true],
  ['Ctrl-A', { code: 'KeyA', key: 'a', ctrl: true }, true],
  ['Ctrl-E', { code: 'KeyE', key: 'e', ctrl: true }, true],
  ['Shift-F5', { code: 'F5', key: 'F5', shift: true }, true],
  ['Alt-F5', { code: 'F5', key: 'F5', alt: true }, true],
  ['F1', { code: 'F1', key: 'F1' }, true],
  ['Alt-X', { code: 'KeyX', key: 'x', alt: true }, true],
  ['Ctrl-Left', { code: 'ArrowLeft', key: 'ArrowLeft', ctrl: true }, true],
  ['PgUp', { code: 'PageUp', key: 'PageUp' }, true],
  ['Ctrl-Shift-F', { code: 'KeyF', key: 'F', ctrl: true, shift: true }, true],
  ['Ctrl-V', { code: 'KeyV', key: 'v', ctrl: true }, false],
];

test('the browser\'s shortcuts stay the browser\'s while a line is typed, and the program keeps '
  + 'its other keys', async () => {
  const { page, errors } = await openPage();
  try {
    // On an empty line, where none of them changes what is typed.
    const kept = await cancelled(page, programKeys);
    assert.deepEqual(Object.fromEntries(programKeys.map(([name], k) => [name, kept[k]])),
      Object.fromEntries(programKeys.map(([name, , taken]) => [name, taken])));
    for (const k of typed('1 2')) await give(page, k);
    const shown = await cancelled(page, shortcuts);
    assert.deepEqual(Object.fromEntries(shortcuts.map(([name], k) => [name, shown[k]])),
      Object.fromEntries(shortcuts.map(([name]) => [name, false])));
    for (const k of typed(' 3\r')) await give(page, k);
    const screen = await pageScreen(page);
    assert.equal(screen.exitCode, undefined);
    assert.equal(screen.rows[1], '1 2 3');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('the browser\'s shortcuts do not end the final wait; a key of the program does',
  async () => {
    const { page, errors } = await openPage();
    try {
      await toTheFinalWait(page);
      assert.deepEqual(await cancelled(page, shortcuts), shortcuts.map(() => false));
      assert.equal((await pageScreen(page)).exitCode, undefined, 'a shortcut ended the run');
      assert.deepEqual(await cancelled(page, [['Shift-F5', { code: 'F5', key: 'F5',
        shift: true }]]), [true]);
      await waitForEnd(page);
      const screen = await pageScreen(page);
      assert.equal(screen.exitCode, '0');
      assert.deepEqual(screen.rows.slice(0, typicalScreen.length), typicalScreen);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

async function focused(page) {
  return page.evaluate(() => document.activeElement.id);
}

test('Tab and Shift-Tab move the focus during a run, and Enter on the break button breaks',
  async () => {
    const { page, errors } = await openPage();
    try {
      for (const k of typed('1 2')) await give(page, k);
      assert.equal(await focused(page), 'keys');
      await page.keyboard.press('Tab');
      assert.equal(await focused(page), 'break');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal(await focused(page), 'keys');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
      await waitForEnd(page);
      const screen = await pageScreen(page);
      assert.equal(screen.rows[1], '1 2^C');
      assert.equal(screen.exitCode, '255');
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

// The screen of a fresh run: the prompt alone, nothing said below it.
async function waitForFreshRun(page) {
  await page.waitForFunction((prompt) => {
    const rows = document.getElementById('screen').textContent.split('\n');
    return document.getElementById('again').hidden && rows[0].trim() === prompt &&
      rows.slice(1).every((row) => row.trim() === '') &&
      document.getElementById('status').textContent === '';
  }, {}, typicalScreen[0]);
}

const endings = [
  ['the final key', '0', async (page) => {
    for (const k of typed(`${typicalRows} `)) await give(page, k);
  }],
  ['a malformed number', '106', async (page) => {
    for (const k of typed('1 x\r')) await give(page, k);
  }],
  ['Ctrl-C', '255', (page) => give(page, { kind: 'break', how: 'ctrl-c' })],
  ['Ctrl+Pause in the final wait', '255', async (page) => {
    await toTheFinalWait(page);
    await give(page, { kind: 'break', how: 'ctrl-pause' });
  }],
  ['a click on the break button', '255', (page) => give(page, { kind: 'break', how: 'button' })],
  ['Space on the break button', '255', async (page) => {
    await page.keyboard.press('Tab');
    await page.keyboard.press('Space');
  }],
];

for (const [name, code, end] of endings) {
  test(`after ${name} the focus is on "Run again", and Enter runs again`, async () => {
    const { page, errors } = await openPage();
    try {
      await end(page);
      await waitForEnd(page);
      assert.equal((await pageScreen(page)).exitCode, code);
      assert.equal(await focused(page), 'again');
      // The input line, which takes no more keys, is no stop of Shift-Tab or Tab either.
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.notEqual(await focused(page), 'keys', 'Shift-Tab from "Run again"');
      await page.keyboard.press('Tab');
      assert.equal(await focused(page), 'again');
      await page.evaluate(() => delete document.documentElement.dataset.exitCode);
      await page.keyboard.press('Enter');
      await waitForFreshRun(page);
      assert.equal(await focused(page), 'keys');
      for (const k of typed('7 x\r')) await give(page, k);
      await waitForEnd(page);
      const again = await pageScreen(page);
      assert.equal(again.rows[1], '7 x');
      assert.equal(again.exitCode, '106');
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
}

// A click on the screen gives the focus to the input line only while a run goes on: once the run
// has ended, the line takes no more keys, and a reader would announce an edit field for nothing.
test('a click on the screen after the end does not give the focus to the input line', async () => {
  const { page, errors } = await openPage();
  try {
    for (const k of typed('1 x\r')) await give(page, k);
    await waitForEnd(page);
    assert.equal(await focused(page), 'again');
    await page.click('#screen');
    assert.notEqual(await focused(page), 'keys');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

// A paste whose text is made in the page itself, in a task before the one that pastes it, so
// that the tasks watched are the page's own: the long ones (over 50 ms) that end after the
// paste begins.
async function pasteMade(page, make, count) {
  await page.evaluate((source, n) => {
    window.pasteData = new DataTransfer();
    window.pasteData.setData('text/plain', new Function('n', `return ${source};`)(n));
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries()))
      .observe({ type: 'longtask' });
  }, make, count);
  await page.evaluate(() => {
    window.pasteBegun = performance.now();
    document.getElementById('keys').dispatchEvent(new ClipboardEvent('paste',
      { clipboardData: window.pasteData, bubbles: true, cancelable: true }));
  });
}

async function longTasksOfThePaste(page) {
  return page.evaluate(() => window.longTasks
    .filter((task) => task.startTime + task.duration > window.pasteBegun)
    .map((task) => Math.round(task.duration)));
}

const MEGABYTE = 1 << 20;
const rowsBelow = (count, rows) => [...Array(count).fill(''), ...rows];
const lastRowOfBlanks = `${JSON.stringify(typicalRows.slice(0, -1))} + ' '.repeat(n) + '\\r'`;
const blanksScreen = [...typicalScreen.slice(0, 5), '', ...typicalScreen.slice(5)];
const bigPastes = [
  // Each Enter on an empty line moves down a row: a million of them scroll the screen, and the
  // rows come in at its foot.
  ['a million empty lines, then the rows', MEGABYTE,
    `'\\r'.repeat(n) + ${JSON.stringify(typicalRows)}`, rowsBelow(11, typicalScreen.slice(1))],
  // The line editor keeps 126 characters of the last row (two rows of the screen) and passes
  // over the rest.
  ['a last row of a million blanks', MEGABYTE, lastRowOfBlanks, blanksScreen],
  ['a last row of ten million blanks', 10 * MEGABYTE, lastRowOfBlanks, blanksScreen],
];

for (const [name, size, make, screen] of bigPastes) {
  test(`a paste of ${name} runs in slices: no task of the page over 50 ms, the same screen`,
    async () => {
      const { page, errors } = await openPage();
      try {
        await pasteMade(page, make, size);
        await page.waitForFunction((row, text) =>
          document.getElementById('screen').textContent.split('\n')[row].trim() === text,
        { timeout: 20000 }, screen.length - 2, screen[screen.length - 2]);
        assert.deepEqual(await longTasksOfThePaste(page), []);
        const shown = await pageScreen(page);
        const expected = [...screen];
        while (expected.length < 25) expected.push('');
        assert.deepEqual(shown.rows, expected);
        assert.deepEqual(shown.cursor, { row: screen.length - 1, column: 0 });
        assert.equal(shown.exitCode, undefined);
        for (const k of typed(' ')) await give(page, k);
        await waitForEnd(page);
        assert.equal((await pageScreen(page)).exitCode, '0');
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    });
}

test('the break button ends a run in the middle of a long paste', async () => {
  const { page, errors } = await openPage();
  try {
    await pasteMade(page, `'\\r'.repeat(n) + ${JSON.stringify(typicalRows)}`, 8 * MEGABYTE);
    await page.click('#break');
    await waitForEnd(page);
    const shown = await pageScreen(page);
    assert.equal(shown.exitCode, '255');
    assert.deepEqual(shown.rows.filter((row) => row !== ''), ['^C']);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

// Text on the browser's clipboard, copied from a selection with Ctrl-C as a user copies it.
async function copyToClipboard(page, text) {
  await page.evaluate((copied) => {
    const source = document.createElement('pre');
    source.textContent = copied;
    document.body.appendChild(source);
    const range = document.createRange();
    range.selectNodeContents(source);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    window.copySource = source;
  }, text);
  await give(page, { kind: 'key', name: 'KeyC', modifiers: ['Control'] });
  await page.evaluate(() => {
    getSelection().removeAllRanges();
    window.copySource.remove();
    document.getElementById('keys').focus();
  });
}

test('Ctrl-V pastes what the clipboard holds once, as the browser\'s own paste', async () => {
  const { page, errors } = await openPage();
  try {
    // A selection's text ends without the line end of its last line.
    await copyToClipboard(page, typicalRows.replaceAll('\r', '\n'));
    assert.equal((await pageScreen(page)).exitCode, undefined, 'the copy was taken as a break');
    await give(page, { kind: 'key', name: 'KeyV', modifiers: ['Control'] });
    await page.waitForFunction((last) =>
      document.getElementById('screen').textContent.includes(last), {}, typicalScreen[4]);
    const pasted = await pageScreen(page);
    assert.deepEqual(pasted.rows.slice(0, 6), [...typicalScreen.slice(0, 5), '']);
    assert.deepEqual(pasted.cursor, { row: 4, column: typicalScreen[4].length });
    await give(page, { kind: 'key', name: 'Enter', modifiers: [] });
    await page.waitForFunction((rows) =>
      document.getElementById('screen').textContent.split('\n')[rows - 1].trim() !== '',
    {}, typicalScreen.length - 1);
    await give(page, { kind: 'text', text: ' ' });
    await waitForEnd(page);
    const shown = await pageScreen(page);
    assert.deepEqual(shown.rows.slice(0, typicalScreen.length), typicalScreen);
    assert.equal(shown.exitCode, '0');
    assert.equal(await page.evaluate(() => document.getElementById('keys').value), '');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

const ctrlEnter = { kind: 'key', name: 'Enter', modifiers: ['Control'] };

test('Ctrl-Enter is code 10, as on the PC: ignored while typing, a key in the final wait',
  async () => {
    const { page, errors } = await openPage();
    try {
      for (const k of typed('1 2 3 4')) await give(page, k);
      await give(page, ctrlEnter);
      for (const k of typed(' 5')) await give(page, k);
      const typing = await pageScreen(page);
      assert.equal(typing.rows[1], '1 2 3 4 5');
      assert.deepEqual(typing.cursor, { row: 1, column: 9 });
      for (const k of typed('\r2 5 6 7\r3 6 8 9\r4 7 9 10\r')) await give(page, k);
      await give(page, ctrlEnter);
      await waitForEnd(page);
      const ended = await pageScreen(page);
      assert.equal(ended.exitCode, '0');
      assert.equal(ended.rows[1], '1 2 3 4 5');
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

// A Ctrl-C in a paste is the break key, as a terminal takes it: the keys not yet read when it
// comes are dropped, those behind it too.
const pastedBreaks = [
  ['alone, at the prompt', '\x03', [typicalScreen[0], '^C']],
  ['behind the rows typed before it', '1 2 3 4\r', [typicalScreen[0], '1 2 3 4', '^C'], '\x03'],
  ['in the middle of the paste', '1 2 3 4\r2 5\x03 6 7\r', [typicalScreen[0], '^C']],
  // 32 keys fill the keyboard buffer, so the Ctrl-C is handed over alone, after them.
  ['behind the keys that fill the keyboard buffer', `${'1 2 3 4 '.repeat(4)}\x03`,
    [typicalScreen[0], `${'1 2 3 4 '.repeat(4)}^C`]],
  ['in the final wait', typicalRows, [...typicalScreen.slice(0, -1), '^C'], '\x03 '],
];

for (const [name, first, rows, second] of pastedBreaks) {
  test(`a Ctrl-C pasted ${name} is the break key`, async () => {
    const { page, errors } = await openPage();
    try {
      await give(page, { kind: 'paste', text: first });
      if (second !== undefined) {
        await page.waitForFunction((row) =>
          document.getElementById('screen').textContent.split('\n')[row].trim() !== '',
        {}, rows.length - 2);
        await give(page, { kind: 'paste', text: second });
      }
      await waitForEnd(page);
      const shown = await pageScreen(page);
      assert.equal(shown.exitCode, '255');
      assert.deepEqual(shown.rows.slice(0, rows.length + 1), [...rows, '']);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
}
