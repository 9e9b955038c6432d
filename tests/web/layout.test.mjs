// How the page looks: the screen fits the window on a desktop and on a phone, the box and block
// characters meet without gaps at the sizes it picks, and a tap on the screen gives the keyboard
// its focus (which brings up a touch device's keyboard).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { closeBrowser, launchBrowser } from './browser.mjs';
import { give, pageScreen, typed, waitForPrompt } from './page.mjs';
import { webBuild } from './paths.mjs';

const url = pathToFileURL(join(webBuild, 'symcheck.html')).href;
const windows = [
  { name: 'desktop', width: 1280, height: 800 },
  { name: 'small', width: 700, height: 500 },
  { name: 'phone', width: 390, height: 844, isMobile: true, hasTouch: true,
    deviceScaleFactor: 3 },
];

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await closeBrowser(browser);
});

async function open(viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(url);
  await waitForPrompt(page);
  return page;
}

// The share of the pixel rows of a column of stacked cells that are dark all across: a gap
// between rows shows as such a line across a full block or a vertical line.
async function darkRowShare(page, glyph) {
  const box = await page.evaluate((character) => {
    const screen = document.getElementById('screen');
    screen.textContent = `${character}\n${character}\n${character}\n${character}`;
    const range = document.createRange();
    range.selectNodeContents(screen);
    const rect = range.getBoundingClientRect();
    return { x: rect.left, y: rect.top, width: rect.width, height: rect.height };
  }, glyph);
  const shot = await page.screenshot({ encoding: 'base64',
    clip: { x: Math.ceil(box.x), y: Math.ceil(box.y + 2), width: Math.floor(box.width - 1),
      height: Math.floor(box.height - 4) } });
  return page.evaluate(async (png) => {
    const picture = await (await fetch(`data:image/png;base64,${png}`)).blob();
    const image = await createImageBitmap(picture);
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    let dark = 0;
    for (let y = 0; y < image.height; ++y) {
      let brightest = 0;
      for (let x = 0; x < image.width; ++x) {
        brightest = Math.max(brightest, pixels[4 * (y * image.width + x)]);
      }
      if (brightest < 64) ++dark;
    }
    return dark / image.height;
  }, shot);
}

for (const viewport of windows) {
  test(`the whole screen fits a ${viewport.name} window`, async () => {
    const page = await open(viewport);
    try {
      const fit = await page.evaluate(() => {
        const rect = document.getElementById('screen').getBoundingClientRect();
        return { right: rect.right, bottom: rect.bottom, width: innerWidth, height: innerHeight,
          fontSize: parseFloat(getComputedStyle(document.getElementById('screen')).fontSize),
          scrolls: document.documentElement.scrollWidth > innerWidth };
      });
      assert.ok(fit.right <= fit.width, `screen reaches ${fit.right} of ${fit.width}`);
      assert.ok(fit.bottom <= fit.height, `screen reaches ${fit.bottom} of ${fit.height}`);
      assert.equal(fit.scrolls, false);
      assert.ok(fit.fontSize >= 4);
    } finally {
      await page.close();
    }
  });

  test(`box and block characters meet in a ${viewport.name} window`, async () => {
    const page = await open(viewport);
    try {
      for (const glyph of ['\u2588', '\u2502', '\u2551', '\u253c']) {
        const dark = await darkRowShare(page, glyph);
        assert.equal(dark, 0, `${glyph}: ${(dark * 100).toFixed(1)}% dark`);
      }
    } finally {
      await page.close();
    }
  });
}

// The Ctrl-Break button sits under the middle of the screen, during a run and after it.
for (const viewport of [windows[0], windows[2]]) {
  test(`the Ctrl-Break button is centred under the screen in a ${viewport.name} window`,
    async () => {
      const page = await open(viewport);
      try {
        const centres = () => page.evaluate(() => {
          const centre = (id) => {
            const rect = document.getElementById(id).getBoundingClientRect();
            return rect.left + rect.width / 2;
          };
          return { button: centre('break'), screen: centre('screen') };
        });
        const during = await centres();
        assert.ok(Math.abs(during.button - during.screen) <= 1,
          `button at ${during.button}, screen at ${during.screen}`);
        await page.click('#break');
        await page.waitForFunction(() => document.documentElement.dataset.exitCode !== undefined);
        const after = await centres();
        assert.ok(Math.abs(after.button - after.screen) <= 1,
          `after the run: button at ${after.button}, screen at ${after.screen}`);
      } finally {
        await page.close();
      }
    });
}

