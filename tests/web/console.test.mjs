// The page in headless chromium against the host build in a terminal of the same size: after
// each scenario's keys, the same rows, the same cursor, and the exit code in the page's words.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { closeBrowser, launchBrowser } from './browser.mjs';
import { give, hostScreen, pageScreen, waitForEnd, waitForPrompt } from './page.mjs';
import { webBuild } from './paths.mjs';
import { breakKey, scenarios, text } from './scenarios.mjs';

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

async function openPage(url) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(url);
  await waitForPrompt(page);
  return { page, errors };
}

for (const scenario of scenarios) {
  test(`page and terminal alike: ${scenario.name}`, async () => {
    const host = hostScreen(scenario.keys);
    const { page, errors } = await openPage(selfContained);
    try {
      for (const k of scenario.keys) await give(page, k);
      await waitForEnd(page);
      const shown = await pageScreen(page);
      assert.deepEqual(errors, []);
      assert.equal(shown.rows.length, host.rows.length);
      for (let row = 0; row < host.rows.length; ++row) {
        assert.equal(shown.rows[row], host.rows[row], `row ${row}`);
      }
      assert.deepEqual(shown.cursor, host.cursor);
      assert.equal(shown.exitCode, String(host.exitCode));
      assert.equal(shown.status, exitTexts[host.exitCode]);
    } finally {
      await page.close();
    }
  });
}

test('the browser keeps the keys the program takes, and Ctrl-V', async () => {
  const { page } = await openPage(selfContained);
  try {
    const prevented = await page.evaluate(() => {
      const results = {};
      const keys = [['KeyF', 'f', true], ['KeyD', 'd', true], ['KeyS', 's', true],
        ['KeyA', 'a', true], ['KeyV', 'v', true], ['Tab', 'Tab', false], ['F1', 'F1', false],
        ['F12', 'F12', false], ['F5', 'F5', false]];
      for (const [code, key, ctrlKey] of keys) {
        const event = new KeyboardEvent('keydown', { code, key, ctrlKey, bubbles: true,
          cancelable: true });
        document.getElementById('keys').dispatchEvent(event);
        results[(ctrlKey ? 'Ctrl-' : '') + code] = event.defaultPrevented;
      }
      return results;
    });
    assert.deepEqual(prevented, { 'Ctrl-KeyF': true, 'Ctrl-KeyD': true, 'Ctrl-KeyS': true,
      'Ctrl-KeyA': true, 'Ctrl-KeyV': false, Tab: true, F1: true, F12: false, F5: true });
  } finally {
    await page.close();
  }
});

test('run again starts a fresh run on the same page', async () => {
  const { page, errors } = await openPage(selfContained);
  try {
    for (const k of text('1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r ')) await give(page, k);
    await waitForEnd(page);
    assert.equal((await pageScreen(page)).status, exitTexts[0]);
    await page.evaluate(() => delete document.documentElement.dataset.exitCode);
    await page.click('#again');
    await waitForPrompt(page);
    const fresh = await pageScreen(page);
    assert.equal(fresh.rows[0], 'Vvedite matricu 4x4 postrochno:');
    assert.deepEqual(fresh.rows.slice(1).filter((row) => row !== ''), []);
    assert.equal(fresh.status, '');
    for (const k of text('1 x\r')) await give(page, k);
    await waitForEnd(page);
    assert.equal((await pageScreen(page)).status, exitTexts[106]);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('Ctrl-C copies while text on the page is selected, and is the break key otherwise',
  async () => {
    const { page, errors } = await openPage(selfContained);
    try {
      for (const k of text('1 2')) await give(page, k);
      await page.evaluate(() => {
        const range = document.createRange();
        range.selectNodeContents(document.getElementById('screen').firstChild);
        getSelection().removeAllRanges();
        getSelection().addRange(range);
      });
      await give(page, breakKey());
      for (const k of text(' 3')) await give(page, k);
      const still = await pageScreen(page);
      assert.equal(still.exitCode, undefined);
      assert.equal(still.rows[1], '1 2 3');
      await page.evaluate(() => getSelection().removeAllRanges());
      await give(page, breakKey());
      await waitForEnd(page);
      const ended = await pageScreen(page);
      assert.equal(ended.rows[1], '1 2 3^C');
      assert.equal(ended.status, exitTexts[255]);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
