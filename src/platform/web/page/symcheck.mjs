// symcheck in plain mode under node's WASI: standard input and output are the process's own,
// and the program's exit code is the process's. The .wasm lies beside this file.
//   printf '1 2 3 4\n2 5 6 7\n3 6 8 9\n4 7 9 10\n' | node symcheck.mjs
import { readFile } from 'node:fs/promises';
import process from 'node:process';

// Node marks its WASI as experimental with a warning on standard error; the program's output
// is its own.
const emitWarning = process.emitWarning;
process.emitWarning = (warning, ...rest) => {
  const type = typeof rest[0] === 'string' ? rest[0] : rest[0]?.type;
  if (type === 'ExperimentalWarning' && String(warning).includes('WASI')) return;
  emitWarning.call(process, warning, ...rest);
};
const { WASI } = await import('node:wasi');

// Plain mode: the page's imports are never called but the first; a call of another one is a
// fault of the build.
const page = {
  console_mode: () => 0,
  screen_size: () => 0,
  wait_for_input: () => {
    throw new Error('symcheck.wasm waited for a key in plain mode');
  },
  poll_input: () => {},
  present: () => {},
};

const wasi = new WASI({
  version: 'preview1',
  args: ['symcheck', ...process.argv.slice(2)],
  env: {},
  returnOnExit: true,
});
const bytes = await readFile(new URL('symcheck.wasm', import.meta.url));
const { instance } = await WebAssembly.instantiate(bytes, {
  wasi_snapshot_preview1: wasi.wasiImport,
  symcheck: page,
});
process.exitCode = wasi.start(instance);