test('a tap on the screen gives the keyboard the focus', async () => {
  const page = await open(windows[2]);
  try {
    await page.evaluate(() => document.activeElement.blur());
    await page.tap('#screen');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'keys');
  } finally {
    await page.close();
  }
});

test('what a touch keyboard types arrives as keys: text, a finished word, delete, enter',
  async () => {
    const page = await open(windows[2]);
    try {
      await page.tap('#screen');
      await page.evaluate(() => {
        const keys = document.getElementById('keys');
        const input = (inputType, data) => {
          if (data) keys.value += data;
          keys.dispatchEvent(new InputEvent('input', { inputType, data, bubbles: true }));
        };
        input('insertText', '1');
        input('insertText', ' ');
        // A word composed where the caret is, after what the field holds.
        const before = keys.value;
        keys.value = `${before}2`;
        keys.dispatchEvent(new InputEvent('input', { inputType: 'insertCompositionText',
          data: '2', isComposing: true, bubbles: true }));
        keys.value = `${before}23`;
        keys.dispatchEvent(new InputEvent('input', { inputType: 'insertCompositionText',
          data: '23', isComposing: true, bubbles: true }));
        keys.dispatchEvent(new CompositionEvent('compositionend', { data: '23' }));
        input('deleteContentBackward');
        input('insertLineBreak');
      });
      const shown = await pageScreen(page);
      assert.equal(shown.rows[1], '1 2');
      assert.deepEqual(shown.cursor, { row: 2, column: 0 });
    } finally {
      await page.close();
    }
  });

// A frame laid out as the program's (seven words, then a UTF-16 glyph and an attribute byte per
// cell) drawn by the page: each cell's colours are the PC's for its attribute byte.
test('attribute bytes are drawn in the 16 PC colours, blink as blink', async () => {
  const page = await open(windows[0]);
  try {
    const cells = await page.evaluate(() => {
      const memory = { buffer: new ArrayBuffer(64) };
      const words = new Uint32Array(memory.buffer, 0, 7);
      words.set([4, 1, 3, 0, 0, 28, 40]);
      const glyphs = new Uint16Array(memory.buffer, 28, 4);
      const attributes = new Uint8Array(memory.buffer, 40, 4);
      glyphs.set([0x41, 0x2591, 0x263a, 0x20]);
      attributes.set([0x1e, 0x4f, 0x8a, 0x70]);
      symcheckPage.screen.draw(memory, 0);
      const screen = document.getElementById('screen');
      return [...screen.querySelectorAll('span span')].map((run) => {
        const style = getComputedStyle(run);
        return { text: run.textContent, color: style.color, background: style.backgroundColor,
          blink: run.classList.contains('cursor') && getComputedStyle(run, '::after').maskImage
            .includes('image/png') ? 'cursor' : style.animationName };
      });
    });
    assert.deepEqual(cells.map((cell) => [cell.text, cell.color, cell.background]), [
      ['A', 'rgb(255, 255, 85)', 'rgb(0, 0, 170)'],
      ['\u2591', 'rgb(255, 255, 255)', 'rgb(170, 0, 0)'],
      ['\u263a', 'rgb(85, 255, 85)', 'rgb(0, 0, 0)'],
      [' ', 'rgb(0, 0, 0)', 'rgb(170, 170, 170)'],
    ]);
    assert.deepEqual(cells.map((cell) => cell.blink), ['none', 'none', 'blink', 'cursor']);
    assert.equal(await page.$eval('#screen', (screen) => screen.textContent), 'A\u2591\u263a ');
  } finally {
    await page.close();
  }
});

// The size in the address: decimal digits alone, each limit a ceiling or floor, 0 and anything
// that is not digits the PC's 80 x 25. The program is given each extent in a byte, so a size
// past 255 that reached it unclamped would wrap (300 rows to 44).
test('the size in the address is read strictly, within its limits', async () => {
  const drawn = (page) => page.evaluate(() => {
    const rows = [...document.getElementById('screen').children];
    return { rows: rows.length, columns: rows[0].textContent.length };
  });
  for (const [query, expected] of [
    ['rows=300', { rows: 255, columns: 80 }],
    ['rows=300&columns=300', { rows: 255, columns: 255 }],
    ['columns=256', { rows: 25, columns: 255 }],
    ['rows=255&columns=255', { rows: 255, columns: 255 }],
    ['rows=99999999999999999999', { rows: 255, columns: 80 }],
    ['rows=1&columns=1', { rows: 2, columns: 1 }],
    ['rows=050', { rows: 50, columns: 80 }],
    ['rows=1e9', { rows: 25, columns: 80 }],
    ['columns=1e9', { rows: 25, columns: 80 }],
    ['rows=12abc', { rows: 25, columns: 80 }],
    ['rows=-5', { rows: 25, columns: 80 }],
    ['rows=%2B30', { rows: 25, columns: 80 }],
    ['rows=+30', { rows: 25, columns: 80 }],
    ['rows=30.5', { rows: 25, columns: 80 }],
    ['rows=0x1e', { rows: 25, columns: 80 }],
    ['rows=', { rows: 25, columns: 80 }],
  ]) {
    const page = await browser.newPage();
    try {
      await page.goto(`${url}?${query}`);
      await waitForPrompt(page);
      assert.deepEqual(await drawn(page), expected, `?${query}`);
    } finally {
      await page.close();
    }
  }
});

