// Driving the page in chromium: keys, pastes and the break key given as a person gives them,
// the screen read back row by row from #screen's text.
import { spawnSync } from 'node:child_process';
import { hostScreenTool } from './paths.mjs';
import { hostSteps } from './scenarios.mjs';

export const promptText = 'Vvedite matricu 4x4 postrochno:';

export async function waitForPrompt(page) {
  await page.waitForFunction((prompt) =>
    document.getElementById('screen').textContent.includes(prompt), { polling: 'mutation' },
  promptText);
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

// The host build's screen after the same keys, in a terminal of the page's size.
export function hostScreen(keys, rows = 25, columns = 80) {
  const result = spawnSync(hostScreenTool, [String(rows), String(columns)],
    { input: hostSteps(keys), timeout: 20000, encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`host_screen: ${result.stderr || result.error}`);
  const lines = result.stdout.split('\n');
  const exitCode = Number(lines[0].replace('exit ', ''));
  const [cursorRow, cursorColumn] = lines[1].replace('cursor ', '').split(' ').map(Number);
  const screenRows = lines.slice(2, 2 + rows).map((line) => line.replace(/^row /, ''));
  return { rows: screenRows, cursor: { row: cursorRow, column: cursorColumn }, exitCode };
}
