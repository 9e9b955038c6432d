// The page in headless chromium on the shared console cases, against the host build in a
// terminal of the same size: after each case's keys, the case's rows and cursor, the same as the
// host build's, and its exit code in the page's words.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { closeBrowser, launchBrowser } from './browser.mjs';
import { consoleCases } from './cases.mjs';
import {
  give, hostScreen, pageKeysOf, pageScreen, typed, waitForEnd, waitForPrompt,
} from './page.mjs';
import { webBuild } from './paths.mjs';

const selfContained = pathToFileURL(join(webBuild, 'symcheck.html')).href;

const exitTexts = {
  0: 'exit code 0: normal end',
  106: 'exit code 106: a malformed number',
  255: 'exit code 255: the break key',
};

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await closeBrowser(browser);
});

async function openPage(rows = 25, columns = 80) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${selfContained}?rows=${rows}&columns=${columns}`);
  await waitForPrompt(page);
  return { page, errors };
}

// Keys one by one while the run goes on: once it has ended, the focus is on "Run again", where a
// Space or an Enter would start the next run.
async function giveUntilTheEnd(page, keys) {
  for (const k of keys) {
    if (await page.evaluate(() => document.documentElement.dataset.exitCode !== undefined)) return;
    await give(page, k);
  }
}

// The case's keys on the page, each group as keys or as one paste; then the break key the way
// the variant gives it.
async function run(c, { paste = false, breakWith = 'ctrl-c' } = {}) {
  const { page, errors } = await openPage(c.rows, c.columns);
  try {
    for (const group of c.groups) {
      if (paste) await give(page, { kind: 'paste', text: group.map((k) => k.terminal).join('') });
      else await giveUntilTheEnd(page, pageKeysOf(group));
    }
    if (c.break_after_keys) await give(page, { kind: 'break', how: breakWith });
    await waitForEnd(page);
    assert.deepEqual(errors, []);
    return await pageScreen(page);
  } finally {
    await page.close();
  }
}

function assertSameScreen(shown, c, host) {
  const expected = [...c.screen];
  while (expected.length < c.rows) expected.push('');
  assert.deepEqual(shown.rows, expected);
  assert.deepEqual(host.rows, expected, 'the host build gives the case\'s screen');
  assert.deepEqual(shown.cursor, c.cursor);
  assert.deepEqual(host.cursor, shown.cursor);
  assert.equal(host.exitCode, c.exit_code);
  assert.equal(shown.exitCode, String(c.exit_code));
  assert.equal(shown.status, exitTexts[c.exit_code]);
}

for (const c of consoleCases) {
  test(`page and terminal alike: ${c.name}`, async () => {
    const [host, shown] = await Promise.all([hostScreen(c), run(c)]);
    assertSameScreen(shown, c, host);
  });
}

// What a terminal receives at once the page is given as a paste, with the same line ends.
for (const c of consoleCases.filter((c) => c.name.startsWith('pasted_'))) {
  test(`a paste on the page: ${c.name}`, async () => {
    const [host, shown] = await Promise.all([hostScreen(c), run(c, { paste: true })]);
    assertSameScreen(shown, c, host);
  });
}

// The page's other break keys: its button and Ctrl+Pause.
for (const [c, breakWith] of [
  [consoleCases.find((c) => c.name === 'break_while_typing'), 'button'],
  [consoleCases.find((c) => c.name === 'break_in_the_final_wait'), 'ctrl-pause'],
]) {
  test(`the break key by ${breakWith}: ${c.name}`, async () => {
    const [host, shown] = await Promise.all([hostScreen(c), run(c, { breakWith })]);
    assertSameScreen(shown, c, host);
  });
}

test('run again starts a fresh run on the same page', async () => {
  const { page, errors } = await openPage();
  try {
    for (const k of typed('1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r ')) await give(page, k);
    await waitForEnd(page);
    assert.equal((await pageScreen(page)).status, exitTexts[0]);
    await page.evaluate(() => delete document.documentElement.dataset.exitCode);
    await page.click('#again');
    await waitForPrompt(page);
    const fresh = await pageScreen(page);
    assert.equal(fresh.rows[0], 'Vvedite matricu 4x4 postrochno:');
    assert.deepEqual(fresh.rows.slice(1).filter((row) => row !== ''), []);
    assert.equal(fresh.status, '');
    for (const k of typed('1 x\r')) await give(page, k);
    await waitForEnd(page);
    assert.equal((await pageScreen(page)).status, exitTexts[106]);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

// Selects the screen's first row, as a user's drag over it would.
async function selectFirstRow(page) {
  await page.evaluate(() => {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById('screen').firstChild);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  });
}

// The screen's size in rows and columns, read off the drawn rows.
async function drawnSize(page) {
  return page.evaluate(() => {
    const rows = [...document.getElementById('screen').children];
    return { rows: rows.length, columns: rows[0].textContent.length };
  });
}

test('a size of 0 or less in the address is the PC\'s 80 x 25', async () => {
  for (const [rows, columns, expected] of [
    [0, 80, { rows: 25, columns: 80 }],
    [25, 0, { rows: 25, columns: 80 }],
    [0, 0, { rows: 25, columns: 80 }],
    [-3, -1, { rows: 25, columns: 80 }],
    [1, 1, { rows: 2, columns: 1 }],
    [30, 90, { rows: 30, columns: 90 }],
  ]) {
    const { page, errors } = await openPage(rows, columns);
    try {
      assert.deepEqual(await drawnSize(page), expected, `?rows=${rows}&columns=${columns}`);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  }
});

test('a key the program takes ends a selection, so that a later Ctrl-C is the break key',
  async () => {
    const { page, errors } = await openPage();
    try {
      for (const k of typed('1 2')) await give(page, k);
      await selectFirstRow(page);
      for (const k of typed(' 3')) await give(page, k);
      assert.equal(await page.evaluate(() => getSelection().toString()), '');
      await give(page, { kind: 'break', how: 'ctrl-c' });
      await waitForEnd(page);
      const ended = await pageScreen(page);
      assert.equal(ended.rows[1], '1 2 3^C');
      assert.equal(ended.status, exitTexts[255]);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

test('Ctrl-C copies while text on the page is selected, and is the break key otherwise',
  async () => {
    const { page, errors } = await openPage();
    try {
      for (const k of typed('1 2')) await give(page, k);
      await selectFirstRow(page);
      await page.evaluate(() => {
        // Seen after the page's own listener: whether the browser may still copy.
        addEventListener('keydown', (event) => {
          if (event.code === 'KeyC') window.ctrlCPrevented = event.defaultPrevented;
        });
      });
      await give(page, { kind: 'break', how: 'ctrl-c' });
      assert.equal(await page.evaluate(() => window.ctrlCPrevented), false);
      for (const k of typed(' 3')) await give(page, k);
      const still = await pageScreen(page);
      assert.equal(still.exitCode, undefined);
      assert.equal(still.rows[1], '1 2 3');
      await page.evaluate(() => getSelection().removeAllRanges());
      await give(page, { kind: 'break', how: 'ctrl-c' });
      await waitForEnd(page);
      const ended = await pageScreen(page);
      assert.equal(ended.rows[1], '1 2 3^C');
      assert.equal(ended.status, exitTexts[255]);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