// The cursor's cell in a screenshot: whether the rows of its foot differ from those of its top,
// that is, whether a bar shows there.
async function cursorBarShows(page) {
  const box = await page.$eval('#screen .cursor', (cursor) => {
    const rect = cursor.getBoundingClientRect();
    return { x: rect.left, y: rect.top, width: rect.width, height: rect.height };
  });
  const shot = await page.screenshot({ encoding: 'base64', clip: { x: Math.ceil(box.x),
    y: Math.ceil(box.y), width: Math.floor(box.width - 1), height: Math.floor(box.height) } });
  return page.evaluate(async (png) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const row = (y) => {
      const pixels = context.getImageData(0, y, image.width, 1).data;
      let sum = 0;
      for (let k = 0; k < pixels.length; k += 4) sum += pixels[k] + pixels[k + 1] + pixels[k + 2];
      return sum / (pixels.length / 4) / 3;
    };
    return Math.abs(row(image.height - 2) - row(1)) > 100;
  }, shot);
}

// The cursor shows in forced colours (a high-contrast theme), where the browser drops shadows
// and gives every background the system's; the screen takes the system's colours there. The
// blink held still, so that the bar is caught lit.
test('the cursor shows in forced colours, the screen in the system\'s colours', async () => {
  const page = await browser.newPage();
  try {
    await page.setViewport(windows[0]);
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await page.goto(url);
    await waitForPrompt(page);
    assert.equal(await cursorBarShows(page), true, 'the cursor in the PC\'s colours');
    const session = await page.createCDPSession();
    await session.send('Emulation.setEmulatedMedia', { features: [
      { name: 'prefers-reduced-motion', value: 'reduce' }, { name: 'forced-colors', value: 'active' }] });
    assert.equal(await cursorBarShows(page), true, 'the cursor in forced colours');
    const colours = await page.$eval('#screen', (screen) => {
      const probe = document.createElement('span');
      probe.style.color = 'CanvasText';
      document.body.appendChild(probe);
      const text = getComputedStyle(probe).color;
      probe.remove();
      return { text, screen: getComputedStyle(screen.querySelector('span span')).color };
    });
    assert.equal(colours.screen, colours.text);
  } finally {
    await page.close();
  }
});

// The PC's cursor is lit for 8 frames of 70 Hz, then dark for 8.
const BLINK_STEPS_A_SECOND = 70 / 8;

// In the final wait nothing changes on the screen but the cursor's blink, which must cost the
// page's main thread next to nothing: no style recalculation at each of its steps.
test('the cursor blinks without work on the main thread', async () => {
  const page = await open(windows[0]);
  try {
    for (const k of typed('1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r')) await give(page, k);
    await page.waitForFunction(() => document.getElementById('screen').textContent
      .includes('Simmetrichna!!!!'));
    // It blinks: seen lit and seen dark among screenshots taken at odd times.
    const seen = new Set();
    for (let k = 0; k < 24 && seen.size < 2; ++k) {
      seen.add(await cursorBarShows(page));
      await new Promise((resolve) => { setTimeout(resolve, 17 + 10 * (k % 3)); });
    }
    assert.deepEqual([...seen].sort(), [false, true], 'the cursor lit and dark');
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const metrics = async () => Object.fromEntries((await session.send('Performance.getMetrics'))
      .metrics.map((metric) => [metric.name, metric.value]));
    const before = await metrics();
    await new Promise((resolve) => { setTimeout(resolve, 3000); });
    const after = await metrics();
    const seconds = after.Timestamp - before.Timestamp;
    const recalculations = (after.RecalcStyleCount - before.RecalcStyleCount) / seconds;
    const busy = (after.TaskDuration - before.TaskDuration) * 1000 / seconds;
    console.log(`final wait: ${busy.toFixed(2)} ms of main thread a second, ` +
      `${recalculations.toFixed(1)} style recalculations a second`);
    // Fewer recalculations than the blink has steps, whatever else wakes the page (the input
    // line's own caret does, twice a second).
    const steps = BLINK_STEPS_A_SECOND;
    assert.ok(recalculations < steps,
      `${recalculations.toFixed(1)} style recalculations a second, for ${steps.toFixed(1)} steps`);
  } finally {
    await page.close();
  }
});

