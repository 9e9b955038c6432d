// The two ways the page is opened: the self-contained symcheck.html from disk, and index.html
// with its files from a static server that sends no special headers. Neither asks anything of
// another origin, and both reach the prompt and run a session to its end.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { closeBrowser, launchBrowser } from './browser.mjs';
import { give, pageScreen, typed, waitForEnd, waitForPrompt } from './page.mjs';
import { webBuild } from './paths.mjs';

let browser;
let server;
let origin;

function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
      '--directory', webBuild], { stdio: ['ignore', 'pipe', 'pipe'] });
    let seen = '';
    child.stdout.on('data', (chunk) => {
      seen += chunk;
      const port = /port (\d+)/.exec(seen);
      if (port) resolve({ child, origin: `http://127.0.0.1:${port[1]}` });
    });
    child.on('exit', (code) => reject(new Error(`http.server ended with ${code}`)));
  });
}

before(async () => {
  browser = await launchBrowser();
  ({ child: server, origin } = await startServer());
});
after(async () => {
  await closeBrowser(browser);
  server?.kill();
});

async function session(url, allowed) {
  const page = await browser.newPage();
  const requests = [];
  const errors = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('pageerror', (error) => errors.push(error.message));
  try {
    await page.goto(url);
    await waitForPrompt(page);
    const toPrompt = await page.evaluate(() =>
      performance.getEntriesByName('symcheck-first-wait')[0].startTime);
    for (const k of typed('1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r ')) await give(page, k);
    await waitForEnd(page);
    const shown = await pageScreen(page);
    assert.deepEqual(errors, []);
    assert.equal(shown.rows[13], 'Simmetrichna!!!!');
    assert.equal(shown.status, 'exit code 0: normal end');
    for (const request of requests) assert.ok(allowed(request), `asked for ${request}`);
    return { requests, toPrompt };
  } finally {
    await page.close();
  }
}

test('the self-contained page runs from file:// and asks for nothing else', async () => {
  const url = pathToFileURL(join(webBuild, 'symcheck.html')).href;
  const { requests, toPrompt } = await session(url, (request) => request === url);
  assert.deepEqual(requests, [url]);
  console.log(`navigation to prompt from file://: ${toPrompt.toFixed(1)} ms`);
});

test('index.html runs from a plain static server, with its files beside it', async () => {
  const { requests, toPrompt } = await session(`${origin}/index.html`,
    (request) => request.startsWith(`${origin}/`));
  assert.deepEqual(requests.map((request) => request.slice(origin.length)).sort(),
    ['/index.html', '/symcheck.css', '/symcheck.js', '/symcheck.wasm']);
  console.log(`navigation to prompt from the server: ${toPrompt.toFixed(1)} ms`);
});

test('the served page without its .wasm says so instead of hanging', async () => {
  const page = await browser.newPage();
  try {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (request.url().endsWith('.wasm')) request.respond({ status: 404, body: '' });
      else request.continue();
    });
    await page.goto(`${origin}/index.html`);
    await page.waitForFunction(() => document.documentElement.dataset.failed === 'true',
      { timeout: 5000 });
    assert.match(await page.$eval('#status', (element) => element.textContent), /404/);
  } finally {
    await page.close();
  }
});
