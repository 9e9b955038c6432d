// The imports that can wait: the page implements them by suspending the program, which only
// works for the imports Asyncify was told of. The list in waiting_imports.txt must name each of
// them, and a program built without them must be caught by the page, not run on wrongly.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import vm from 'node:vm';
import { closeBrowser, launchBrowser } from './browser.mjs';
import { waitForPrompt } from './page.mjs';
import { waitingImportsFile, webBuild } from './paths.mjs';

function pageHost() {
  const context = {};
  vm.runInNewContext(readFileSync(join(webBuild, 'symcheck.js'), 'utf8'), context);
  return context.SymcheckHost;
}

function listed() {
  return readFileSync(waitingImportsFile, 'utf8').split('\n').filter((line) => line !== '');
}

function importsOf(file) {
  const module = new WebAssembly.Module(readFileSync(file));
  return WebAssembly.Module.imports(module).map((entry) => `${entry.module}.${entry.name}`);
}

test('every import the page waits in is on the Asyncify list, and is imported', () => {
  const waiting = [...pageHost().WAITING_IMPORTS];
  const imports = importsOf(join(webBuild, 'symcheck.wasm'));
  assert.notEqual(waiting.length, 0);
  for (const name of waiting) {
    assert.ok(listed().includes(name), `${name} is missing from waiting_imports.txt`);
  }
  for (const name of listed()) {
    assert.ok(imports.includes(name), `${name} is listed but symcheck.wasm does not import it`);
  }
});

test('the program\'s imports beside WASI are the page\'s own', () => {
  const imports = importsOf(join(webBuild, 'symcheck.wasm'));
  const own = imports.filter((name) => !name.startsWith('wasi_snapshot_preview1.'));
  assert.deepEqual(own.sort(), ['symcheck.console_mode', 'symcheck.poll_input',
    'symcheck.present', 'symcheck.screen_size', 'symcheck.wait_for_input']);
});

let browser;
let folder;
before(async () => {
  browser = await launchBrowser();
  folder = mkdtempSync(join(tmpdir(), 'symcheck-asyncify-'));
});
after(async () => {
  await closeBrowser(browser);
  rmSync(folder, { recursive: true, force: true });
});

// The self-contained page around a .wasm made from the same link with the given list. (An
// empty list would tell Asyncify that every import may wait.)
let made = 0;
function pageWithList(list) {
  assert.notEqual(list.length, 0);
  const name = `symcheck-${++made}`;
  const wasm = join(folder, `${name}.wasm`);
  const optimised = spawnSync('wasm-opt', [join(webBuild, 'symcheck-linked.wasm'), '--asyncify',
    `--pass-arg=asyncify-imports@${list.join(',')}`, '-Oz', '-o', wasm], { encoding: 'utf8' });
  assert.equal(optimised.status, 0, optimised.stderr);
  const base64 = readFileSync(wasm).toString('base64');
  const html = readFileSync(join(webBuild, 'symcheck.html'), 'utf8')
    .replace(/SYMCHECK_WASM_BASE64 = "[^"]*"/, () => `SYMCHECK_WASM_BASE64 = "${base64}"`);
  const file = join(folder, `${name}.html`);
  writeFileSync(file, html);
  return pathToFileURL(file).href;
}

test('a program whose waiting import is not on the list is stopped by the page', async () => {
  const page = await browser.newPage();
  try {
    const others = listed().filter((name) => name !== 'symcheck.wait_for_input');
    await page.goto(pageWithList([...others, 'symcheck.no_such_import']));
    await page.waitForFunction(() => document.documentElement.dataset.failed === 'true',
      { timeout: 5000 });
    const status = await page.$eval('#status', (element) => element.textContent);
    assert.match(status, /missing from the Asyncify list/);
    // A run that failed ends like any other: Enter on "Run again" tries once more.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'again');
  } finally {
    await page.close();
  }
});

test('the same link with the list waits for keys', async () => {
  const page = await browser.newPage();
  try {
    await page.goto(pageWithList(listed()));
    await waitForPrompt(page);
    await page.keyboard.type('7 x');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.documentElement.dataset.exitCode === '106',
      { timeout: 5000 });
  } finally {
    await page.close();
  }
});