// What of the page lies out of reach: the screen or a control beyond where the page scrolls, or a
// control covered (scrolled to, the point at its centre is another element's), or the screen over
// the title or the buttons.
async function outOfReach(page, controls) {
  return page.evaluate((ids) => {
    const faults = [];
    const root = document.documentElement;
    const inDocument = (rect) => rect.left + scrollX >= 0 && rect.top + scrollY >= 0 &&
      rect.right + scrollX <= root.scrollWidth + 0.5 && rect.bottom + scrollY <= root.scrollHeight + 0.5;
    const screen = document.getElementById('screen').getBoundingClientRect();
    if (!inDocument(screen)) faults.push(`screen at ${JSON.stringify(screen)}`);
    const header = document.querySelector('header').getBoundingClientRect();
    const footer = document.querySelector('footer').getBoundingClientRect();
    if (screen.top < header.bottom - 0.5) faults.push('screen over the title');
    if (screen.bottom > footer.top + 0.5) faults.push('screen over the buttons');
    for (const id of ids) {
      const element = document.getElementById(id) || document.querySelector(id);
      element.scrollIntoView({ block: 'center', inline: 'center' });
      const rect = element.getBoundingClientRect();
      const hit = document.elementFromPoint(rect.left + rect.width / 2, rect.top + rect.height / 2);
      if (!inDocument(rect)) faults.push(`${id} out of the page`);
      if (!hit || !element.contains(hit)) faults.push(`${id} covered by ${hit && (hit.id || hit.tagName)}`);
    }
    scrollTo(0, 0);
    return faults;
  }, controls);
}

async function fontInDevicePixels(page) {
  return page.$eval('#screen', (screen) =>
    parseFloat(getComputedStyle(screen).fontSize) * devicePixelRatio);
}

// The browser's zoom in a 1280 x 800 window, as it is to the page: the same window in device
// pixels, fewer CSS pixels of it, each larger.
async function zoomTo(page, zoom) {
  await page.setViewport({ width: Math.round(1280 / zoom), height: Math.round(800 / zoom),
    deviceScaleFactor: zoom });
  await page.evaluate(() => new Promise((resolve) => { requestAnimationFrame(resolve); }));
}

test('the browser\'s zoom makes the screen\'s text larger, the page scrolling to all of it',
  async () => {
    const page = await open(windows[0]);
    try {
      const unzoomed = await fontInDevicePixels(page);
      let previous = unzoomed;
      const sizes = [];
      for (const zoom of [1.1, 1.25, 1.5, 2, 3, 4]) {
        await zoomTo(page, zoom);
        const size = await fontInDevicePixels(page);
        sizes.push(`${Math.round(zoom * 100)}%: ${size}`);
        assert.ok(size > previous, sizes.join(', '));
        assert.ok(size >= 0.95 * zoom * unzoomed, sizes.join(', '));
        assert.deepEqual(await outOfReach(page, ['h1', 'break']), [], `at ${Math.round(zoom * 100)}%`);
        // The text beside the screen wraps to the window; only the screen is wider.
        assert.ok(await page.evaluate(() => document.getElementById('about')
          .getBoundingClientRect().right <= innerWidth), `the title's text at ${Math.round(zoom * 100)}%`);
        previous = size;
      }
      assert.equal(await page.evaluate(() => document.documentElement.scrollWidth > innerWidth),
        true, 'the page scrolls to the screen wider than the window');
      await zoomTo(page, 1);
      assert.equal(await fontInDevicePixels(page), unzoomed);
      assert.equal(await page.evaluate(() => document.documentElement.scrollWidth > innerWidth ||
        document.documentElement.scrollHeight > innerHeight), false, 'back at 100%, no scrolling');
      console.log(`screen's font in device pixels at 100%: ${unzoomed}, ${sizes.join(', ')}`);
    } finally {
      await page.close();
    }
  });

