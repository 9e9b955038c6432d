// The two ways the page is opened: the self-contained symcheck.html from disk, and index.html
// with its files from a static server that sends no special headers. Neither asks anything of
// another origin, and both reach the prompt and run a session to its end.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname } from 'node:path';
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
  // Its images are data: addresses, inside the page itself.
  const { requests, toPrompt } = await session(url,
    (request) => request === url || request.startsWith('data:'));
  assert.deepEqual(requests.filter((request) => !request.startsWith('data:')), [url]);
  console.log(`navigation to prompt from file://: ${toPrompt.toFixed(1)} ms`);
});

test('index.html runs from a plain static server, with its files beside it', async () => {
  const { requests, toPrompt } = await session(`${origin}/index.html`,
    (request) => request.startsWith(`${origin}/`));
  assert.deepEqual(requests.map((request) => request.slice(origin.length)).sort(),
    ['/index.html', '/symcheck-cursor.png', '/symcheck.css', '/symcheck.js', '/symcheck.svg',
      '/symcheck.wasm']);
  console.log(`navigation to prompt from the server: ${toPrompt.toFixed(1)} ms`);
});

// The screen's box at every frame the page draws, from the first, as "width x height", kept in
// window.screenBoxes: set before any of the page's own scripts runs.
function recordScreenBoxes() {
  window.screenBoxes = [];
  const frame = () => {
    const screen = document.getElementById('screen');
    if (screen) {
      const box = screen.getBoundingClientRect();
      window.screenBoxes.push(`${box.width} x ${box.height}`);
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

// The served page with its .wasm answered as `answer` says, the screen's boxes recorded; its
// script comes late, as over a slow connection.
async function servedWith(answer) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.evaluateOnNewDocument(recordScreenBoxes);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().endsWith('.wasm')) answer(request);
    else if (request.url().endsWith('.js')) setTimeout(() => request.continue(), 300);
    else request.continue();
  });
  await page.goto(`${origin}/index.html`);
  return page;
}

const screenBoxes = (page) => page.evaluate(() => [...new Set(window.screenBoxes)]);

// The blank screen is the size the program's screen will be from the first frame drawn, while
// the .wasm is slow to come and when it never does; nothing moves as the prompt appears.
test('the screen has its full size from the first frame, loading or failed', async () => {
  const slow = await servedWith((request) => { setTimeout(() => request.continue(), 500); });
  let size;
  try {
    await waitForPrompt(slow);
    const boxes = await screenBoxes(slow);
    assert.equal(boxes.length, 1, `the screen's boxes while loading: ${boxes.join(', ')}`);
    [size] = boxes;
  } finally {
    await slow.close();
  }
  const refused = await servedWith((request) => request.respond({ status: 404, body: '' }));
  try {
    await refused.waitForFunction(() => document.documentElement.dataset.failed === 'true');
    await refused.evaluate(() => new Promise((resolve) => { requestAnimationFrame(resolve); }));
    assert.deepEqual(await screenBoxes(refused), [size], 'a failed load');
  } finally {
    await refused.close();
  }
  const whole = await browser.newPage();
  try {
    await whole.setViewport({ width: 1280, height: 800 });
    await whole.evaluateOnNewDocument(recordScreenBoxes);
    await whole.goto(pathToFileURL(join(webBuild, 'symcheck.html')).href);
    await waitForPrompt(whole);
    assert.deepEqual(await screenBoxes(whole), [size], 'the page in one file');
  } finally {
    await whole.close();
  }
});

// The input line and the break button are off until the program runs, so that neither Tab nor a
// click meets a control that does nothing while the .wasm is on its way, or after it failed.
test('the input line and the break button are off until the program runs', async () => {
  const controls = (page) => page.evaluate(() => ['keys', 'break']
    .map((id) => `${id} ${document.getElementById(id).disabled ? 'off' : 'on'}`));
  let arrive;
  const slow = await servedWith((request) => { arrive = () => request.continue(); });
  try {
    await slow.waitForFunction(() => document.getElementById('status').textContent
      .startsWith('Loading'));
    assert.deepEqual(await controls(slow), ['keys off', 'break off'], 'loading');
    await slow.keyboard.press('Tab');
    assert.equal(await slow.evaluate(() => document.activeElement.id), '', 'Tab while loading');
    arrive();
    await waitForPrompt(slow);
    assert.deepEqual(await controls(slow), ['keys on', 'break on'], 'at the prompt');
    assert.equal(await slow.evaluate(() => document.activeElement.id), 'keys');
  } finally {
    await slow.close();
  }
  const refused = await servedWith((request) => request.respond({ status: 404, body: '' }));
  try {
    await refused.waitForFunction(() => document.documentElement.dataset.failed === 'true');
    assert.deepEqual(await controls(refused), ['keys off', 'break off'], 'a failed load');
  } finally {
    await refused.close();
  }
});

