// The page as a screen reader gets it, read off chromium's accessibility tree: the screen's rows
// as lines to review, each line the program writes announced once, the line being typed in the
// focused field with its caret where the cursor is; and axe-core's WCAG 2.2 A and AA rules at
// every state the page passes through, loading and failed included.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { closeBrowser, launchBrowser } from './browser.mjs';
import { give, pageScreen, typed, waitForEnd, waitForPrompt } from './page.mjs';
import { webBuild } from './paths.mjs';

const selfContained = pathToFileURL(join(webBuild, 'symcheck.html')).href;
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
  'utf8');
const WCAG_A_AA = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

const PROMPT = 'Vvedite matricu 4x4 postrochno:';
const SESSION = '1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r';
const SESSION_HEARD = [PROMPT, '1 2 3 4', '2 5 6 7', '3 6 8 9', '4 7 9 10', '1234', '2567',
  '3689', '47910', 'Simmetrichna!!!!', 'Simmetrichna!!!!', 'Simmetrichna!!!!'];
const BACKSPACE = { kind: 'key', name: 'Backspace', modifiers: [] };
const CTRL_C = { kind: 'break', how: 'ctrl-c' };

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await closeBrowser(browser);
});

// What a screen reader speaks of the page's live regions, as it speaks it: each node added to
// a region and each text changed in it, or the whole region where it is atomic (a status).
// Removals are not spoken. Runs before the page's own script.
function listenAsAReader() {
  window.announced = [];
  const regionOf = (node) => {
    const element = node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement;
    return element && element.closest(
      '[aria-live]:not([aria-live="off"]), [role="log"], [role="status"], [role="alert"]');
  };
  const atomic = (region) => (region.hasAttribute('aria-atomic')
    ? region.getAttribute('aria-atomic') === 'true'
    : ['status', 'alert'].includes(region.getAttribute('role')));
  const say = (text, region) => {
    if (text.trim() !== '') {
      const status = region.getAttribute('role') === 'status';
      window.announced.push({ text: text.trim(), status });
    }
  };
  new MutationObserver((records) => {
    const wholes = new Set();
    for (const record of records) {
      const region = regionOf(record.target);
      if (!region) continue;
      const texts = record.type === 'characterData' ? [record.target.data]
        : [...record.addedNodes].map((node) => node.textContent);
      if (texts.every((text) => text.trim() === '')) continue;
      if (atomic(region)) wholes.add(region);
      else texts.forEach((text) => say(text, region));
    }
    for (const region of wholes) say(region.textContent, region);
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

async function openPage(address = selfContained) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.evaluateOnNewDocument(listenAsAReader);
  await page.goto(address);
  return { page, errors };
}

// What was announced from the prompt on; before it, only the page's status while it loads.
async function heardFromThePrompt(page) {
  const announced = await page.evaluate(() => window.announced);
  const start = announced.findIndex((said) => said.text === PROMPT);
  assert.notEqual(start, -1, `the prompt was not announced: ${JSON.stringify(announced)}`);
  assert.deepEqual(announced.slice(0, start).filter((said) => !said.status), [],
    'announced before the prompt');
  return announced.slice(start).map((said) => said.text);
}

async function axeViolations(page) {
  await page.evaluate(axeSource);
  const found = await page.evaluate(async (tags) => {
    const results = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
    return results.violations.map((violation) => `${violation.id}: ${violation.help} (` +
      violation.nodes.map((node) => node.target.join(' ')).join(', ') + ')');
  }, WCAG_A_AA);
  return found;
}

async function assertNoViolations(page, state) {
  assert.deepEqual(await axeViolations(page), [], `axe at ${state}`);
}

// The page's text as a reader browses it: inside the named screen and outside it.
async function browsedText(page) {
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const screen = [];
  const elsewhere = [];
  const visit = (node, inside) => {
    const here = inside || (node.name === 'Screen' && node.role !== 'StaticText');
    if (node.role === 'StaticText') (here ? screen : elsewhere).push(node.name);
    for (const child of node.children || []) visit(child, here);
  };
  visit(tree, false);
  return { screen, elsewhere };
}

// The reader's view of the screen: the text of the named screen, as lines.
async function reviewedRows(page) {
  return (await browsedText(page)).screen.join('').split('\n');
}

// Whether the page's text outside the screen holds a line of it, after a while for the lines
// announced to be taken away.
async function repeatedOutsideTheScreen(page, lines) {
  let repeated = [];
  for (let attempt = 0; attempt < 50; ++attempt) {
    const { elsewhere } = await browsedText(page);
    repeated = lines.filter((line) => line !== '' && elsewhere.includes(line));
    if (repeated.length === 0) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return repeated;
}

async function focusedNode(page) {
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  let focused = null;
  const visit = (node) => {
    if (node.focused) focused = node;
    for (const child of node.children || []) visit(child);
  };
  visit(tree);
  return focused || {};
}

// The focused field as the accessibility tree has it, and the caret in it.
async function focusedField(page) {
  const focused = await focusedNode(page);
  const caret = await page.evaluate(() => {
    const field = document.activeElement;
    return field.selectionStart === field.selectionEnd ? field.selectionStart : null;
  });
  return { role: focused.role, name: focused.name, value: focused.value ?? '', caret };
}

const sessions = [
  { name: 'a normal end', keys: typed(`${SESSION} `),
    heard: [...SESSION_HEARD, 'exit code 0: normal end'] },
  // The screen scrolls a row at each line: each line is still heard once, and what scrolled off
  // between two waits (the matrix, under the verdicts) is not heard, as it is never seen.
  { name: 'a screen of 5 rows that scrolls', rows: 5, keys: typed(`${SESSION} `),
    heard: [...SESSION_HEARD.slice(0, 5), 'Simmetrichna!!!!', 'Simmetrichna!!!!',
      'Simmetrichna!!!!', 'exit code 0: normal end'] },
  { name: 'the rows pasted at once', keys: [{ kind: 'paste', text: `${SESSION} ` }],
    heard: [...SESSION_HEARD, 'exit code 0: normal end'] },
  { name: 'a run-time error', keys: typed('1 2 x 4\r'),
    heard: [PROMPT, '1 2 x 4', 'Runtime error 106 at 0000:00DD.',
      'exit code 106: a malformed number'] },
  { name: 'the break key while typing', keys: [...typed('1 2 3 4\r2 5'), CTRL_C],
    heard: [PROMPT, '1 2 3 4', '2 5^C', 'exit code 255: the break key'] },
  { name: 'the break key in the final wait', keys: [...typed(SESSION), CTRL_C],
    heard: [...SESSION_HEARD, '^C', 'exit code 255: the break key'] },
  { name: 'a line corrected before Enter', keys: [...typed('1 2 3 5'), BACKSPACE, ...typed('4\r')],
    heard: [PROMPT, '1 2 3 4'], running: true },
];

for (const s of sessions) {
  test(`each line is announced once, when it is finished: ${s.name}`, async () => {
    const { page, errors } = await openPage(`${selfContained}?rows=${s.rows || 25}&columns=80`);
    try {
      await waitForPrompt(page);
      for (const k of s.keys) await give(page, k);
      if (!s.running) await waitForEnd(page);
      assert.deepEqual(await heardFromThePrompt(page), s.heard);
      if (!s.running) {
        // The focus moves to Run again, which a reader speaks with the ending, should the move
        // cut short what the log was saying.
        const { role, name, description } = await focusedNode(page);
        assert.deepEqual({ role, name, description },
          { role: 'button', name: 'Run again', description: s.heard.at(-1) });
      }
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });
}

test('typing is heard from the field, not from the screen; the line is heard when Enter ends it',
  async () => {
    const { page, errors } = await openPage();
    try {
      await waitForPrompt(page);
      assert.deepEqual(await heardFromThePrompt(page), [PROMPT]);
      // The line editor's keys: Backspace, Esc deleting the line, Ctrl-F recalling it.
      const steps = [
        [typed('1 2'), '1 2', 3],
        [[BACKSPACE], '1 ', 2],
        [typed('9 3 4'), '1 9 3 4', 7],
        [[{ kind: 'key', name: 'Escape', modifiers: [] }], '', 0],
        [[{ kind: 'key', name: 'KeyF', modifiers: ['Control'] }], '1 9 3 4', 7],
      ];
      for (const [keys, value, caret] of steps) {
        for (const k of keys) await give(page, k);
        const field = await focusedField(page);
        assert.equal(field.role, 'textbox');
        assert.notEqual(field.name, '', 'the field has a name');
        assert.deepEqual({ value: field.value, caret: field.caret }, { value, caret },
          `after ${JSON.stringify(keys)}`);
        assert.deepEqual(await heardFromThePrompt(page), [PROMPT], 'nothing heard while typing');
      }
      await give(page, typed('\r')[0]);
      assert.equal((await pageScreen(page)).rows[1], '1 9 3 4');
      assert.deepEqual(await heardFromThePrompt(page), [PROMPT, '1 9 3 4']);
      const next = await focusedField(page);
      assert.deepEqual({ value: next.value, caret: next.caret }, { value: '', caret: 0 });
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

// The screen's rows as the host build's tests read them, without the blank rows at the bottom.
async function shownLines(page) {
  const { rows } = await pageScreen(page);
  while (rows.at(-1) === '') rows.pop();
  return rows;
}

test('the review keys read the screen\'s rows as lines, blank rows empty, nothing after the last',
  async () => {
    for (const [rows, columns, prompt] of [
      [25, 80, [PROMPT]],
      [10, 20, ['Vvedite matricu 4x4', 'postrochno:']],
    ]) {
      const { page, errors } = await openPage(`${selfContained}?rows=${rows}&columns=${columns}`);
      try {
        await waitForPrompt(page);
        assert.deepEqual(await reviewedRows(page), prompt, `at the prompt, ${rows}x${columns}`);
        for (const k of typed(`${SESSION} `)) await give(page, k);
        await waitForEnd(page);
        const shown = await shownLines(page);
        assert.ok(shown.includes(''), 'a blank row among them');
        assert.deepEqual(await reviewedRows(page), shown, `at the end, ${rows}x${columns}`);
        assert.deepEqual(await repeatedOutsideTheScreen(page, shown), [],
          'lines heard once are met again on the page');
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    }
  });

// The lines kept for the reader, and those just announced, are not seen: a selection of the
// whole page, right after the verdicts are announced, holds each row of the screen once.
test('a selection of the page copies the screen\'s rows once', async () => {
  const { page, errors } = await openPage();
  try {
    await waitForPrompt(page);
    for (const k of typed(SESSION)) await give(page, k);
    const copied = await page.evaluate(() => {
      getSelection().selectAllChildren(document.body);
      const text = getSelection().toString();
      getSelection().removeAllRanges();
      return text;
    });
    const times = (line) => copied.split('\n').filter((row) => row.trimEnd() === line).length;
    assert.deepEqual(['1 2 3 4', '47910', 'Simmetrichna!!!!'].map(times), [1, 1, 3]);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

// Where each of the reader's lines lies and where its drawn row does, on a window of either
// shape: the reader's pointer (a finger on a touch screen) finds a row where it is seen.
test('the reader\'s lines lie on the drawn rows', async () => {
  for (const viewport of [{ width: 1280, height: 800 },
    { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 }]) {
    const { page, errors } = await openPage();
    try {
      await page.setViewport(viewport);
      await waitForPrompt(page);
      for (const k of typed(`${SESSION} `)) await give(page, k);
      await waitForEnd(page);
      const misplaced = await page.evaluate(() => {
        const box = (node) => {
          const range = document.createRange();
          range.selectNodeContents(node);
          const rect = [...range.getClientRects()][0];
          return rect && [rect.left, rect.top, rect.bottom].map(Math.round);
        };
        const drawn = document.getElementById('screen').children;
        const lines = document.querySelector('[role="region"][aria-label="Screen"]').childNodes;
        return [...lines].map((node, row) => ({ row, line: node.data.trim(), at: box(node),
          drawn: box(drawn[row]) }))
          .filter((found) => found.line !== '' &&
            JSON.stringify(found.at) !== JSON.stringify(found.drawn));
      });
      assert.deepEqual(misplaced, [], `${viewport.width}x${viewport.height}`);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  }
});

// An input method (or a touch keyboard) edits the line in the field where the caret is: a
// character put in, a word composed anew over one already typed. The program gets only the
// change, once.
test('what an input method changes in the field reaches the program once', async () => {
  const { page, errors } = await openPage();
  try {
    await waitForPrompt(page);
    for (const k of typed('1 2 34')) await give(page, k);
    const session = await page.createCDPSession();
    const steps = [
      [() => page.keyboard.sendCharacter('5'), '1 2 345'],
      [async () => {
        await session.send('Input.imeSetComposition', { text: '3456', selectionStart: 4,
          selectionEnd: 4, replacementStart: 4, replacementEnd: 7 });
        await session.send('Input.insertText', { text: '3456' });
      }, '1 2 3456'],
      [async () => {
        await session.send('Input.imeSetComposition', { text: ' 7', selectionStart: 2,
          selectionEnd: 2 });
        await session.send('Input.insertText', { text: ' 7' });
      }, '1 2 3456 7'],
    ];
    for (const [step, row] of steps) {
      await step();
      assert.equal((await pageScreen(page)).rows[1], row);
      const field = await focusedField(page);
      assert.deepEqual({ value: field.value, caret: field.caret },
        { value: row, caret: row.length });
    }
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('the drawn screen is kept from the reader; only the log and the status are live',
  async () => {
    const { page } = await openPage();
    try {
      await waitForPrompt(page);
      const tree = await page.accessibility.snapshot({ interestingOnly: false });
      const blanks = [];
      const visit = (node) => {
        if (node.role === 'StaticText' && /^ +$/.test(node.name)) blanks.push(node.name.length);
        for (const child of node.children || []) visit(child);
      };
      visit(tree);
      assert.deepEqual(blanks, [], 'text of spaces only');
      assert.equal(await page.$eval('#screen', (screen) =>
        screen.closest('[aria-hidden="true"]') !== null), true);
      // What chromium speaks as it changes, as listenAsAReader takes it: the log and the status,
      // their additions and text, never the screen.
      const session = await page.createCDPSession();
      const { nodes } = await session.send('Accessibility.getFullAXTree');
      const live = nodes.map((node) => ({ role: node.role?.value, name: node.name?.value ?? '',
        ...Object.fromEntries((node.properties || []).map((p) => [p.name, p.value.value])) }))
        .filter((node) => node.live !== undefined && node.live !== 'off')
        .map(({ role, name, live: how, atomic, relevant }) =>
          ({ role, name, how, atomic, relevant }));
      assert.deepEqual(live, [
        { role: 'log', name: '', how: 'polite', atomic: false, relevant: 'additions text' },
        { role: 'status', name: '', how: 'polite', atomic: true, relevant: 'additions text' },
      ]);
    } finally {
      await page.close();
    }
  });

// The served page from an origin of its own, whose .wasm is answered only when the test says:
// release('refuse') refuses it, release() sends it.
async function openServed() {
  const page = await browser.newPage();
  const origin = 'http://symcheck.test';
  const types = { html: 'text/html', css: 'text/css', js: 'text/javascript',
    wasm: 'application/wasm' };
  let wasmAsked;
  const released = new Promise((resolve) => {
    wasmAsked = resolve;
  });
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const name = new URL(request.url()).pathname.slice(1) || 'index.html';
    const type = types[name.split('.').pop()];
    if (!request.url().startsWith(origin) || !type) {
      request.respond({ status: 404, body: '' });
      return;
    }
    const answer = { status: 200, contentType: type, body: readFileSync(join(webBuild, name)) };
    if (!name.endsWith('.wasm')) {
      request.respond(answer);
      return;
    }
    wasmAsked((how) => request.respond(how === 'refuse' ? { status: 404, body: '' } : answer));
  });
  await page.goto(`${origin}/index.html`);
  return { page, release: await released };
}

test('axe finds no WCAG 2.2 A or AA violation while loading, or after a failed load',
  async () => {
    const { page, release } = await openServed();
    try {
      await assertNoViolations(page, 'loading');
      release('refuse');
      await page.waitForFunction(() => document.documentElement.dataset.failed === 'true',
        { timeout: 5000 });
      await assertNoViolations(page, 'a failed load');
    } finally {
      await page.close();
    }
  });

test('axe finds no WCAG 2.2 A or AA violation at the prompt, while typing, or at any ending',
  async () => {
    for (const [name, keys] of [
      ['a normal end', typed(`${SESSION} `)],
      ['a run-time error', typed('1 2 x 4\r')],
      ['the break key', [...typed('1 2'), CTRL_C]],
      ['the break button', [...typed('1 2'), { kind: 'break', how: 'button' }]],
    ]) {
      const { page, errors } = await openPage();
      try {
        await waitForPrompt(page);
        await assertNoViolations(page, 'the prompt');
        await give(page, keys[0]);
        await assertNoViolations(page, 'typing');
        for (const k of keys.slice(1)) await give(page, k);
        await waitForEnd(page);
        await assertNoViolations(page, name);
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    }
  });

// The contrast ratio of two colours as getComputedStyle gives them ("rgb(r, g, b)").
function contrast(first, second) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/\d+(\.\d+)?/g).slice(0, 3).map((part) => {
      const channel = Number(part) / 255;
      return channel <= 0.03928 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// The screen's outline is what shows that the input line has the keyboard (the cursor blinks
// either way): it contrasts 3:1 with the page around it and with the screen inside it, as
// WCAG's non-text contrast asks, and it goes when the focus moves on.
test('the screen\'s outline shows the input line\'s focus in contrast with both its sides',
  async () => {
    const { page } = await openPage();
    try {
      await waitForPrompt(page);
      const outline = () => page.evaluate(() => {
        const screen = document.getElementById('screen');
        const style = getComputedStyle(screen);
        return { style: style.outlineStyle, width: parseFloat(style.outlineWidth),
          colour: style.outlineColor, inside: style.backgroundColor,
          outside: getComputedStyle(document.body).backgroundColor };
      });
      const focused = await outline();
      assert.notEqual(focused.style, 'none');
      assert.ok(focused.width >= 1, `${focused.width} px`);
      for (const side of ['outside', 'inside']) {
        const ratio = contrast(focused.colour, focused[side]);
        assert.ok(ratio >= 3, `${focused.colour} on ${focused[side]}: ${ratio.toFixed(2)}:1`);
      }
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'break');
      assert.equal((await outline()).style, 'none');
    } finally {
      await page.close();
    }
  });