// Opened zoomed in, the page fits the window; zoomed out from there, the screen still fits it.
test('a page opened zoomed in and zoomed out to 100% still fits the window', async () => {
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 640, height: 400, deviceScaleFactor: 2 });
    await page.goto(url);
    await waitForPrompt(page);
    await zoomTo(page, 1);
    const fit = await page.evaluate(() => {
      const rect = document.getElementById('screen').getBoundingClientRect();
      return { right: rect.right, bottom: rect.bottom, width: innerWidth, height: innerHeight,
        share: rect.width / innerWidth };
    });
    assert.ok(fit.right <= fit.width && fit.bottom <= fit.height, JSON.stringify(fit));
    assert.ok(fit.share > 0.8, `the screen takes ${fit.share} of the window's width`);
  } finally {
    await page.close();
  }
});

// A screen taller or wider than the window at the smallest font: the page scrolls to every row
// and column of it, and the title and the buttons stay clear of it, during the run and after.
for (const viewport of [windows[0], windows[2]]) {
  test(`every part of a large screen and every control is reachable in a ${viewport.name} window`,
    async () => {
      for (const size of ['rows=150', 'rows=255', 'columns=255', 'rows=255&columns=255']) {
        const page = await browser.newPage();
        try {
          await page.setViewport(viewport);
          await page.goto(`${url}?${size}`);
          await waitForPrompt(page);
          assert.deepEqual(await outOfReach(page, ['h1', 'break']), [], size);
          await page.evaluate(() => document.getElementById('break').click());
          await page.waitForFunction(() => document.documentElement.dataset.exitCode !== undefined);
          assert.deepEqual(await outOfReach(page, ['h1', 'again']), [], `${size}, ended`);
        } finally {
          await page.close();
        }
      }
    });
}

// Which of the elements named lie out of sight once the page has drawn: any part of one out of
// the window's height, or its left edge out of its width (a row of the screen is wider than a
// zoomed window).
async function outOfWindow(page, selectors) {
  await page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(resolve));
  }));
  return page.evaluate((names) => names.filter((name) => {
    const box = document.querySelector(name).getBoundingClientRect();
    const root = document.documentElement;
    return box.top < 0 || box.bottom > root.clientHeight + 0.5 || box.left < 0 ||
      box.left >= root.clientWidth;
  }), selectors);
}

// Zoomed in past where the screen fits the window, the page follows the cursor as a terminal
// does: each row typed and the verdicts above the final wait stay in sight, and once the run
// ends, its outcome and "Run again", which has the focus.
test('zoomed in, the page keeps the cursor, the verdicts and the outcome in the window',
  async () => {
    for (const zoom of [2, 4]) {
      const page = await open(windows[0]);
      try {
        await zoomTo(page, zoom);
        for (const row of ['1 2 3 4\r', '2 5 6 7\r', '3 6 8 9\r', '4 7 9 10\r']) {
          for (const k of typed(row)) await give(page, k);
          assert.deepEqual(await outOfWindow(page, ['#screen .cursor']), [],
            `${zoom * 100}%, after ${JSON.stringify(row)}`);
        }
        await page.waitForFunction(() => document.getElementById('screen').textContent
          .includes('Simmetrichna!!!!'));
        const verdict = await page.evaluate(() => {
          const rows = document.getElementById('screen').children;
          const last = [...rows].findLastIndex((row) => row.textContent.includes('Simmetrichna'));
          rows[last].id = 'last-verdict';
          return last;
        });
        assert.ok(verdict > 0);
        assert.deepEqual(await outOfWindow(page, ['#screen .cursor', '#last-verdict']), [],
          `${zoom * 100}%, the final wait`);
        for (const k of typed(' ')) await give(page, k);
        await page.waitForFunction(() => document.documentElement.dataset.exitCode === '0');
        assert.deepEqual(await outOfWindow(page, ['#status', '#again']), [],
          `${zoom * 100}%, ended`);
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.getElementById('again').hidden);
        await waitForPrompt(page);
        assert.deepEqual(await outOfWindow(page, ['#screen .cursor']), [],
          `${zoom * 100}%, run again`);
      } finally {
        await page.close();
      }
    }
    // Zoomed in at the final wait, where the program draws nothing more.
    const page = await open(windows[0]);
    try {
      for (const k of typed('1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r')) await give(page, k);
      await page.waitForFunction(() => document.getElementById('screen').textContent
        .includes('Simmetrichna!!!!'));
      for (const zoom of [2, 4]) {
        await zoomTo(page, zoom);
        assert.deepEqual(await outOfWindow(page, ['#screen .cursor']), [],
          `zoomed to ${zoom * 100}% in the final wait`);
      }
    } finally {
      await page.close();
    }
  });
