// The page's side of symcheck.wasm: it runs the program as a WASI command in console mode,
// draws its screen into #screen as text (and as plain lines for a screen reader, which hears
// each finished line once and the line being typed from the focused field), hands it the keys
// typed, the text pasted and the break key, lets it wait for input without holding up the page
// (Asyncify), and says how the run ended. A classic script, so that the self-contained page
// runs from file:// as well; that page sets SYMCHECK_WASM_BASE64 before it, the served page
// fetches symcheck.wasm beside it.
(function (global) {
  'use strict';

  // The imports this host implements as waiting: each must be on the Asyncify list the .wasm
  // was built with (waiting_imports.txt), which the tests check.
  const WAITING_IMPORTS = ['symcheck.wait_for_input'];

  const EXIT_MEANINGS = {
    0: 'normal end',
    1: 'its text could not be written',
    5: 'access denied on a standard handle',
    6: 'a standard handle is not open',
    31: 'a failure of the host',
    101: 'the disk is full',
    106: 'a malformed number',
    160: 'the output cannot be written',
    161: 'the input cannot be read',
    200: 'a divide fault',
    202: 'the stack overflowed',
    255: 'the break key',
  };

  const NOT_RESUMABLE = 'the program did not stop at its wait for input: ' +
    'an import that waits is missing from the Asyncify list';
  const FIRST_WAIT_MARK = 'symcheck-first-wait';
  // How long the program runs on input that is waiting (a long paste) before it lets the page go
  // on with other tasks: well under the 50 ms that a task may take before the page feels stuck.
  const SLICE_MS = 8;
  const PASTE_PIECE = 16384;  // characters of a paste encoded at once
  const HIGH_SURROGATE = 0xd800;
  const LOW_SURROGATE = 0xdc00;
  const ASYNCIFY_NORMAL = 0;
  const ASYNCIFY_UNWINDING = 1;
  const ASYNCIFY_REWINDING = 2;

  const WASI_SUCCESS = 0;
  const WASI_EBADF = 8;
  const WASI_ENOSYS = 52;
  const WASI_FILETYPE_CHARACTER_DEVICE = 2;
  const FDSTAT_BYTES = 24;

  // The frame that video.cpp fills: seven 32-bit words (columns, rows, the cursor's column and
  // row, the beeps so far, where the glyphs and where the attributes lie), then a UTF-16 glyph
  // and an attribute byte per cell.
  const FRAME_WORDS = 7;

  const PC_COLUMNS = 80;
  const PC_ROWS = 25;
  // What the display holds in each direction, written in when the page is assembled: the PC
  // model's display_max_extent.
  const MAX_EXTENT = @DISPLAY_MAX_EXTENT@;

  // How long the lines announced stay in the log: a reader takes them as they are added.
  const SPOKEN_MS = 2000;

  const CR = 13;
  const LF = 10;
  const SPACE = 32;

  // The screen's smallest font, in CSS pixels, and how far apart (in CSS pixels) the window's
  // width may be before and after a zoom, which rounds it.
  const LEAST_FONT_SIZE = 4;
  const ZOOM_SLACK = 2;

  const MOD_SHIFT = 1;
  const MOD_CTRL = 2;
  const MOD_ALT = 4;
  const MOD_META = 8;

  // The browser's own shortcuts, which stay the browser's while the program types a line and in
  // its final wait alike: a keydown named here is neither handed to the program nor cancelled.
  // A name is the modifiers held, then the key (shortcutName).
  const BROWSER_SHORTCUTS = new Set([
    'F5', 'Ctrl R', 'Ctrl Shift R', 'Ctrl F5',                    // reload
    'F6', 'Ctrl L', 'Alt D',                                      // the address bar
    'Alt ArrowLeft', 'Alt ArrowRight',                            // history
    'Ctrl P',                                                     // print
    'Ctrl +', 'Ctrl Shift +', 'Ctrl =', 'Ctrl -', 'Ctrl 0',       // zoom
    'F11',                                                        // full screen
    'F12', 'Ctrl Shift I', 'Ctrl Shift J', 'Ctrl Shift C',        // developer tools
    'Ctrl U',                                                     // view source
    'Ctrl Tab', 'Ctrl Shift Tab', 'Ctrl PageUp', 'Ctrl PageDown', // tabs
    'Tab', 'Shift Tab',                                           // the focus
  ]);

  class ProgramExit {
    constructor(code) {
      this.code = code;
    }
  }

  // The PC's 80 x 25, or the size the page's address asks for (?rows=50&columns=80), within
  // what the display holds: 2 to 255 rows (the font service reports one row as none at all),
  // 1 to 255 columns, each packed into a byte for the program. A size is decimal digits alone:
  // past a limit it is that limit, 0 is the default as it is on the host, and anything else (a
  // sign, an exponent, a letter after the digits) is no size, the default too.
  const SIZE_DIGITS = /^[0-9]+$/;

  function extentOf(text, least, fallback) {
    if (text === null || !SIZE_DIGITS.test(text)) return fallback;
    const value = Number(text);
    return value === 0 ? fallback : Math.min(Math.max(value, least), MAX_EXTENT);
  }

  function screenSize(search) {
    const asked = new URLSearchParams(search);
    return { columns: extentOf(asked.get('columns'), 1, PC_COLUMNS),
      rows: extentOf(asked.get('rows'), 2, PC_ROWS) };
  }

  function exitText(code) {
    const meaning = EXIT_MEANINGS[code];
    return 'exit code ' + code + (meaning ? ': ' + meaning : '');
  }

  function base64Bytes(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let k = 0; k < binary.length; ++k) bytes[k] = binary.charCodeAt(k);
    return bytes;
  }

  // Why the program could not be loaded, in words, with what to do about it.
  class LoadFailure extends Error {}

  const LOAD_FAILURES = {
    noWebAssembly: 'This browser cannot run WebAssembly, which symcheck is written in. ' +
      'Open the page in a current browser.',
    fromDisk: 'index.html cannot read symcheck.wasm from disk: a browser lets a page opened ' +
      'from a file read no other file. Open symcheck.html, the whole program in one file, ' +
      'or put this folder on a web server.',
    unreachable: 'symcheck.wasm could not be fetched: the connection to the server failed. ' +
      'Check the connection and reload the page.',
    refused: 'The browser refused to run symcheck.wasm: the page\'s Content-Security-Policy ' +
      'must allow WebAssembly, with \'wasm-unsafe-eval\' in its script-src.',
    damaged: 'symcheck.wasm is damaged or is not a WebAssembly program. ' +
      'Put the symcheck.wasm that came with this page beside it.',
  };

  function notServed(response) {
    return 'symcheck.wasm could not be loaded: the server answered ' +
      (response.status + ' ' + response.statusText).trim() + '. Put symcheck.wasm beside ' +
      'index.html on the server, or open symcheck.html, the whole program in one file.';
  }

  function compileModule(bytes) {
    return WebAssembly.compile(bytes).catch((error) => {
      const refused = /Content.Security.Policy|wasm-eval|unsafe-eval/i.test(String(error));
      throw new LoadFailure(refused ? LOAD_FAILURES.refused : LOAD_FAILURES.damaged);
    });
  }

  function loadModule() {
    if (typeof WebAssembly !== 'object') {
      return Promise.reject(new LoadFailure(LOAD_FAILURES.noWebAssembly));
    }
    if (typeof global.SYMCHECK_WASM_BASE64 === 'string') {
      return compileModule(base64Bytes(global.SYMCHECK_WASM_BASE64));
    }
    const fromDisk = global.location && global.location.protocol === 'file:';
    return fetch('symcheck.wasm')
      .then((response) => {
        if (!response.ok) throw new LoadFailure(notServed(response));
        return response.arrayBuffer();
      }, () => {
        throw new LoadFailure(fromDisk ? LOAD_FAILURES.fromDisk : LOAD_FAILURES.unreachable);
      })
      .then(compileModule);
  }

  // One code point, not a key name such as "Enter".
  function typedCharacter(key) {
    if (key.length === 0 || key.length > 2) return 0;
    const code = key.codePointAt(0);
    return String.fromCodePoint(code) === key ? code : 0;
  }

  // The key of a shortcut as the browser reads it: a letter, digit or sign of ASCII by the
  // character typed (Ctrl-R is the key that types r in any Latin layout), another character by the
  // physical key (KeyR in a Cyrillic layout), a key that types none by its name.
  function shortcutKey(event) {
    const key = event.key || '';
    if (/^[\x21-\x7e]$/.test(key)) return key.toUpperCase();
    if (typedCharacter(key) === 0) return key;
    const physical = /^(?:Key|Digit)(.)$/.exec(event.code || '');
    return physical ? physical[1] : key;
  }

  function shortcutName(event) {
    const held = [[event.ctrlKey, 'Ctrl'], [event.altKey, 'Alt'], [event.shiftKey, 'Shift'],
      [event.metaKey, 'Meta']].filter(([down]) => down).map(([, name]) => name);
    return held.concat(shortcutKey(event)).join(' ');
  }

  function modifiersOf(event) {
    return (event.shiftKey ? MOD_SHIFT : 0) | (event.ctrlKey ? MOD_CTRL : 0) |
      (event.altKey ? MOD_ALT : 0) | (event.metaKey ? MOD_META : 0);
  }

  // The next piece of a paste's text in UTF-8 once the bytes so far are handed over: a piece at a
  // time, so that a long paste's start costs no long task. A piece ends after a whole character.
  function encodeMore(paste, encoder) {
    if (paste.next < paste.bytes.length || paste.encoded === paste.text.length) return;
    let end = Math.min(paste.encoded + PASTE_PIECE, paste.text.length);
    const last = paste.text.charCodeAt(end - 1);
    if (last >= HIGH_SURROGATE && last < LOW_SURROGATE && end < paste.text.length) ++end;
    paste.bytes = encoder.encode(paste.text.slice(paste.encoded, end));
    paste.encoded = end;
    paste.next = 0;
  }

  // --- The screen ---

  // The drawn screen in #screen, which a screen reader is kept from (it would read every cell of
  // every row), and the same rows in #lines as a reader reads them: each row's text without its
  // trailing blanks, one a line, up to the last row that holds anything. #lines lies unseen over
  // #screen, line on row, so that the reader's pointer finds each row where it is seen.
  function Screen(element, lines) {
    this.element = element;
    this.lines = lines;
    this.rows = [];
    this.signatures = [];
    this.texts = [];  // each row's glyphs, as drawn
    this.lineTexts = [];  // each row's glyphs without the trailing blanks
    this.lineNodes = [];
    this.cursor = { row: 0, column: 0 };
  }

  Screen.prototype.classOf = function (attribute) {
    let name = 'f' + (attribute & 0x0f) + ' b' + ((attribute >> 4) & 0x07);
    if (attribute & 0x80) name += ' blink';
    return name;
  };

  // Rows as spans of cells of one attribute, the cursor's cell a span of its own; a line end
  // between rows, so that the element's text is the screen's rows, one a line.
  Screen.prototype.resize = function (rows) {
    while (this.element.firstChild) this.element.removeChild(this.element.firstChild);
    while (this.lines.firstChild) this.lines.removeChild(this.lines.firstChild);
    this.rows = [];
    this.signatures = [];
    this.texts = [];
    this.lineTexts = [];
    this.lineNodes = [];
    for (let row = 0; row < rows; ++row) {
      if (row > 0) this.element.appendChild(document.createTextNode('\n'));
      const span = document.createElement('span');
      this.element.appendChild(span);
      this.rows.push(span);
      this.signatures.push('');
      this.texts.push('');
      this.lineTexts.push('');
      this.lineNodes.push(this.lines.appendChild(document.createTextNode('')));
    }
  };

  Screen.prototype.drawRow = function (span, glyphs, attributes, start, columns, cursorColumn) {
    while (span.firstChild) span.removeChild(span.firstChild);
    let column = 0;
    while (column < columns) {
      const attribute = attributes[start + column];
      let end = column + 1;
      if (column !== cursorColumn) {
        while (end < columns && end !== cursorColumn && attributes[start + end] === attribute) {
          ++end;
        }
      }
      const run = document.createElement('span');
      run.className = this.classOf(attribute) + (column === cursorColumn ? ' cursor' : '');
      run.appendChild(document.createTextNode(
        String.fromCharCode.apply(null, glyphs.subarray(start + column, start + end))));
      span.appendChild(run);
      column = end;
    }
  };

  Screen.prototype.draw = function (memory, frame) {
    const words = new Uint32Array(memory.buffer, frame, FRAME_WORDS);
    const columns = words[0];
    const rows = words[1];
    const cursorColumn = Math.min(words[2], columns - 1);
    const cursorRow = Math.min(words[3], rows - 1);
    const glyphs = new Uint16Array(memory.buffer, frame + words[5], columns * rows);
    const attributes = new Uint8Array(memory.buffer, frame + words[6], columns * rows);
    if (rows !== this.rows.length || columns !== this.columns) {
      this.columns = columns;
      this.resize(rows);
    }
    for (let row = 0; row < rows; ++row) {
      const start = row * columns;
      const cursor = row === cursorRow ? cursorColumn : -1;
      const text = String.fromCharCode.apply(null, glyphs.subarray(start, start + columns));
      const signature = text +
        String.fromCharCode.apply(null, attributes.subarray(start, start + columns)) + cursor;
      if (signature === this.signatures[row]) continue;
      this.signatures[row] = signature;
      this.texts[row] = text;
      this.lineTexts[row] = trimmed(text);
      this.drawRow(this.rows[row], glyphs, attributes, start, columns, cursor);
    }
    this.cursor = { row: cursorRow, column: cursorColumn };
    this.drawLines();
    return words[4];
  };

  Screen.prototype.drawLines = function () {
    const lines = this.lineTexts;
    let last = lines.length - 1;
    while (last >= 0 && lines[last] === '') --last;
    for (let row = 0; row < lines.length; ++row) {
      const data = row > last ? '' : lines[row] + (row < last ? '\n' : '');
      if (this.lineNodes[row].data !== data) this.lineNodes[row].data = data;
    }
  };

  // A row without its trailing blanks.
  function trimmed(text) {
    let end = text.length;
    while (end > 0 && text.charCodeAt(end - 1) === SPACE) --end;
    return text.slice(0, end);
  }

  // --- What a screen reader hears ---

  // Each line the program writes is announced once, in #said (a log: a reader speaks what is
  // added to it), when the program waits after a line end or ends: the rows that changed, where
  // the cursor's row counts only up to the cursor while the program waits (a prompt on the line
  // where typing goes). So a row being typed is announced when Enter ends it, and typing itself
  // is heard from the focused field, which holds the line being edited with its caret at the
  // cursor, as a reader echoes typing in any text field. What has been heard of each row
  // follows the screen as it scrolls.
  function Narrator(log, field) {
    this.log = log;
    this.field = field;
    this.echoed = '';  // the field's value as the page last set it
    this.caret = 0;  // and its caret
    this.reset(0);
  }

  Narrator.prototype.reset = function (rows) {
    this.heard = new Array(rows).fill('');  // what has been announced of each row
    this.previous = new Array(rows).fill('');  // each row's line at the last wait
    this.previousCursorRow = 0;
    // Whether a line end was handed over since the last wait: set at the start, so that the
    // program's first lines are announced.
    this.lineEnded = true;
    this.clear();
    this.echo('', 0);
  };

  // How many rows the screen scrolled since the last wait: the least that brings the rows above
  // the cursor's row of then (which only scrolling changes) to where they stand now; none when
  // no count does.
  Narrator.prototype.scrolled = function (lines) {
    const finished = this.previousCursorRow;
    for (let shift = 0; shift < finished; ++shift) {
      let kept = true;
      for (let row = 0; row + shift < finished && kept; ++row) {
        kept = lines[row] === this.previous[row + shift];
      }
      if (kept) return shift;
    }
    return 0;
  };

  Narrator.prototype.update = function (screen, waiting) {
    const lines = screen.lineTexts;
    if (lines.length !== this.heard.length) this.reset(lines.length);
    const shift = this.scrolled(lines);
    if (shift > 0) this.heard = this.heard.slice(shift).concat(new Array(shift).fill(''));
    if (this.lineEnded || !waiting) this.say(this.finishedLines(screen, shift, waiting));
    this.lineEnded = false;
    this.previous = lines.slice();
    this.previousCursorRow = screen.cursor.row;
    const row = screen.texts[screen.cursor.row] || '';
    const column = screen.cursor.column;
    if (waiting) this.echo(row.slice(0, Math.max(trimmed(row).length, column)), column);
    else this.echo('', 0);
  };

  // The lines not yet announced, top to bottom; first the line that was being typed, should it
  // have scrolled away since the last wait.
  Narrator.prototype.finishedLines = function (screen, shift, waiting) {
    const lines = screen.lineTexts;
    const said = [];
    const typed = this.previous[this.previousCursorRow];
    const typedNow = this.previousCursorRow - shift;
    if (typed !== '' && (typedNow < 0 || !lines[typedNow].startsWith(typed))) said.push(typed);
    for (let row = 0; row < lines.length; ++row) {
      const line = waiting && row === screen.cursor.row
        ? trimmed(screen.texts[row].slice(0, screen.cursor.column)) : lines[row];
      if (line === this.heard[row]) continue;
      if (line !== '') said.push(line);
      this.heard[row] = line;
    }
    return said;
  };

  // The lines of one wait, in place of those of the last: a log speaks what is added to it. They
  // are taken away once spoken, so that reading the page afterwards meets them only on the
  // screen.
  Narrator.prototype.say = function (lines) {
    if (lines.length === 0) return;
    this.clear();
    for (const line of lines) {
      const element = this.log.ownerDocument.createElement('div');
      element.textContent = line;
      this.log.appendChild(element);
    }
    this.clearing = global.setTimeout(() => this.clear(), SPOKEN_MS);
  };

  Narrator.prototype.clear = function () {
    global.clearTimeout(this.clearing);
    while (this.log.firstChild) this.log.removeChild(this.log.firstChild);
  };

  Narrator.prototype.echo = function (value, caret) {
    this.echoed = value;
    this.caret = caret;
    if (this.field.value !== value) this.field.value = value;
    if (this.field.selectionStart !== caret || this.field.selectionEnd !== caret) {
      this.field.setSelectionRange(caret, caret);
    }
  };

  // The field as the page last set it, after an edit the program has not yet been given.
  Narrator.prototype.restore = function () {
    this.echo(this.echoed, this.caret);
  };

  // What an edit of the field did to the line the page had put in it: how many characters it
  // took away, and what it put in their place.
  function editOf(before, after) {
    let start = 0;
    while (start < before.length && start < after.length && before[start] === after[start]) {
      ++start;
    }
    let end = 0;
    while (end < before.length - start && end < after.length - start &&
      before[before.length - 1 - end] === after[after.length - 1 - end]) {
      ++end;
    }
    return { removed: before.length - start - end,
      inserted: after.slice(start, after.length - end) };
  }

  // --- One run of the program ---

  function Run(module, page) {
    this.page = page;
    this.pending = [];  // key words and pasted bytes not yet handed to the program
    this.suspended = false;
    this.ended = false;
    this.breakArrived = false;
    this.moreWaiting = false;  // suspended with input still pending, for the next slice
    this.sliceStart = 0;
    this.frame = 0;
    this.beeps = 0;
    this.encoder = new TextEncoder();
    this.module = module;
  }

  Run.prototype.instantiate = function () {
    const run = this;
    return WebAssembly.instantiate(this.module, this.imports(this.module)).then((instance) => {
      run.exports = instance.exports;
      run.memory = instance.exports.memory;
    });
  };

  Run.prototype.imports = function (module) {
    const run = this;
    const wasi = {
      args_sizes_get(count, size) {
        run.view().setUint32(count, 1, true);
        run.view().setUint32(size, 'symcheck'.length + 1, true);
        return WASI_SUCCESS;
      },
      args_get(argv, buffer) {
        const name = run.encoder.encode('symcheck\0');
        new Uint8Array(run.memory.buffer, buffer, name.length).set(name);
        run.view().setUint32(argv, buffer, true);
        return WASI_SUCCESS;
      },
      // In console mode nothing reaches the standard handles but what a failure would write.
      fd_write(fd, iovs, count, written) {
        let total = 0;
        for (let k = 0; k < count; ++k) total += run.view().getUint32(iovs + 8 * k + 4, true);
        run.view().setUint32(written, total, true);
        return fd === 1 || fd === 2 ? WASI_SUCCESS : WASI_EBADF;
      },
      fd_read(fd, iovs, count, read) {
        run.view().setUint32(read, 0, true);
        return fd === 0 ? WASI_SUCCESS : WASI_EBADF;
      },
      fd_close(fd) {
        return fd <= 2 ? WASI_SUCCESS : WASI_EBADF;
      },
      fd_fdstat_get(fd, status) {
        if (fd > 2) return WASI_EBADF;
        new Uint8Array(run.memory.buffer, status, FDSTAT_BYTES).fill(0);
        run.view().setUint8(status, WASI_FILETYPE_CHARACTER_DEVICE);
        return WASI_SUCCESS;
      },
      proc_exit(code) {
        throw new ProgramExit(code);
      },
    };
    const page = {
      console_mode() {
        return 1;
      },
      screen_size() {
        return run.page.size.columns | run.page.size.rows << 8;
      },
      present(frame) {
        run.frame = frame;
      },
      poll_input() {
        run.handOver();
      },
      wait_for_input() {
        run.waitForInput();
      },
    };
    const objects = { wasi_snapshot_preview1: {}, symcheck: {} };
    for (const entry of WebAssembly.Module.imports(module)) {
      if (entry.module === 'wasi_snapshot_preview1') {
        objects.wasi_snapshot_preview1[entry.name] = wasi[entry.name] || (() => WASI_ENOSYS);
      } else if (entry.module === 'symcheck' && page[entry.name]) {
        objects.symcheck[entry.name] = page[entry.name];
      } else {
        throw new Error('symcheck.wasm imports ' + entry.module + '.' + entry.name +
          ', which this page does not provide');
      }
    }
    return objects;
  };

  Run.prototype.view = function () {
    return new DataView(this.memory.buffer);
  };

  // As much of what is pending as the keyboard buffer has room for; a byte of a paste gives at
  // most one key, so no key of it is lost.
  Run.prototype.handOver = function () {
    const exports = this.exports;
    const size = exports.web_input_size();
    while (this.pending.length > 0) {
      const room = exports.web_key_room();
      if (room === 0) return;
      const item = this.pending[0];
      if (item.word !== undefined) {
        exports.web_post_key(item.word);
        if ((item.word & 0xff) === CR) this.page.narrator.lineEnded = true;
        this.pending.shift();
        continue;
      }
      encodeMore(item, this.encoder);
      const count = Math.min(room, size, item.bytes.length - item.next);
      const slice = item.bytes.subarray(item.next, item.next + count);
      new Uint8Array(this.memory.buffer, exports.web_input(), count).set(slice);
      if (slice.includes(CR) || slice.includes(LF)) this.page.narrator.lineEnded = true;
      if (exports.web_paste(count)) this.breakArrived = true;
      item.next += count;
      if (item.next === item.bytes.length && item.encoded === item.text.length) {
        exports.web_paste_end();
        this.pending.shift();
      }
    }
  };

  Run.prototype.waitForInput = function () {
    const exports = this.exports;
    const state = exports.asyncify_get_state();
    if (state === ASYNCIFY_REWINDING) {
      exports.asyncify_stop_rewind();
      exports.web_suspending(0);
      this.handOver();
      return;
    }
    if (state !== ASYNCIFY_NORMAL) throw new Error(NOT_RESUMABLE);
    this.handOver();
    const waiting = exports.web_keys_waiting() > 0 || this.breakArrived;
    if (waiting && performance.now() - this.sliceStart < SLICE_MS) {
      this.breakArrived = false;
      return;
    }
    // Nothing to read, or the slice is spent: the program waits here until the page resumes it,
    // at the next key or, with input waiting, in a task of its own.
    this.moreWaiting = waiting;
    this.area = exports.web_wait_area();
    exports.web_suspending(1);
    exports.asyncify_start_unwind(this.area);
  };

  // Runs the program until it waits for input or ends.
  Run.prototype.enter = function () {
    this.sliceStart = performance.now();
    try {
      this.exports._start();
    } catch (error) {
      if (error instanceof ProgramExit) {
        this.finish(error.code);
        return;
      }
      const suspending = this.exports.asyncify_get_state() !== ASYNCIFY_NORMAL;
      this.fail(suspending ? new Error(NOT_RESUMABLE) : error);
      return;
    }
    if (this.exports.asyncify_get_state() === ASYNCIFY_UNWINDING) {
      this.exports.asyncify_stop_unwind();
      if (this.exports.web_wait_not_resumable()) {
        this.fail(new Error(NOT_RESUMABLE));
        return;
      }
      this.suspended = true;
      this.present();
      if (this.moreWaiting) this.page.nextSlice();
      // The time from navigation to the first wait (the prompt) can be read as this mark.
      if (global.performance && !performance.getEntriesByName(FIRST_WAIT_MARK).length) {
        performance.mark(FIRST_WAIT_MARK);
      }
      return;
    }
    this.finish(0);
  };

  Run.prototype.resume = function () {
    if (!this.suspended || this.ended) return;
    this.suspended = false;
    this.moreWaiting = false;
    this.breakArrived = false;
    this.exports.asyncify_start_rewind(this.area);
    this.enter();
  };

  Run.prototype.present = function () {
    if (this.frame === 0) return;
    const beeps = this.page.screen.draw(this.memory, this.frame);
    this.page.narrator.update(this.page.screen, !this.ended);
    this.page.followCursor();
    if (beeps !== this.beeps) {
      this.beeps = beeps;
      this.page.beep();
    }
  };

  Run.prototype.finish = function (code) {
    this.ended = true;
    this.present();
    this.page.ended(code);
  };

  Run.prototype.fail = function (error) {
    this.ended = true;
    this.present();
    this.page.failed(error);
  };

  // The key word of a keydown, or -1: its code and key go to the program's input area.
  Run.prototype.key = function (event) {
    const exports = this.exports;
    const code = this.encoder.encode(event.code || '');
    const key = this.encoder.encode(event.key || '');
    if (code.length + key.length > exports.web_input_size()) return -1;
    const input = new Uint8Array(this.memory.buffer, exports.web_input(), code.length + key.length);
    input.set(code);
    input.set(key, code.length);
    return exports.web_key_word(code.length, key.length, typedCharacter(event.key || ''),
      modifiersOf(event));
  };

  // The next slice of the input that waits, unless a key resumed the program before it.
  Run.prototype.continueSlice = function () {
    if (this.moreWaiting) this.resume();
  };

  Run.prototype.type = function (word) {
    this.pending.push({ word: word });
    this.resume();
  };

  Run.prototype.paste = function (text) {
    if (text === '') return;
    this.pending.push({ text: text, encoded: 0, bytes: new Uint8Array(0), next: 0 });
    this.resume();
  };

  Run.prototype.breakKey = function () {
    if (this.ended) return;
    this.exports.web_break();
    this.breakArrived = true;
    this.resume();
  };

  // --- The page ---

  function Page(document) {
    this.document = document;
    this.screenElement = document.getElementById('screen');
    this.screen = new Screen(this.screenElement, document.getElementById('lines'));
    this.keys = document.getElementById('keys');
    this.narrator = new Narrator(document.getElementById('said'), this.keys);
    this.status = document.getElementById('status');
    this.again = document.getElementById('again');
    this.breakButton = document.getElementById('break');
    this.run = null;
    this.module = null;
    this.audio = null;
    this.zoom = 1;
    // The program's next slice of a long paste runs as a task of its own, after what else the
    // page has to do (keys, clicks, drawing): a message, which no timer's least delay holds back.
    this.slices = new MessageChannel();
    this.slices.port1.onmessage = () => {
      if (this.run) this.run.continueSlice();
    };
    this.listen();
    // The screen, blank, at its size from the start, so that nothing moves once the program
    // draws on it.
    // The script runs: the page's own word that it did not gives way.
    this.status.textContent = 'Loading symcheck\u2026';
    this.size = screenSize(global.location ? global.location.search : '');
    this.screen.columns = this.size.columns;
    this.screen.resize(this.size.rows);
    this.fit();
  }

  Page.prototype.start = function () {
    const page = this;
    return loadModule().then((module) => {
      page.module = module;
      return page.begin();
    }, (error) => page.failed(error));
  };

  Page.prototype.begin = function () {
    this.again.hidden = true;
    this.breakButton.disabled = false;
    this.status.textContent = '';
    this.screenElement.classList.remove('ended');
    this.narrator.reset(this.screen.rows.length);
    const run = new Run(this.module, this);
    this.run = run;
    this.keys.disabled = false;
    this.keys.focus({ preventScroll: true });
    return run.instantiate().then(() => {
      run.enter();
      this.fit();
    }, (error) => this.failed(error));
  };

  // Once a run has ended, the input line takes no keys: it is off, so that neither Tab nor a
  // reader stops at it, until "Run again".
  Page.prototype.ended = function (code) {
    this.screenElement.classList.add('ended');
    this.status.textContent = exitText(code);
    this.breakButton.disabled = true;
    this.keys.disabled = true;
    this.again.hidden = false;
    this.again.focus({ preventScroll: true });
    this.showOutcome();
    this.document.documentElement.dataset.exitCode = String(code);
  };

  Page.prototype.failed = function (error) {
    this.screenElement.classList.add('ended');
    this.status.textContent = error instanceof LoadFailure ? error.message
      : 'failed: ' + (error && error.message ? error.message : error);
    this.breakButton.disabled = true;
    this.keys.disabled = true;
    this.again.hidden = this.module === null;
    if (!this.again.hidden) this.again.focus({ preventScroll: true });
    this.showOutcome();
    this.document.documentElement.dataset.failed = 'true';
  };

  // The cursor kept in the window during a run, as a terminal keeps it: zoomed in, or on a screen
  // larger than the window, the page scrolls to put the cursor's row at the window's foot, with
  // what the program wrote before it above, after what the program draws and after a zoom. Once
  // a frame, when the page is laid out anyway.
  Page.prototype.followCursor = function () {
    if (this.following) return;
    this.following = true;
    global.requestAnimationFrame(() => {
      this.following = false;
      const cursor = this.screenElement.querySelector('.cursor');
      if (!this.running() || !cursor) return;
      const box = cursor.getBoundingClientRect();
      const root = this.document.documentElement;
      if (box.top < 0 || box.left < 0 || box.bottom > root.clientHeight ||
          box.right > root.clientWidth) {
        cursor.scrollIntoView({ block: 'end', inline: 'nearest' });
      }
    });
  };

  // Once a run has ended, the words of how and "Run again", which has the focus, in the window.
  Page.prototype.showOutcome = function () {
    this.document.getElementById('outcome').scrollIntoView({ block: 'nearest', inline: 'nearest' });
  };

  Page.prototype.nextSlice = function () {
    this.slices.port2.postMessage(null);
  };

  Page.prototype.beep = function () {
    const Context = global.AudioContext || global.webkitAudioContext;
    if (!Context) return;
    try {
      this.audio = this.audio || new Context();
      const tone = this.audio.createOscillator();
      const gain = this.audio.createGain();
      tone.frequency.value = 800;
      gain.gain.value = 0.1;
      tone.connect(gain).connect(this.audio.destination);
      tone.start();
      tone.stop(this.audio.currentTime + 0.1);
    } catch (error) {
      // A page without sound has no beep.
    }
  };

  Page.prototype.running = function () {
    return this.run !== null && this.run.exports !== undefined && !this.run.ended;
  };

  Page.prototype.hasSelection = function () {
    const selection = global.getSelection && global.getSelection();
    return Boolean(selection && selection.toString() !== '');
  };

  // A key the program takes ends a selection, so that Ctrl-C copies only right after one.
  Page.prototype.dropSelection = function () {
    if (this.hasSelection()) global.getSelection().removeAllRanges();
  };

  Page.prototype.isCtrlC = function (event) {
    return event.ctrlKey && !event.altKey && !event.metaKey &&
      (event.code === 'KeyC' || event.key === 'c' || event.key === 'C');
  };

  // Ctrl-C (unless something on the page is selected, which it then copies) and Ctrl+Pause.
  Page.prototype.isBreak = function (event) {
    if (!event.ctrlKey || event.altKey || event.metaKey) return false;
    if (event.code === 'Pause' || event.key === 'Pause' || event.key === 'Cancel') return true;
    return this.isCtrlC(event) && !this.hasSelection();
  };

  // Ctrl-V (and Shift or Alt with it) stays the browser's paste.
  Page.prototype.isPaste = function (event) {
    return event.ctrlKey && !event.altKey && (event.code === 'KeyV' || event.key === 'v' ||
      event.key === 'V');
  };

  Page.prototype.onKeyDown = function (event) {
    if (!this.running() || event.isComposing || event.keyCode === 229) return;
    if (event.target === this.again || event.target === this.breakButton) {
      if (event.key === 'Enter' || event.key === ' ') return;
    }
    if (BROWSER_SHORTCUTS.has(shortcutName(event))) return;
    if (this.isBreak(event)) {
      event.preventDefault();
      this.run.breakKey();
      return;
    }
    if (this.isPaste(event) || this.isCtrlC(event)) return;  // the browser's paste and copy
    const word = this.run.key(event);
    if (word < 0) return;
    event.preventDefault();
    this.dropSelection();
    this.run.type(word);
  };

  // What a touch keyboard types without keydowns of its own arrives as input, an edit of the
  // line that the field holds: what it took away before the caret goes to the program as
  // Backspaces, what it put in as typed text. A word it is still composing arrives whole when the
  // composition ends. The field then holds the line the program shows.
  Page.prototype.onInput = function (event) {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    this.takeEdit(event.inputType);
  };

  Page.prototype.takeEdit = function (inputType) {
    const edit = editOf(this.narrator.echoed, this.keys.value);
    this.narrator.restore();
    if (!this.running()) return;
    this.dropSelection();
    if (inputType === 'insertLineBreak' || inputType === 'insertParagraph') {
      this.run.type(this.namedKeyWord('Enter'));
      return;
    }
    const erased = inputType === 'deleteContentBackward' ? Math.max(edit.removed, 1)
      : edit.removed;
    for (let k = 0; k < erased; ++k) this.run.type(this.namedKeyWord('Backspace'));
    if (edit.inserted !== '') this.run.paste(edit.inserted);
  };

  Page.prototype.namedKeyWord = function (name) {
    return this.run.key({ key: name, code: name, shiftKey: false, ctrlKey: false, altKey: false,
      metaKey: false });
  };

  Page.prototype.listen = function () {
    const page = this;
    const document = this.document;
    document.addEventListener('keydown', (event) => page.onKeyDown(event));
    document.addEventListener('paste', (event) => {
      if (!page.running()) return;
      event.preventDefault();
      const data = event.clipboardData || global.clipboardData;
      page.dropSelection();
      page.run.paste(data ? data.getData('text/plain') || data.getData('text') : '');
    });
    this.keys.addEventListener('input', (event) => page.onInput(event));
    this.keys.addEventListener('compositionend', () => page.takeEdit('insertCompositionText'));
    // A tap or click on the screen gives the keyboard focus (and a touch device its keyboard),
    // unless it selects text; a right click puts the focus under the pointer for the menu.
    this.screenElement.addEventListener('mousedown', (event) => {
      if (event.button === 2) page.placeKeysAt(event);
    });
    this.screenElement.addEventListener('click', () => {
      const selection = global.getSelection && global.getSelection();
      if (selection && selection.toString() !== '') return;
      if (page.running()) page.keys.focus({ preventScroll: true });
    });
    // The break ends the run, which gives the focus to "Run again".
    this.breakButton.addEventListener('click', () => {
      if (page.running()) page.run.breakKey();
      if (page.running()) page.keys.focus({ preventScroll: true });
    });
    this.again.addEventListener('click', () => page.begin());
    global.addEventListener('resize', () => {
      page.fit();
      page.followCursor();
    });
  };

  Page.prototype.placeKeysAt = function (event) {
    const box = this.keys.parentElement.getBoundingClientRect();
    this.keys.style.left = (event.clientX - box.left - 4) + 'px';
    this.keys.style.top = (event.clientY - box.top - 4) + 'px';
    this.keys.style.zIndex = '1';
    this.keys.focus({ preventScroll: true });
    global.setTimeout(() => {
      this.keys.style.zIndex = '';
    }, 0);
  };

  // The browser's zoom: a change of the pixel ratio while the window keeps its size in device
  // pixels. (A window moved to a display of another pixel ratio keeps its size in CSS pixels
  // instead, and is no zoom.) Zoomed out past where the page opened, the screen still fits the
  // window, as it does when the page opens zoomed in.
  Page.prototype.followZoom = function () {
    const ratio = global.devicePixelRatio || 1;
    const width = global.innerWidth;
    if (this.pixelRatio !== undefined && ratio !== this.pixelRatio &&
        Math.abs(width * ratio - this.windowWidth * this.pixelRatio) <= ZOOM_SLACK * ratio) {
      this.zoom = Math.max(1, this.zoom * ratio / this.pixelRatio);
    }
    this.pixelRatio = ratio;
    this.windowWidth = width;
  };

  // The largest font size at which the whole screen fits the window beside the title and the
  // buttons, measured on the font itself, so that the screen stays text and sharp at any size.
  // The window is taken as it is unzoomed, so that the browser's zoom makes the screen's text
  // larger, as it does the rest of the page's, and the page scrolls to a screen larger than the
  // window. The screen keeps its size while blank, so that nothing moves once the program draws.
  Page.prototype.fit = function () {
    this.followZoom();
    const element = this.screenElement;
    const rows = Math.max(this.screen.rows.length, 1);
    const columns = Math.max(this.screen.columns || PC_COLUMNS, 1);
    const probe = this.document.createElement('div');
    probe.textContent = '\u2588'.repeat(10) + '\n' + '\u2588'.repeat(10);
    probe.style.cssText = 'position:absolute;visibility:hidden;font-size:100px;white-space:pre';
    element.appendChild(probe);
    const cell = probe.getBoundingClientRect();
    element.removeChild(probe);
    const cellWidth = cell.width / 10 / 100;  // per pixel of font size
    const cellHeight = cell.height / 2 / 100;
    const padding = 1;  // em: half an em on either side
    // The window's width, and its height less the title's and the buttons', which are taken as
    // they were when last seen unzoomed: zoomed in, they wrap onto more lines.
    if (this.zoom === 1 || this.besideHeight === undefined) {
      this.besideHeight = this.document.querySelector('header').offsetHeight +
        this.document.querySelector('footer').offsetHeight;
    }
    const width = this.document.documentElement.clientWidth * this.zoom;
    const height = global.innerHeight * this.zoom - this.besideHeight;
    const size = Math.min(width / (columns * cellWidth + padding),
      height / (rows * cellHeight + padding));
    element.style.fontSize = Math.max(LEAST_FONT_SIZE, Math.floor(size * 4) / 4) + 'px';
    element.style.minWidth = columns * cellWidth + 'em';
    element.style.minHeight = rows * cellHeight + 'em';
    this.screen.lines.style.fontSize = element.style.fontSize;
  };

  function start() {
    const page = new Page(global.document);
    global.symcheckPage = page;
    page.start();
  }

  global.SymcheckHost = { WAITING_IMPORTS: WAITING_IMPORTS, EXIT_MEANINGS: EXIT_MEANINGS,
    exitText: exitText };
  // The served page runs this script deferred, once the page is parsed and before it is first
  // drawn; the page in one file has it inline at its end, where it waits for the page's
  // DOMContentLoaded, which draws the prompt in the page's first frame sooner than starting at
  // once does.
  if (global.document) {
    if (global.document.readyState === 'loading') {
      global.document.addEventListener('DOMContentLoaded', start);
    } else {
      start();
    }
  }
})(this);
