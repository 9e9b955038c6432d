// Headless chromium for the page's tests: found on PATH or named by CHROMIUM, started with a
// fresh profile and without the background connections that a closed network refuses.
import { mkdtempSync, rmSync, accessSync, constants } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import process from 'node:process';
import puppeteer from 'puppeteer-core';

function onPath(names) {
  for (const directory of (process.env.PATH || '').split(delimiter)) {
    for (const name of names) {
      const candidate = join(directory, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not here
      }
    }
  }
  return null;
}

export function chromiumPath() {
  const path = process.env.CHROMIUM || onPath(['chromium', 'chromium-browser', 'google-chrome']);
  if (!path) throw new Error('no chromium on PATH; set CHROMIUM to its path');
  return path;
}

export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'symcheck-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), args,
    headless: true, defaultViewport: { width: 1024, height: 768 } });
  browser.profile = profile;
  return browser;
}

// Closes the browser, then removes its profile, which it may still be writing as it ends.
export async function closeBrowser(browser) {
  if (!browser) return;
  await browser.close();
  rmSync(browser.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 50 });
}
