// The shared tables of plain and console cases that every build's suite runs, as the harness
// writes them out (tests/harness/cases_json.cpp): byte strings with a byte a character.
import { readFileSync } from 'node:fs';
import { casesFile } from './paths.mjs';

const tables = JSON.parse(readFileSync(casesFile, 'latin1'));

function utf8(text) {
  return Buffer.from(text, 'latin1').toString('utf8');
}

// The cases the web build runs; the others name why it does not. A console case's rows are the
// screen's text in UTF-8.
export const plainCases = tables.plain.filter((c) => c.left_out.web === undefined);
export const consoleCases = tables.console.filter((c) => c.left_out.web === undefined)
  .map((c) => ({ ...c, screen: c.screen.map(utf8) }));

export function bytes(text) {
  return Buffer.from(text, 'latin1');
}
