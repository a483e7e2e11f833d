// The page around the player: the screen (status row and play window), the
// keyboard and the key bar, the game's files and its saved games in the
// browser's storage, the game kept after every command, and what screen
// readers are told. The player (yol-player.js, built from the C++ core)
// calls the host object below for everything it shows and every key it
// reads.
'use strict';
(() => {
  const COLUMNS = 80;
  const KEPT_ROWS = 5000; // the play window's scrollback
  const KEPT_SCREEN_ROWS = 60; // the rows kept with the game's state, shown again when it continues
  const EXTENDED = 0x10000; // a key with a PC scan code, as the player reads it
  const LINE_EDITOR = 0x20000; // a key of the line editor: erase line, erase word, previous, next
  const ERASE_LINE = LINE_EDITOR + 1;
  const ERASE_WORD = LINE_EDITOR + 2;
  const PREVIOUS = LINE_EDITOR + 3;
  const NEXT = LINE_EDITOR + 4;
  // The page's answers instead of a key: keep the game's state, check the
  // uploaded files.
  const AUTOSAVE_NOW = -2;
  const CHECK_UPLOADS = -3;
  const UPLOADS = '/uploads'; // where uploaded files wait to be checked (not stored)
  const MAX_SAVED_GAME = 1 << 20; // the largest saved game the player reads
  const INPUT_COMMAND = 0;

  const params = new URLSearchParams(location.search);
  // A released game's page (qlnmake --release) names its game, and as a
  // single file holds the game's files and the player's wasm, in base64.
  const release = window.yolRelease;
  const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const $ = (id) => document.getElementById(id);
  const windowEl = $('window');
  const statusEl = $('status');
  const keysEl = $('keys');
  const message = (...parts) => { $('message').replaceChildren(...parts); };
  const touch = matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;

  // ---- Settings: the font size and the colour theme, kept across visits.
  const settings = { size: 'auto', theme: 'game', ...JSON.parse(localStorage.getItem('yol.settings') || '{}') };
  function applySettings() {
    $('font-size').value = settings.size;
    $('theme').value = settings.theme;
    document.body.classList.toggle('theme-light', settings.theme === 'light');
    document.body.classList.toggle('theme-contrast', settings.theme === 'contrast');
    fitScreen();
  }
  for (const [id, key] of [['font-size', 'size'], ['theme', 'theme']]) {
    $(id).addEventListener('change', () => {
      settings[key] = $(id).value;
      localStorage.setItem('yol.settings', JSON.stringify(settings));
      applySettings();
    });
  }
  if (touch) $('f5-box').hidden = true; // no F5 key to give the game

  // ---- The screen's size. The cell is measured from the font itself (its
  // advance is not always 0.6 em), and the scroll bar has a gutter of its
  // own, so that all 80 columns show. Where 80 columns at a readable size
  // do not fit, the screen is narrow: its paragraphs are wrapped instead.
  const probe = document.createElement('span');
  probe.textContent = '\u2500'.repeat(COLUMNS);
  probe.style.cssText = 'white-space:pre;font-size:100px';
  const probeBox = document.createElement('div'); // as wide as nothing, so the page is not widened
  probeBox.style.cssText = 'position:absolute;width:0;height:0;overflow:hidden;visibility:hidden';
  probeBox.appendChild(probe);
  $('screen').appendChild(probeBox);
  function fitScreen() {
    const advance = probe.getBoundingClientRect().width / COLUMNS / 100; // in em
    const gutter = windowEl.offsetWidth - windowEl.clientWidth;
    const lineHeight = 1.2;
    const chosen = settings.size === 'auto' ? 0 : Number(settings.size);
    const fitting = Math.min((innerWidth - 16 - gutter) / COLUMNS / advance,
      (innerHeight - 110) / 25 / lineHeight);
    const narrow = (chosen || 11) * advance * COLUMNS + gutter + 8 > innerWidth;
    document.body.classList.toggle('narrow', narrow);
    $('keybar').hidden = !(narrow || touch);
    const size = chosen || (narrow ? 14 : Math.max(8, Math.floor(fitting * 4) / 4));
    document.documentElement.style.setProperty('--font', `${size}px`);
    // The window is as wide as 80 cells and its gutter, measured at the size set.
    windowEl.style.width = narrow ? '' : `${Math.ceil(advance * size * COLUMNS * 100) / 100 + gutter}px`;
    statusEl.style.width = narrow ? '' : `${Math.ceil(advance * size * COLUMNS * 100) / 100}px`;
    windowEl.scrollTop = windowEl.scrollHeight;
  }
  addEventListener('resize', fitScreen);
  if (document.fonts) document.fonts.ready.then(fitScreen); // measured again with the font itself

  // ---- The play window: rows of cells written at a cursor, as the PC's
  // text screen does (carriage return, line feed, backspace). A row that
  // ends at a soft line end joins the next on a narrow screen.
  const screen = {
    rows: [], row: 0, col: 0, pendingWrap: false, fg: 7, bg: 0, cursorShown: false, dirty: new Set(),
  };
  function newRow() {
    const el = document.createElement('div');
    el.className = 'row';
    windowEl.appendChild(el);
    screen.rows.push({ cells: [], el, soft: false });
    if (screen.rows.length > KEPT_ROWS) {
      const gone = screen.rows.shift();
      gone.el.remove();
      if (gone.rightEl) gone.rightEl.remove();
      screen.row--;
    }
  }
  function lineFeed() {
    screen.row++;
    while (screen.row >= screen.rows.length) newRow();
  }
  function put(ch, typed) {
    if (screen.pendingWrap) {
      screen.pendingWrap = false;
      screen.col = 0;
      lineFeed();
    }
    const row = screen.rows[screen.row];
    const cells = row.cells;
    while (cells.length < screen.col) cells.push({ ch: ' ', fg: screen.fg, bg: screen.bg });
    cells[screen.col] = { ch, fg: screen.fg, bg: screen.bg, typed };
    row.soft = false;
    if (screen.col === COLUMNS - 1) screen.pendingWrap = true;
    else screen.col++;
  }
  function write(text, typed = false) {
    for (const ch of text) {
      if (ch === '\r') { screen.col = 0; screen.pendingWrap = false; }
      else if (ch === '\n') { screen.pendingWrap = false; lineFeed(); }
      else if (ch === '\b') {
        if (screen.pendingWrap) screen.pendingWrap = false;
        else if (screen.col > 0) screen.col--;
      } else if (ch === '\x07') { /* the speaker's tone is the host's tone() */ }
      else put(ch, typed);
      screen.dirty.add(screen.rows[screen.row]);
    }
    scheduleRender();
  }
  function clearWindow() {
    for (const row of screen.rows) {
      row.el.remove();
      if (row.rightEl) row.rightEl.remove();
    }
    screen.rows = [];
    screen.row = 0;
    screen.col = 0;
    screen.pendingWrap = false;
    newRow();
    windowEl.className = `b${screen.bg}`;
    scheduleRender();
  }
  let renderPending = false;
  function scheduleRender() {
    if (renderPending) return;
    renderPending = true;
    requestAnimationFrame(render);
  }
  const rowText = (row) => row.cells.map((c) => c.ch).join('');
  // The key chart: its heading and boxes side by side in 80 columns; a
  // narrow screen shows the right-hand boxes (the cursor keys) below the
  // left-hand ones.
  const CHART_HEADING = /^ +FUNCTION KEYS +CURSOR KEYS/;
  const CHART_ROW = /^ {4}[┌│├└]/;
  const CHART_SPLIT = 29;
  function chartRowOf(index) {
    const text = rowText(screen.rows[index]);
    if (CHART_HEADING.test(text)) return true;
    return CHART_ROW.test(text) && index > 0 && screen.rows[index - 1].chart;
  }
  function renderCells(el, cells) {
    let run = null;
    for (const cell of cells) {
      const cls = `f${cell.fg} b${cell.bg}${cell.cursor ? ' cursor' : ''}${cell.typed ? ' typed' : ''}`;
      if (!run || run.className !== cls) {
        run = document.createElement('span');
        run.className = cls;
        el.appendChild(run);
      }
      run.textContent += cell.ch;
    }
  }
  function renderChart(index) {
    const row = screen.rows[index];
    row.el.classList.add('chart');
    const left = document.createElement('span');
    const right = document.createElement('span');
    right.className = 'right';
    renderCells(left, row.cells.slice(0, CHART_SPLIT));
    renderCells(right, row.cells.slice(CHART_SPLIT));
    row.el.replaceChildren(left, right);
    // The right-hand boxes, gathered after the chart's last row.
    let first = index;
    while (first > 0 && screen.rows[first - 1].chart) first--;
    const head = screen.rows[first];
    if (!head.rightEl) {
      head.rightEl = document.createElement('div');
      head.rightEl.className = 'chart-right';
    }
    const parts = [];
    for (let k = first; k < screen.rows.length && screen.rows[k].chart; k++) {
      const text = rowText(screen.rows[k]).slice(CHART_SPLIT + 1).trimEnd().replace(/^ +(?=CURSOR)/, '    ');
      if (text) parts.push(text);
    }
    head.rightEl.textContent = parts.join('\n');
    row.el.after(head.rightEl);
  }
  function render() {
    renderPending = false;
    const cursorRow = screen.rows[screen.row];
    screen.dirty.add(cursorRow);
    for (const row of screen.dirty) {
      if (!row || !row.el.isConnected) continue;
      const index = screen.rows.indexOf(row, Math.max(0, screen.row - 200));
      row.chart = index >= 0 && chartRowOf(index);
      row.el.classList.toggle('soft', row.soft);
      if (row.chart && row !== cursorRow) { renderChart(index); continue; }
      const cells = row.cells.slice();
      if (row === cursorRow && screen.cursorShown && !screen.pendingWrap) {
        while (cells.length <= screen.col) cells.push({ ch: ' ', fg: screen.fg, bg: screen.bg });
        cells[screen.col] = { ...cells[screen.col], cursor: true };
      }
      row.el.replaceChildren();
      renderCells(row.el, cells);
      if (!cells.length) row.el.appendChild(document.createElement('br')); // an empty line is still a line
      if (row.soft) { // the blank that joins the next line, on a narrow screen
        const joiner = document.createElement('span');
        joiner.className = 'joiner';
        joiner.textContent = ' ';
        row.el.appendChild(joiner);
      }
    }
    screen.dirty.clear();
    screen.dirty.add(cursorRow); // the cursor moves off it next time
    windowEl.scrollTop = windowEl.scrollHeight;
  }
  newRow();

  // The rows of the screen as they are kept with the game's state: the
  // last ones before the prompt the game writes again when it continues.
  function keptScreen() {
    let end = screen.row; // the prompt's row
    if (end > 0 && !screen.rows[end - 1].cells.some((c) => c.ch !== ' ')) end--;
    // A row as runs of one colour: [text, foreground, background].
    return screen.rows.slice(Math.max(0, end - KEPT_SCREEN_ROWS), end).map((row) => {
      const runs = [];
      for (const c of row.cells) {
        const run = runs[runs.length - 1];
        if (run && run[1] === c.fg && run[2] === c.bg) run[0] += c.ch;
        else runs.push([c.ch, c.fg, c.bg]);
      }
      return { soft: row.soft, runs };
    });
  }
  function showKeptScreen(rows) {
    clearWindow();
    screen.rows.pop().el.remove();
    for (const kept of rows) {
      newRow();
      const row = screen.rows[screen.rows.length - 1];
      row.cells = (kept.runs || []).flatMap(([text, fg, bg]) => [...text].map((ch) => ({ ch, fg, bg })));
      row.soft = kept.soft;
      screen.dirty.add(row);
    }
    newRow();
    screen.row = screen.rows.length - 1;
    render();
  }

  // ---- What screen readers are told: each answer once, when the game
  // waits again, its lines joined at soft line ends and without the echo
  // of typing; the room and the score when they change.
  let said = '';
  const saidEl = $('said');
  function announce() {
    const text = said.replace(/\r/g, '').replace(/[ \t]+\n/g, '\n').replace(/\n?What Now\? *$/, '').trim();
    said = '';
    if (!text) return;
    const p = document.createElement('p');
    p.textContent = text;
    saidEl.appendChild(p);
    while (saidEl.childNodes.length > 20) saidEl.firstChild.remove();
  }
  let lastSaid = null;
  function announceStatus(fields) {
    const now = `${fields.room}. Score ${fields.score}.`;
    if (now !== lastSaid) $('status-said').textContent = now;
    lastSaid = now;
  }

  // The status row as the console draws it, and its fields for a narrow
  // screen and the tab's title.
  function showStatus(text, fg, bg, fields) {
    statusEl.className = `f${fg} b${bg}`;
    const row = document.createElement('span');
    row.className = 'row-text';
    row.textContent = text;
    const short = document.createElement('span');
    short.className = 'fields';
    if (fields) {
      const room = document.createElement('span');
      room.textContent = fields.room;
      const counts = document.createElement('span');
      counts.textContent = `Score ${fields.score}  Moves ${fields.moves}`;
      short.append(room, counts);
    }
    statusEl.replaceChildren(row, short);
    if (fields) {
      announceStatus(fields);
      document.title = fields.room ? `${fields.room} - ${gameName || 'YOL'}` : 'YOL';
    }
  }

  // What the game asks for, as the text field's label and placeholder.
  const INPUT_HINTS = ['Type a command', 'Which one?', 'y or n', 'A number', 'Your answer', 'The saved game\'s name',
    'Press RETURN'];
  function showHint(hint) {
    keysEl.placeholder = hint;
    $('hint').textContent = hint;
  }
  let inputKind = -1;
  let answeredLine = false; // a command was answered since the game's state was last kept
  function showInputKind(kind) {
    announce();
    inputKind = kind;
    if (kind === INPUT_COMMAND) answeredLine = true;
    showHint(INPUT_HINTS[kind] || 'Type here');
    keysEl.inputMode = kind === 3 ? 'numeric' : 'text';
    document.body.dataset.input = String(kind);
    typedLine = '';
    showTypedLine();
  }

  // ---- Keys, as the PC keyboard gives them: characters, and the function
  // and cursor keys as their scan codes.
  const SCAN_CODES = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77, End: 79, ArrowDown: 80,
    PageDown: 81, Insert: 82, Delete: 83,
  };
  const queue = [];
  const requests = []; // the page's own asks of the player (keep the state, check uploads)
  let keyWaiter = null;
  let sleeper = null;
  let running = false;

  function pushKey(key) {
    if (!running) return;
    startAudio();
    if (sleeper) { // a key ends a timed wait early
      const wake = sleeper;
      sleeper = null;
      wake();
      return;
    }
    document.body.dataset.state = 'playing';
    give(key, queue);
  }
  function give(key, line) {
    if (keyWaiter) {
      const waiter = keyWaiter;
      keyWaiter = null;
      waiter(key);
    } else {
      line.push(key);
    }
  }
  function ask(request) { if (running) give(request, requests); }
  // The line editor's keys, as in the full-screen console: Ctrl-U erases the
  // line, Ctrl-W (which the browser keeps for closing the tab) or
  // Ctrl-Backspace the last word, Ctrl-P and Ctrl-N (or Alt with Up and
  // Down) step through the command lines typed before.
  function lineEditorKey(event) {
    if (event.altKey && !event.ctrlKey) return { ArrowUp: PREVIOUS, ArrowDown: NEXT }[event.key] ?? null;
    if (!event.ctrlKey || event.altKey) return null;
    return { u: ERASE_LINE, U: ERASE_LINE, w: ERASE_WORD, W: ERASE_WORD, Backspace: ERASE_WORD,
      p: PREVIOUS, P: PREVIOUS, n: NEXT, N: NEXT }[event.key] ?? null;
  }
  function keyOf(event) {
    const edit = lineEditorKey(event);
    if (edit !== null) return edit;
    if (event.altKey || event.metaKey || event.ctrlKey) return null;
    if (event.key in SCAN_CODES) {
      if (event.key === 'F5' && !$('f5-to-game').checked) return null;
      return EXTENDED + SCAN_CODES[event.key];
    }
    if (event.key === 'Enter') return 13;
    if (event.key === 'Backspace') return 8;
    if (event.key === 'Escape') return 27;
    if ([...event.key].length === 1) return event.key.codePointAt(0);
    return null;
  }
  function onKeyDown(event) {
    if (event.isComposing || event.keyCode === 229) return; // an on-screen keyboard: see onInput
    const target = event.target;
    if (target !== keysEl && target !== windowEl && target !== document.body) return;
    // Shift-PgUp and Shift-PgDn scroll back through the play window.
    if (event.shiftKey && (event.key === 'PageUp' || event.key === 'PageDown')) {
      event.preventDefault();
      windowEl.scrollBy(0, (event.key === 'PageUp' ? -1 : 1) * windowEl.clientHeight * 0.9);
      return;
    }
    if (event.key === 'Tab') return; // the page's own controls
    const key = keyOf(event);
    if (key === null) return;
    event.preventDefault();
    pushKey(key);
  }
  // The text field shows the line being typed, as the game's echo gives it.
  // An edit of the field (a phone's keyboard, a selection typed over) is
  // typed as the keys that make the game's line the same: a Backspace for
  // each character after the part that stayed, then the new characters.
  let typedLine = '';
  let fieldShown = '';
  function showTypedLine() {
    if (queue.length || keysEl.value === typedLine) return;
    keysEl.value = typedLine;
    fieldShown = typedLine;
  }
  function echo(text) {
    write(text, true);
    for (const ch of text) {
      if (ch === '\b') typedLine = typedLine.slice(0, -1);
      else if (ch === '\r' || ch === '\n') typedLine = '';
      else if (ch >= ' ') typedLine += ch;
    }
    showTypedLine();
  }
  function onInput() {
    const now = keysEl.value;
    let same = 0;
    while (same < now.length && same < fieldShown.length && now[same].toUpperCase() === fieldShown[same].toUpperCase()) {
      same++;
    }
    for (let k = fieldShown.length; k > same; k--) pushKey(8);
    for (const ch of now.slice(same)) pushKey(ch === '\n' ? 13 : ch.codePointAt(0));
    fieldShown = now;
  }
  document.addEventListener('keydown', onKeyDown);
  // After a button or a choice of the page, typing goes to the game again.
  $('controls').addEventListener('change', (e) => { if (running && e.target.type !== 'file') keysEl.focus(); });
  $('controls').addEventListener('click', (e) => {
    if (running && e.target.tagName === 'BUTTON' && !e.target.id.startsWith('upload')) setTimeout(() => keysEl.focus(), 0);
  });
  keysEl.addEventListener('input', onInput);
  windowEl.addEventListener('click', () => { if (!window.getSelection().toString()) keysEl.focus(); });

  // The key bar, for a screen without the PC's keys: the eight directions
  // (the cursor keys), LOOK and INVENTORY (F8 and F7), F1 to F10, RETURN
  // and "?". A tap does not take the focus from the text field.
  const KEY_BAR = [
    ['NW', 'Northwest', EXTENDED + 71], ['N', 'North', EXTENDED + 72], ['NE', 'Northeast', EXTENDED + 73],
    ['W', 'West', EXTENDED + 75], ['E', 'East', EXTENDED + 77],
    ['SW', 'Southwest', EXTENDED + 79], ['S', 'South', EXTENDED + 80], ['SE', 'Southeast', EXTENDED + 81],
    ['LOOK', 'Look (F8)', EXTENDED + 66], ['INV', 'Inventory (F7)', EXTENDED + 65],
    ...[1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map((n) => [`F${n}`, `F${n}`, EXTENDED + 58 + n]),
    ['?', 'The key chart', 63], ['RETURN', 'Return', 13],
  ];
  for (const [label, name, key] of KEY_BAR) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.setAttribute('aria-label', name);
    button.dataset.key = String(key);
    button.addEventListener('pointerdown', (e) => e.preventDefault());
    button.addEventListener('click', () => pushKey(key));
    $('keybar').appendChild(button);
  }

  let audio = null;
  function startAudio() {
    if (!audio && window.AudioContext) audio = new AudioContext();
  }

  // ---- The game and its folder in the browser's storage (one IndexedDB
  // database a game, named after the folder).
  let player = null;
  let folder = '';
  let gameName = '';

  // Stores the folder in the browser (or reads it), one store at a time;
  // an empty text when it was done, else the browser's reason.
  let storing = Promise.resolve();
  function syncStore(load) {
    storing = storing.then(() => new Promise((resolve) => {
      player.FS.syncfs(load, (error) => resolve(error ? (error.message || `error ${error.errno || error}`) : ''));
    }));
    return storing;
  }
  function filesHere() {
    return player.FS.readdir(folder).filter((n) => n !== '.' && n !== '..');
  }
  function fileHere(name) {
    const want = name.toUpperCase();
    return filesHere().find((n) => n.toUpperCase() === want);
  }
  // The game played last in this browser, as the page keeps it: its
  // address or folder, and whether it was left unfinished.
  function lastGame() { return JSON.parse(localStorage.getItem('yol.last') || 'null'); }
  let savesChanged = false;
  function refreshSaves() {
    savesChanged = false;
    const select = $('saves');
    const names = filesHere().filter((n) => /\.\$AV$/i.test(n)).sort();
    select.replaceChildren(...(names.length ? names : ['']).map((n) => {
      const option = document.createElement('option');
      option.value = n;
      option.textContent = n ? n.replace(/\.\$AV$/i, '') : '(none)';
      return option;
    }));
  }
  function download(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // ---- The game kept: after every command line, the game's state with
  // the screen's last rows and the transcript, at once in the page's local
  // storage (which a reload or a closed tab finds) and then in IndexedDB,
  // written to the disk before it counts as stored (which outlasts a
  // browser that was killed). The newer of the two continues the game. The
  // local copy holds only the transcript's part that IndexedDB may lack.
  const keptKey = () => `yol.kept.${gameName}`;
  let keptCount = 0;
  let keptDb = null;
  function keptStore(mode) {
    keptDb = keptDb || new Promise((resolve, reject) => {
      const open = indexedDB.open('yol-kept', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('kept');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    return keptDb.then((db) => db.transaction('kept', mode, { durability: 'strict' }));
  }
  function inKeptStore(mode, act) {
    return keptStore(mode).then((transaction) => new Promise((resolve, reject) => {
      const request = act(transaction.objectStore('kept'));
      transaction.oncomplete = () => resolve(request.result);
      transaction.onerror = () => reject(transaction.error);
    })).catch(() => null);
  }
  function keep(state) {
    const record = { count: ++keptCount, time: Date.now(), state, screen: keptScreen() };
    try {
      localStorage.setItem(keptKey(), JSON.stringify({ ...record, transcriptFrom: transcriptStored,
        transcriptTail: transcript.slice(transcriptStored) }));
    } catch (error) {
      message(`The browser did not keep the game (${error.message}).`);
    }
    const last = lastGame();
    if (last && !last.left) localStorage.setItem('yol.last', JSON.stringify({ ...last, left: true }));
    // One write at a time: commands typed faster than the disk takes them
    // are stored as the latest of them.
    const wasWaiting = nextStored;
    nextStored = { ...record, transcript };
    if (!wasWaiting && !storingKept) storeKept();
  }
  let nextStored = null;
  let storingKept = false;
  function storeKept() {
    const record = nextStored;
    nextStored = null;
    storingKept = true;
    const name = gameName;
    inKeptStore('readwrite', (store) => store.put(record, name)).then((stored) => {
      storingKept = false;
      if (stored !== null) {
        transcriptStored = Math.max(transcriptStored, record.transcript.length);
        if (record.count === keptCount) document.body.dataset.autosaved = String(record.count);
      }
      if (nextStored) storeKept();
    });
  }
  // The kept game, with its transcript without the prompt the game writes
  // again when it continues; nothing when there is none.
  async function keptGame() {
    const stored = await inKeptStore('readonly', (store) => store.get(gameName));
    let local = null;
    try {
      local = JSON.parse(localStorage.getItem(keptKey()) || 'null');
    } catch (error) { /* a damaged copy: the other one */ }
    const usable = (r) => r && typeof r.state === 'string';
    // A game that ended, or was given up for a new one, after its last copy.
    if (local && local.forgotten && (!stored || local.time >= stored.time)) return null;
    if (!usable(local) && !usable(stored)) return null;
    let kept = stored;
    if (usable(local) && (!usable(stored) || local.time > stored.time)) {
      const earlier = (usable(stored) && stored.transcript) || '';
      kept = { ...local, transcript: earlier.slice(0, local.transcriptFrom || 0) + (local.transcriptTail || '') };
    }
    return { ...kept, transcript: (kept.transcript || '').replace(/\nWhat Now\? $/, '') };
  }
  function forgetKept() {
    // Said at once where a reload looks first, for as long as IndexedDB may
    // still hold the game.
    localStorage.setItem(keptKey(), JSON.stringify({ forgotten: true, time: Date.now() }));
    nextStored = null;
    return inKeptStore('readwrite', (store) => store.delete(gameName));
  }
  // The session's transcript, from its first screen: the text the game
  // gives the page as --transcript writes it, kept with the game so that a
  // game continued goes on with it.
  let transcript = '';
  let transcriptStored = 0; // how much of it IndexedDB holds

  // Uploaded files waiting for the player's verdict, by name.
  const verdicts = new Map();

  const host = {
    write(text) {
      said += text;
      write(text);
    },
    echo,
    softLineEnd() {
      said += ' ';
      screen.rows[screen.row].soft = true;
      screen.dirty.add(screen.rows[screen.row]);
      write('\r\n');
    },
    readKey() {
      if (requests.length) return Promise.resolve(requests.shift());
      if (answeredLine && inputKind === INPUT_COMMAND) {
        answeredLine = false;
        return Promise.resolve(AUTOSAVE_NOW);
      }
      if (queue.length) return Promise.resolve(queue.shift());
      if (savesChanged) refreshSaves();
      render(); // the screen is whole whenever the player is asked
      showTypedLine();
      document.body.dataset.state = 'waiting'; // for a key, with none typed ahead
      return new Promise((resolve) => { keyWaiter = resolve; });
    },
    keep,
    transcript(text) { transcript += text; },
    checked(file, reason) {
      const resolve = verdicts.get(file);
      verdicts.delete(file);
      if (resolve) resolve(reason);
    },
    status: showStatus,
    input: showInputKind,
    clear(wholeScreen) {
      clearWindow();
      if (wholeScreen) showStatus('', screen.fg, screen.bg);
    },
    colours(fg, bg) { screen.fg = fg; screen.bg = bg; },
    cursor(shape) { screen.cursorShown = shape === 1; scheduleRender(); },
    monochrome() { return params.get('mono') === '1'; },
    seed() { return (Date.now() ^ (Math.random() * 0x100000000)) >>> 0; },
    sleep(ms) {
      return new Promise((resolve) => {
        const timer = setTimeout(() => { sleeper = null; resolve(); }, ms);
        sleeper = () => { clearTimeout(timer); resolve(); };
      });
    },
    tone(hz, ms) {
      startAudio();
      if (!audio) return;
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = hz;
      gain.gain.value = 0.05;
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start();
      oscillator.stop(audio.currentTime + ms / 1000);
    },
    // After the game wrote a file (kept, or taken back when the browser
    // refused it): the list of saves is read again at the next wait.
    async persist() {
      savesChanged = true;
      return syncStore(false);
    },
    async ended(code, reason) {
      announce();
      running = false;
      keyWaiter = null;
      for (const resolve of verdicts.values()) resolve('The game has ended - can\'t restore');
      verdicts.clear();
      if (folder) {
        await forgetKept(); // the transcript stays on the page until it is left
        await syncStore(false);
        refreshSaves();
      }
      const last = lastGame();
      if (last) localStorage.setItem('yol.last', JSON.stringify({ url: last.url, local: last.local }));
      // Why the game could not be played, and what the player noted on the
      // way (an order form it could not read), in the player's own words.
      message(`${code === 0 ? 'The game is over.' : 'The game could not be played.'}${reason ? `\n${reason.trim()}` : ''}`);
      showHint('The game has ended');
      keysEl.value = '';
      $('chooser').hidden = false;
      document.body.dataset.state = 'ended';
    },
  };

  // The files of a compiled game, by extension: the header must be there;
  // the player itself tells which of the others the game lacks.
  const NEEDED = ['DA1'];
  const OPTIONAL = ['DA2', 'DA3', 'DA4', 'DA5', 'D$$', 'TTL', 'INS'];

  // The folder's listing, where the server gives one: the names in it.
  async function listing(base) {
    try {
      const response = await fetch(base || './');
      if (!response.ok || !(response.headers.get('content-type') || '').startsWith('text/html')) return null;
      const page = new DOMParser().parseFromString(await response.text(), 'text/html');
      if (page.getElementById('controls')) return null; // the player's own page, not a listing
      const names = [...page.querySelectorAll('a[href]')].map((a) => decodeURIComponent(a.getAttribute('href')));
      return names.length ? new Set(names.map((n) => n.toUpperCase())) : null;
    } catch (error) {
      return null;
    }
  }
  async function fetchGame(url) {
    const slash = url.lastIndexOf('/');
    const base = url.slice(slash + 1);
    const dir = url.slice(0, slash + 1);
    const listed = release && release.names ? new Set(release.names.map((n) => n.toUpperCase())) : await listing(dir);
    const files = {};
    for (const name of [...[...NEEDED, ...OPTIONAL].map((ext) => `${base}.${ext}`), 'ORDERFRM.QLN']) {
      if (listed && !listed.has(name.toUpperCase()) && name !== `${base}.DA1`) continue;
      const response = await fetch(dir + encodeURIComponent(name));
      if (response.ok) files[name] = new Uint8Array(await response.arrayBuffer());
      else if (name === `${base}.DA1`) throw new Error(`${name} is missing (${response.status})`);
    }
    return { name: base.toUpperCase(), files };
  }

  async function openPlayer(name) {
    player = await createYolPlayer({
      ...(release && release.wasm ? { wasmBinary: fromBase64(release.wasm) } : {}),
      yolHost: host,
      print: (line) => console.log(line),
      printErr: (line) => console.error(line),
    });
    gameName = name;
    folder = `/yol/${name}`;
    player.FS.mkdir('/yol');
    player.FS.mkdir(folder);
    player.FS.mkdir(UPLOADS);
    player.FS.mount(player.FS.filesystems.IDBFS, {}, folder);
    const error = await syncStore(true);
    if (error) message(`The browser's storage cannot be read (${error}); saved games will not last.`);
  }

  // A game's address in ?game=: a relative path on the page's own site,
  // never another site's address (its game would run under a local game's
  // name and share its storage).
  function gameAddress(text) {
    const where = new URL(text, location.href);
    if (/^[a-z][a-z0-9+.-]*:|^[/\\]/i.test(text) || where.origin !== location.origin) {
      throw new Error(`game=${text} in the address is not a path on this site`);
    }
    return text;
  }

  async function play(source) {
    $('chooser').hidden = true;
    try {
      // The player would refuse the seed with its usage text; the address
      // is the page's, so the page names what is wrong in it.
      const seed = params.get('seed');
      if (seed !== null && (!/^[0-9]+$/.test(seed) || Number(seed) > 4294967295)) {
        throw new Error(`seed=${seed} in the address is not a whole number from 0 to 4294967295`);
      }
      let name;
      let files = {};
      if (source.url) ({ name, files } = await fetchGame(gameAddress(source.url)));
      else if (source.release) {
        name = release.game;
        for (const [file, text] of Object.entries(release.files)) files[file] = fromBase64(text);
      } else name = source.local.toUpperCase();
      if (!source.opened) await openPlayer(name);
      for (const [file, bytes] of Object.entries(files)) {
        const old = fileHere(file);
        if (old && old !== file) player.FS.unlink(`${folder}/${old}`);
        player.FS.writeFile(`${folder}/${file}`, bytes);
      }
      if (!NEEDED.every((ext) => fileHere(`${name}.${ext}`))) throw new Error(`${name}'s files are not all here`);
      await syncStore(false);
      localStorage.setItem('yol.last', JSON.stringify(source.url ? { url: source.url } : { local: name }));
      $('game-tools').hidden = false;
      refreshSaves();
      const args = ['--autosave', '--uploads', UPLOADS];
      const kept = await keptGame();
      if (kept && (source.resume || await offerToContinue())) {
        player.FS.writeFile('/resume.$AV', Uint8Array.from(kept.state, (c) => c.charCodeAt(0)));
        args.push('--resume', '/resume.$AV');
        showKeptScreen(kept.screen || []);
        keptCount = kept.count || 0;
        transcript = kept.transcript;
      } else if (kept) {
        await forgetKept(); // a new game instead
      }
      if (params.has('seed')) args.push('--seed', params.get('seed'));
      if (params.get('nodelay') === '1') args.push('--no-delay');
      if (params.get('nopause') === '1') args.push('--no-pause');
      args.push(`${folder}/${name}`);
      running = true;
      message();
      keysEl.focus();
      player.callMain(args);
    } catch (error) {
      message(`Cannot play this game: ${error.message}`);
      $('chooser').hidden = false;
    }
  }

  // A question of the page's own in the message line, with a button for
  // each answer; gives the answer chosen.
  function choose(question, answers) {
    return new Promise((resolve) => {
      const buttons = answers.map(([label, answer, id]) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        if (id) button.id = id;
        button.addEventListener('click', () => { message(); resolve(answer); });
        return button;
      });
      message(`${question} `, ...buttons);
      buttons[0].focus();
    });
  }
  // A game left here before: continue it, or start anew.
  function offerToContinue() {
    return choose('You left this game before.', [['Continue where you left off', true, 'resume-yes'],
      ['New game', false, 'resume-no']]);
  }

  // A game of the player's own: its files, chosen or dropped, kept in its
  // folder so that it can be played (and continued) again.
  async function openOwnGame(fileList) {
    const list = [...fileList];
    const first = list.find((f) => /\.DA1$/i.test(f.name));
    if (!first) { message('Choose all of the game\'s files (NAME.DA1 to NAME.DA5, NAME.D$$ and the others).'); return; }
    const name = first.name.slice(0, -4).toUpperCase();
    if (running) { message('Finish this game first (QUIT), or reload the page.'); return; }
    await openPlayer(name);
    for (const file of list) {
      if (file.name.toUpperCase().startsWith(`${name}.`) || /^ORDERFRM\.QLN$/i.test(file.name)) {
        player.FS.writeFile(`${folder}/${file.name}`, new Uint8Array(await file.arrayBuffer()));
      }
    }
    await play({ local: name, opened: true });
  }

  // An uploaded saved game: checked by the player as RESTORE checks one
  // before anything is stored; one of the same name is replaced only when
  // the player says so.
  async function uploadSave(file) {
    if (!player || !running) { message('Start the game first: a saved game is checked against it.'); return; }
    // The name a player can type at RESTORE: before its first ".", the
    // characters a saved game's name may hold ("-" is the key for UP), at
    // most 8.
    const base = file.name.split('.')[0].toUpperCase().replace(/[^A-Z0-9!#$%&'()@^_`{}~]/g, '').slice(0, 8);
    const refuse = (reason) => message(`${file.name} was not uploaded: ${reason}`);
    if (!base) { refuse('its name gives no saved game\'s name.'); return; }
    if (file.size > MAX_SAVED_GAME) { refuse(`it is larger than a saved game can be (${MAX_SAVED_GAME} bytes).`); return; }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const saveName = `${base}.$AV`;
    player.FS.writeFile(`${UPLOADS}/${saveName}`, bytes);
    const reason = await new Promise((resolve) => {
      verdicts.set(saveName, resolve);
      ask(CHECK_UPLOADS);
    });
    if (reason) { refuse(reason); return; }
    const old = fileHere(saveName);
    if (old && !await choose(`A saved game ${base} is here already. Replace it with ${file.name}?`,
      [['Replace it', true, 'replace-yes'], ['Keep the one here', false, 'replace-no']])) {
      message(`${file.name} was not uploaded; ${base} is as it was.`);
      keysEl.focus();
      return;
    }
    const before = old ? player.FS.readFile(`${folder}/${old}`) : null;
    if (old) player.FS.unlink(`${folder}/${old}`);
    player.FS.writeFile(`${folder}/${saveName}`, bytes);
    const error = await syncStore(false);
    if (error) {
      // Not stored: the folder stays as the browser has it.
      player.FS.unlink(`${folder}/${saveName}`);
      if (before) player.FS.writeFile(`${folder}/${old}`, before);
      refuse(`the browser did not store it (${error}).`);
    } else {
      message(`Uploaded: RESTORE it as ${base}.`);
    }
    refreshSaves();
    keysEl.focus();
  }

  // The file choosers are opened by buttons, which the keyboard reaches.
  for (const [button, input] of [['open-game-button', 'open-game'], ['upload-save-button', 'upload-save']]) {
    $(button).addEventListener('click', () => $(input).click());
  }
  $('play-mireton').addEventListener('click', () => {
    if (release) location.reload();
    else location.search = '?game=games/mireton/MIRETON';
  });
  $('open-game').addEventListener('change', (e) => openOwnGame(e.target.files));
  windowEl.addEventListener('dragover', (e) => { e.preventDefault(); windowEl.classList.add('dropping'); });
  windowEl.addEventListener('dragleave', () => windowEl.classList.remove('dropping'));
  windowEl.addEventListener('drop', (e) => {
    e.preventDefault();
    windowEl.classList.remove('dropping');
    if (!running) openOwnGame(e.dataTransfer.files);
  });
  $('download-save').addEventListener('click', () => {
    const name = $('saves').value;
    if (name) download(name, player.FS.readFile(`${folder}/${name}`), 'application/octet-stream');
  });
  $('upload-save').addEventListener('change', (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (file) uploadSave(file);
  });
  $('download-transcript').addEventListener('click', () => {
    download(`${gameName}-transcript.txt`, new TextEncoder().encode(transcript), 'text/plain;charset=utf-8');
  });
  $('download-printer').addEventListener('click', () => {
    const name = player && fileHere(`${gameName}.PRN`);
    if (!name) { message('Nothing has been printed yet: SCRIPT starts the printer copy.'); return; }
    download(`${gameName}.txt`, player.FS.readFile(`${folder}/${name}`), 'text/plain;charset=utf-8');
  });

  // ---- Installable and offline: the manifest and the service worker of a
  // page served from a web site; a released game's page has the service
  // worker only, and its single file needs neither.
  if (/^https?:$/.test(location.protocol) && !(release && release.files)) {
    if (!release) {
      const link = document.createElement('link');
      link.rel = 'manifest';
      link.href = 'manifest.webmanifest';
      document.head.appendChild(link);
    }
    if (navigator.serviceWorker) navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  // ---- Start: the game the address names, or the chooser with an offer to
  // continue the last game.
  applySettings();
  const resume = params.get('resume') === '1';
  if (release) {
    $('play-mireton').textContent = `Play ${release.title} again`;
    $('open-game-button').parentElement.hidden = true;
    play(release.files ? { release: true, resume } : { url: release.game, resume });
  } else if (params.has('game')) play({ url: params.get('game'), resume });
  else if (params.has('local')) play({ local: params.get('local'), resume });
  else {
    const last = lastGame();
    if (last && last.left) {
      const button = $('continue');
      button.hidden = false;
      button.textContent = `Continue ${(last.url || last.local).split('/').pop()}`;
      button.addEventListener('click', () => {
        const query = last.url ? `game=${encodeURIComponent(last.url)}` : `local=${encodeURIComponent(last.local)}`;
        location.search = `?${query}&resume=1`;
      });
    }
    message('Choose a game to play.');
  }
})();
