// Where the tests find what they run: the web build in build-web/, the host build, its screen
// tool and the shared cases in build/ (or where SYMCHECK_HOST, HOST_SCREEN, SYMCHECK_CASES and
// WEB_BUILD say).
import { fileURLToPath } from 'node:url';
import { dirname, join, resolve } from 'node:path';
import process from 'node:process';

export const repository = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const webBuild = resolve(process.env.WEB_BUILD || join(repository, 'build-web'));
export const hostProgram = resolve(process.env.SYMCHECK_HOST ||
  join(repository, 'build', 'symcheck'));
export const hostScreenTool = resolve(process.env.HOST_SCREEN ||
  join(repository, 'build', 'tests', 'web', 'host_screen'));
export const casesFile = resolve(process.env.SYMCHECK_CASES ||
  join(repository, 'build', 'tests', 'harness', 'cases.json'));
export const waitingImportsFile = join(repository, 'src', 'platform', 'web', 'waiting_imports.txt');
