// The picture of the page's screen after a typical session, for the README: the README's four
// rows typed into the self-contained page in headless chromium, the screen caught as the
// program waits for its last key.
//   node tests/web/screenshot.mjs doc/screen.png
import { join } from 'node:path';
import process from 'node:process';
import { pathToFileURL } from 'node:url';
import { closeBrowser, launchBrowser } from './browser.mjs';
import { give, typed, waitForPrompt } from './page.mjs';
import { webBuild } from './paths.mjs';

const output = process.argv[2];
if (!output) {
  console.error('usage: node screenshot.mjs FILE.png');
  process.exit(2);
}

const browser = await launchBrowser();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 900, height: 600 });
  await page.goto(pathToFileURL(join(webBuild, 'symcheck.html')).href);
  await waitForPrompt(page);
  for (const k of typed('1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r')) await give(page, k);
  await page.waitForFunction(() =>
    document.getElementById('screen').textContent.split('Simmetrichna!!!!').length === 4);
  // The cursor as it is between its blinks, shown.
  await page.addStyleTag({ content: '.cursor { animation: none !important; }' });
  const screen = await page.$('#screen');
  await screen.screenshot({ path: output });
  console.log(`wrote ${output}`);
} finally {
  await closeBrowser(browser);
}