// A load that fails says in words what went wrong and what to do about it.
test('a failed load says what happened and what to do', async () => {
  const served = `${origin}/index.html`;
  for (const [name, address, answer, words] of [
    ['the .wasm missing', served, (request) => request.respond({ status: 404, body: '' }),
      /server answered 404.*Put symcheck\.wasm beside index\.html.*open symcheck\.html/],
    ['the connection lost', served, (request) => request.abort('failed'),
      /connection to the server failed.*reload/],
    ['the .wasm damaged', served, (request) => request.respond({ status: 200,
      contentType: 'application/wasm', body: 'not a program' }),
    /damaged.*Put the symcheck\.wasm that came with this page beside it/],
    ['index.html opened from disk', pathToFileURL(join(webBuild, 'index.html')).href,
      (request) => request.continue(), /cannot read symcheck\.wasm from disk.*Open symcheck\.html/],
  ]) {
    const page = await browser.newPage();
    try {
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (request.url().endsWith('.wasm')) answer(request);
        else request.continue();
      });
      await page.goto(address);
      await page.waitForFunction(() => document.documentElement.dataset.failed === 'true',
        { timeout: 5000 });
      assert.match(await page.$eval('#status', (element) => element.textContent), words, name);
    } finally {
      await page.close();
    }
  }
});

// Where the script itself does not run (scripts turned off, or the served page's symcheck.js
// missing), the page's own text says so, and what to do.
test('a page whose script does not run says why, and what to do', async () => {
  for (const [name, address, prepare] of [
    ['scripts turned off', pathToFileURL(join(webBuild, 'symcheck.html')).href,
      (page) => page.setJavaScriptEnabled(false)],
    ['symcheck.js missing', `${origin}/index.html`, async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (request.url().endsWith('.js')) request.respond({ status: 404, body: '' });
        else request.continue();
      });
    }],
  ]) {
    const page = await browser.newPage();
    try {
      await prepare(page);
      await page.goto(address);
      const status = await page.$eval('#status', (element) => element.textContent);
      assert.match(status, /script did not run.*scripts turned off.*symcheck\.js is missing/,
        name);
      assert.match(status, /Turn scripts on for this page.*put symcheck\.js beside index\.html/,
        name);
    } finally {
      await page.close();
    }
  }
});

// A static server of the web build that sends every answer with the Content-Security-Policy
// given; its origin.
const TYPES = { '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
  '.svg': 'image/svg+xml', '.wasm': 'application/wasm' };

function policyServer(policy) {
  const server = createServer(async (request, response) => {
    const name = new URL(request.url, 'http://here').pathname.slice(1);
    try {
      const body = await readFile(join(webBuild, name));
      response.writeHead(200, { 'Content-Type': TYPES[extname(name)] || 'application/octet-stream',
        'Content-Security-Policy': policy });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Security-Policy': policy });
      response.end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server,
      origin: `http://127.0.0.1:${server.address().port}` }));
  });
}

// What the policy refused: the page's violation events and the console's errors.
async function underPolicy(policy, file = 'index.html') {
  const { server, origin: site } = await policyServer(policy);
  const page = await browser.newPage();
  const refused = [];
  page.on('console', (message) => {
    if (message.type() === 'error') refused.push(message.text());
  });
  page.on('pageerror', (error) => refused.push(error.message));
  await page.exposeFunction('reportViolation', (text) => refused.push(text));
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      window.reportViolation(`${event.violatedDirective} refused ${event.blockedURI}`);
    });
  });
  await page.goto(`${site}/${file}`);
  return { page, refused, close: async () => { await page.close(); server.close(); } };
}

const STRICT_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'";

// The served page under the strict policy the README names: it runs a whole session, its icon
// included, and the browser refuses nothing of it.
test('index.html runs under a strict Content-Security-Policy and breaks none of it', async () => {
  const { page, refused, close } = await underPolicy(STRICT_POLICY);
  try {
    await waitForPrompt(page);
    for (const k of typed('1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r ')) await give(page, k);
    await waitForEnd(page);
    const shown = await pageScreen(page);
    assert.equal(shown.rows[13], 'Simmetrichna!!!!');
    assert.equal(shown.status, 'exit code 0: normal end');
    assert.deepEqual(refused, []);
  } finally {
    await close();
  }
});

// A policy without 'wasm-unsafe-eval' refuses the program: the page says which policy to set.
test('under a policy that refuses WebAssembly the page says what it needs', async () => {
  const { page, close } = await underPolicy("default-src 'self'");
  try {
    await page.waitForFunction(() => document.documentElement.dataset.failed === 'true',
      { timeout: 5000 });
    assert.match(await page.$eval('#status', (element) => element.textContent),
      /refused to run symcheck\.wasm.*Content-Security-Policy.*'wasm-unsafe-eval'.*script-src/);
  } finally {
    await close();
  }
});

// The page in one file has its script, styles and icon inline: a policy lets it run only if it
// allows them, as the README says; under one that does not, the page's own text says why
// nothing happens.
test('symcheck.html runs under the policy the README gives it, and says why not under another',
  async () => {
    const { page, refused, close } = await underPolicy("default-src 'self'; " +
      "script-src 'unsafe-inline' 'wasm-unsafe-eval'; style-src 'unsafe-inline'; img-src data:",
    'symcheck.html');
    try {
      await waitForPrompt(page);
      for (const k of typed('1 2 3 4\r2 5 6 7\r3 6 8 9\r4 7 9 10\r ')) await give(page, k);
      await waitForEnd(page);
      assert.equal((await pageScreen(page)).status, 'exit code 0: normal end');
      assert.deepEqual(refused, []);
    } finally {
      await close();
    }
    const strict = await underPolicy(STRICT_POLICY, 'symcheck.html');
    try {
      assert.match(await strict.page.$eval('#status', (element) => element.textContent),
        /script did not run.*Content-Security-Policy/);
    } finally {
      await strict.close();
    }
  });
