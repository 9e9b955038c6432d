// The page's side of symcheck.wasm: it runs the program as a WASI command in console mode,
// draws its screen into #screen as text, hands it the keys typed, the text pasted and the break
// key, lets it wait for input without holding up the page (Asyncify), and says how the run
// ended. A classic script, so that the self-contained page runs from file:// as well; that page
// sets SYMCHECK_WASM_BASE64 before it, the served page fetches symcheck.wasm beside it.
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
  const MAX_EXTENT = 255;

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

  function loadModule() {
    if (typeof global.SYMCHECK_WASM_BASE64 === 'string') {
      return WebAssembly.compile(base64Bytes(global.SYMCHECK_WASM_BASE64));
    }
    return fetch('symcheck.wasm')
      .then((response) => {
        if (!response.ok) throw new Error('symcheck.wasm: ' + response.status);
        return response.arrayBuffer();
      })
      .then((bytes) => WebAssembly.compile(bytes));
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

  // --- The screen ---

  function Screen(element) {
    this.element = element;
    this.rows = [];
    this.signatures = [];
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
    this.rows = [];
    this.signatures = [];
    for (let row = 0; row < rows; ++row) {
      if (row > 0) this.element.appendChild(document.createTextNode('\n'));
      const span = document.createElement('span');
      this.element.appendChild(span);
      this.rows.push(span);
      this.signatures.push('');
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
      const signature = String.fromCharCode.apply(null, glyphs.subarray(start, start + columns)) +
        String.fromCharCode.apply(null, attributes.subarray(start, start + columns)) + cursor;
      if (signature === this.signatures[row]) continue;
      this.signatures[row] = signature;
      this.drawRow(this.rows[row], glyphs, attributes, start, columns, cursor);
    }
    return words[4];
  };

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
        this.pending.shift();
        continue;
      }
      const count = Math.min(room, size, item.bytes.length - item.next);
      new Uint8Array(this.memory.buffer, exports.web_input(), count)
        .set(item.bytes.subarray(item.next, item.next + count));
      exports.web_paste(count);
      item.next += count;
      if (item.next === item.bytes.length) {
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
    const bytes = this.encoder.encode(text);
    if (bytes.length === 0) return;
    this.pending.push({ bytes: bytes, next: 0 });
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
    this.screen = new Screen(this.screenElement);
    this.keys = document.getElementById('keys');
    this.status = document.getElementById('status');
    this.again = document.getElementById('again');
    this.breakButton = document.getElementById('break');
    this.run = null;
    this.module = null;
    this.audio = null;
    // The program's next slice of a long paste runs as a task of its own, after what else the
    // page has to do (keys, clicks, drawing): a message, which no timer's least delay holds back.
    this.slices = new MessageChannel();
    this.slices.port1.onmessage = () => {
      if (this.run) this.run.continueSlice();
    };
    this.listen();
    // The screen, blank, at its size from the start, so that nothing moves once the program
    // draws on it.
    this.size = screenSize(global.location ? global.location.search : '');
    this.screen.columns = this.size.columns;
    this.screen.resize(this.size.rows);
    this.fit();
  }

  Page.prototype.start = function () {
    const page = this;
    page.status.textContent = 'loading';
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
    const run = new Run(this.module, this);
    this.run = run;
    this.keys.focus({ preventScroll: true });
    return run.instantiate().then(() => {
      run.enter();
      this.fit();
    }, (error) => this.failed(error));
  };

  Page.prototype.ended = function (code) {
    this.screenElement.classList.add('ended');
    this.status.textContent = exitText(code);
    this.breakButton.disabled = true;
    this.again.hidden = false;
    this.again.focus({ preventScroll: true });
    this.document.documentElement.dataset.exitCode = String(code);
  };

  Page.prototype.failed = function (error) {
    this.screenElement.classList.add('ended');
    this.status.textContent = 'failed: ' + (error && error.message ? error.message : error);
    this.breakButton.disabled = true;
    this.again.hidden = this.module === null;
    if (!this.again.hidden) this.again.focus({ preventScroll: true });
    this.document.documentElement.dataset.failed = 'true';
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

  // What a touch keyboard types without keydowns of its own arrives as input; a word it is still
  // composing arrives whole when the composition ends.
  Page.prototype.onInput = function (event) {
    if (event.isComposing || event.inputType === 'insertCompositionText') return;
    const keys = this.keys;
    const text = keys.value;
    keys.value = '';
    if (!this.running()) return;
    this.dropSelection();
    if (event.inputType === 'deleteContentBackward') {
      this.run.type(this.namedKeyWord('Backspace'));
    } else if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') {
      this.run.type(this.namedKeyWord('Enter'));
    } else if (text !== '') {
      this.run.paste(text);
    }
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
    this.keys.addEventListener('compositionend', (event) => {
      page.keys.value = '';
      if (page.running() && event.data) page.run.paste(event.data);
    });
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
    global.addEventListener('resize', () => page.fit());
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

  // The largest font size at which the whole screen fits the window beside the title and the
  // buttons, measured on the font itself, so that the screen stays text and sharp at any size.
  Page.prototype.fit = function () {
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
    // The window's width, and its height less the title's and the buttons'.
    const width = this.document.querySelector('main').getBoundingClientRect().width;
    const height = global.innerHeight - this.document.querySelector('header').offsetHeight -
      this.document.querySelector('footer').offsetHeight;
    const size = Math.min(width / (columns * cellWidth + padding),
      height / (rows * cellHeight + padding));
    element.style.fontSize = Math.max(4, Math.floor(size * 4) / 4) + 'px';
  };

  function start() {
    const page = new Page(global.document);
    global.symcheckPage = page;
    page.start();
  }

  global.SymcheckHost = { WAITING_IMPORTS: WAITING_IMPORTS, EXIT_MEANINGS: EXIT_MEANINGS,
    exitText: exitText };
  if (global.document) {
    if (global.document.readyState === 'loading') {
      global.document.addEventListener('DOMContentLoaded', start);
    } else {
      start();
    }
  }
})(this);
