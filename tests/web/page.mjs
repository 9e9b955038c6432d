// Driving the page in chromium: keys, pastes and the break key given as a person gives them,
// the screen read back row by row from #screen's text.
import { execFile } from 'node:child_process';
import { hostScreenTool } from './paths.mjs';
import { pageKey } from './pc_keys.mjs';

// Until the program first waits for a key: its prompt is on the screen.
export async function waitForPrompt(page) {
  await page.waitForFunction(() =>
    performance.getEntriesByName('symcheck-first-wait').length > 0);
}

// Characters typed one by one, CR as Enter.
export function typed(characters) {
  return [...characters].map((character) => (character === '\r'
    ? { kind: 'key', name: 'Enter', modifiers: [] } : { kind: 'text', text: character }));
}

export async function give(page, k) {
  switch (k.kind) {
    case 'text':
      await page.keyboard.type(k.text);
      break;
    case 'key':
      for (const modifier of k.modifiers) await page.keyboard.down(modifier);
      await page.keyboard.press(k.name);
      for (const modifier of [...k.modifiers].reverse()) await page.keyboard.up(modifier);
      break;
    case 'paste':
      await page.evaluate((pasted) => {
        const data = new DataTransfer();
        data.setData('text/plain', pasted);
        document.getElementById('keys').dispatchEvent(new ClipboardEvent('paste',
          { clipboardData: data, bubbles: true, cancelable: true }));
      }, k.text);
      break;
    case 'break':
      if (k.how === 'button') {
        await page.click('#break');
      } else {
        await page.keyboard.down('Control');
        await page.keyboard.press(k.how === 'ctrl-pause' ? 'Pause' : 'KeyC');
        await page.keyboard.up('Control');
      }
      break;
    default:
      throw new Error(`unknown key kind ${k.kind}`);
  }
}

export async function waitForEnd(page) {
  await page.waitForFunction(() => document.documentElement.dataset.exitCode !== undefined ||
    document.documentElement.dataset.failed !== undefined, { timeout: 5000 });
}

// The rows as text, trailing blanks removed, the cursor's row and column, the status line.
export async function pageScreen(page) {
  return page.evaluate(() => {
    const screen = document.getElementById('screen');
    const rows = screen.textContent.split('\n').map((row) => row.replace(/ +$/, ''));
    const cursor = screen.querySelector('.cursor');
    let where = null;
    if (cursor) {
      const row = [...screen.children].indexOf(cursor.parentElement);
      let column = 0;
      for (const run of cursor.parentElement.children) {
        if (run === cursor) break;
        column += run.textContent.length;
      }
      where = { row, column };
    }
    return { rows, cursor: where, status: document.getElementById('status').textContent,
      exitCode: document.documentElement.dataset.exitCode };
  });
}

// The page's keys for a group of a case's keys: those the page is given (a terminal gets the
// same, PC-only keys left out).
export function pageKeysOf(group) {
  return group.map(pageKey).filter((k) => k !== null);
}

// The steps for host_screen: each group's bytes at once, the output settled behind it (longer
// than a lone Esc's timeout), then the break key when the case asks for it.
function hostSteps(c) {
  const lines = [];
  for (const group of c.groups) {
    const terminal = Buffer.from(group.map((k) => k.terminal).join(''), 'latin1');
    if (terminal.length > 0) lines.push(`type ${terminal.toString('hex')}`);
    lines.push('settle 120');
  }
  if (c.break_after_keys) lines.push('settle 100', 'type 03');
  return lines.join('\n') + '\n';
}

// The host build's screen after a case's keys, in a terminal of the case's size. The tool runs
// beside the page: most of its time is the settling between the groups, spent waiting.
export function hostScreen(c) {
  return new Promise((resolve, reject) => {
    const child = execFile(hostScreenTool, [String(c.rows), String(c.columns)],
      { timeout: 20000, encoding: 'utf8' }, (error, stdout, stderr) => {
        if (error) {
          reject(new Error(`host_screen: ${stderr || error.message}`));
          return;
        }
        const lines = stdout.split('\n');
        const exitCode = Number(lines[0].replace('exit ', ''));
        const [cursorRow, cursorColumn] = lines[1].replace('cursor ', '').split(' ').map(Number);
        const rows = lines.slice(2, 2 + c.rows).map((line) => line.replace(/^row /, ''));
        resolve({ rows, cursor: { row: cursorRow, column: cursorColumn }, exitCode });
      });
    child.stdin.end(hostSteps(c));
  });
}
