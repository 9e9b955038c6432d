// Plain mode under node's WASI on the shared plain cases: the same bytes on standard output and
// the same exit code as the case gives, and as the host build gives on the same input.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { closeSync, mkdtempSync, openSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { bytes, plainCases } from './cases.mjs';
import { hostProgram, webBuild } from './paths.mjs';

const runner = join(webBuild, 'symcheck.mjs');

// Starts the program with its standard output on a pipe whose reading end is closed before it
// starts, so that its first write meets a pipe without a reader; SIGPIPE at its default action,
// as a shell hands it down (python ignores it for itself).
const withClosedReader = 'import os, signal, sys\n' +
  'signal.signal(signal.SIGPIPE, signal.SIG_DFL)\n' +
  'reader, writer = os.pipe()\n' +
  'os.close(reader)\n' +
  'os.dup2(writer, 1)\n' +
  'os.execv(sys.argv[1], sys.argv[1:])\n';

// Runs the program with the case's standard handles, the input and output on pipes or (for
// the ordinary cases) in files; resolves to its output, code and signal.
function run(argv, c, files = false) {
  const folder = files ? mkdtempSync(join(tmpdir(), 'symcheck-plain-')) : null;
  if (files) writeFileSync(join(folder, 'in'), bytes(c.input));
  return new Promise((resolve, reject) => {
    const output = files ? openSync(join(folder, 'out'), 'w')
      : c.handles === 'full_output_device' ? openSync('/dev/full', 'w') : 'pipe';
    const input = files ? openSync(join(folder, 'in'), 'r')
      : c.handles === 'directory_input' ? openSync('/', 'r')
        : c.handles === 'closed_input' ? 'ignore' : 'pipe';
    const command = [...argv, ...c.arguments];
    if (c.handles === 'closed_output_pipe') command.unshift('python3', '-c', withClosedReader);
    const child = spawn(command[0], command.slice(1), { stdio: [input, output, 'ignore'] });
    for (const fd of [input, output]) if (typeof fd === 'number') closeSync(fd);
    const chunks = [];
    if (child.stdout) child.stdout.on('data', (chunk) => chunks.push(chunk));
    if (child.stdin) {
      child.stdin.on('error', () => {});  // a program that ends before it reads it all
      if (c.handles === 'endless_input') {
        const line = Buffer.from('1\n'.repeat(4096));
        const feed = () => {
          while (child.stdin.writable && child.stdin.write(line)) { /* until the pipe is full */ }
        };
        child.stdin.on('drain', feed);
        feed();
      } else {
        child.stdin.end(bytes(c.input));
      }
    }
    const timer = setTimeout(() => child.kill('SIGKILL'), 10000);
    child.on('error', reject);
    child.on('close', (code, signal) => {
      clearTimeout(timer);
      let written = Buffer.concat(chunks);
      if (files) {
        written = readFileSync(join(folder, 'out'));
        rmSync(folder, { recursive: true, force: true });
      }
      resolve({ output: written.toString('latin1'), code, signal });
    });
  });
}

for (const c of plainCases) {
  for (const files of c.handles === 'ordinary' ? [false, true] : [false]) {
    test(`plain mode${files ? ' in files' : ''}: ${c.name}`, async () => {
      const web = await run([process.execPath, runner], c, files);
      const host = await run([hostProgram], c, files);
      assert.equal(web.signal, null);
      assert.equal(web.output, c.output);
      assert.equal(web.code, c.exit_code);
      // The host build gives its own line ends and man page in the answers to --help and
      // --version, and the same bytes as the web build everywhere else.
      assert.equal(host.output, c.host_output);
      assert.deepEqual([web.code, web.signal], [host.code, host.signal]);
    });
  }
}

// Input that comes a row at a time, with pauses between, through a pipe that node's standard
// input may leave non-blocking: the reads wait as the host's do.
test('plain mode: rows that come slowly through a pipe', async () => {
  const { spawnSync } = await import('node:child_process');
  const feeder = "printf '1 2 3 4\\n'; sleep 0.3; printf '2 5 6 7\\n3 6 8 9\\n'; sleep 0.3; " +
    "printf '4 7 9 10\\n'";
  const host = spawnSync('sh', ['-c', `(${feeder}) | "${hostProgram}"`], { timeout: 10000 });
  const web = spawnSync('sh', ['-c', `(${feeder}) | "${process.execPath}" "${runner}"`],
    { timeout: 10000 });
  assert.equal(host.status, 0);
  assert.equal(web.stdout.toString('latin1'), host.stdout.toString('latin1'));
  assert.equal(web.status, host.status);
});
