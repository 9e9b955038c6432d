// Plain mode under node's WASI against the host build: the same input through a pipe gives the
// same bytes on standard output and the same exit code.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { hostProgram, webBuild } from './paths.mjs';

const runner = join(webBuild, 'symcheck.mjs');

const cases = [
  { name: 'symmetric', input: '1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n' },
  { name: 'malformed_third_entry', input: '1 2 x 4\n' },
  { name: 'sixteen_on_one_line', input: '1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16\n' },
  { name: 'negatives_wrap_and_hex',
    input: '-1 2 -3 4\n40000 65535 65536 65537\n-40000 $1F 0 0\n0 0 0 0 x\n' },
  { name: 'end_of_input_reads_zeros', input: '' },
  { name: 'out_of_range', input: '2147483648\n' },
  { name: 'not_symmetric_by_the_last_test', input: '1 2 3 4 2 5 6 7 3 6 8 9 4 7 9 11' },
  { name: 'crlf_line_ends_and_tabs', input: '1\t2 3 4\r\n2 5 6 7\r\n3 6 8 9\r\n4 7 9 10\r\n' },
  { name: 'ctrl_z_ends_the_input', input: '1 2 3\x1a4 5\n' },
  { name: 'help', input: '', args: ['--help'] },
  { name: 'version', input: '', args: ['--version'] },
];

function run(command, args, input) {
  const result = spawnSync(command, args, { input, timeout: 10000 });
  assert.equal(result.error, undefined, `${command}: ${result.error}`);
  return { output: result.stdout, code: result.status, signal: result.signal };
}

for (const c of cases) {
  test(`plain mode: ${c.name}`, () => {
    const args = c.args || [];
    const host = run(hostProgram, args, c.input);
    const web = run(process.execPath, [runner, ...args], c.input);
    assert.equal(web.signal, null);
    assert.equal(web.output.toString('latin1'), host.output.toString('latin1'));
    assert.equal(web.code, host.code);
  });
}

// Input that comes a row at a time, with pauses between, through a pipe that node's standard
// input may leave non-blocking: the reads wait as the host's do.
test('plain mode: rows that come slowly through a pipe', () => {
  const feeder = "printf '1 2 3 4\\n'; sleep 0.3; printf '2 5 6 7\\n3 6 8 9\\n'; sleep 0.3; " +
    "printf '4 7 9 10\\n'";
  const host = spawnSync('sh', ['-c', `(${feeder}) | "${hostProgram}"`], { timeout: 10000 });
  const web = spawnSync('sh', ['-c', `(${feeder}) | "${process.execPath}" "${runner}"`],
    { timeout: 10000 });
  assert.equal(host.status, 0);
  assert.equal(web.stdout.toString('latin1'), host.stdout.toString('latin1'));
  assert.equal(web.status, host.status);
});

// The reading end of the output pipe is closed before the program writes.
function exitWithClosedOutput(command, args) {
  return new Promise((resolve) => {
    const child = spawn(command, args, { stdio: ['pipe', 'pipe', 'ignore'] });
    child.stdout.destroy();
    child.stdin.end('1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n');
    child.on('exit', (code, signal) => resolve({ code, signal }));
  });
}

test('plain mode: a closed output pipe is a write fault, as on the host', async () => {
  const host = await exitWithClosedOutput(hostProgram, []);
  const web = await exitWithClosedOutput(process.execPath, [runner]);
  assert.deepEqual(host, { code: 160, signal: null });
  assert.deepEqual(web, host);
});

test('plain mode: a full device is a write fault, as on the host', () => {
  const input = '1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n';
  const host = spawnSync('sh', ['-c', `"${hostProgram}" > /dev/full`], { input });
  const web = spawnSync('sh', ['-c', `"${process.execPath}" "${runner}" > /dev/full`], { input });
  assert.equal(host.status, 160);
  assert.equal(web.status, host.status);
});

test('plain mode: standard output as a regular file gets the same bytes', async () => {
  const { mkdtempSync, readFileSync, rmSync } = await import('node:fs');
  const { tmpdir } = await import('node:os');
  const folder = mkdtempSync(join(tmpdir(), 'symcheck-web-'));
  const input = '1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n';
  try {
    spawnSync('sh', ['-c', `"${hostProgram}" > "${folder}/host"`], { input });
    const web = spawnSync('sh', ['-c', `"${process.execPath}" "${runner}" > "${folder}/web"`],
      { input });
    assert.equal(web.status, 0);
    assert.equal(readFileSync(`${folder}/web`, 'latin1'), readFileSync(`${folder}/host`, 'latin1'));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
