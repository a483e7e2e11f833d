// The page around the player: the screen (status row and play window), the
// keyboard, the game's files and its saved games in the browser's storage.
// The player (yol-player.js, built from the C++ core) calls the host object
// below for everything it shows and every key it reads.
'use strict';
(() => {
  const COLUMNS = 80;
  const KEPT_ROWS = 5000; // the play window's scrollback
  const EXTENDED = 0x10000; // a key with a PC scan code, as the player reads it
  const LINE_EDITOR = 0x20000; // a key of the line editor: erase line, erase word, previous, next
  const ERASE_LINE = LINE_EDITOR + 1;
  const ERASE_WORD = LINE_EDITOR + 2;
  const PREVIOUS = LINE_EDITOR + 3;
  const NEXT = LINE_EDITOR + 4;
  const RESUME_FILE = '.resume'; // the autosave in the game's folder

  const params = new URLSearchParams(location.search);
  // A released game's page (qlnmake --release) names its game, and as a
  // single file holds the game's files and the player's wasm, in base64.
  const release = window.yolRelease;
  const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const $ = (id) => document.getElementById(id);
  const windowEl = $('window');
  const statusEl = $('status');
  const keysEl = $('keys');
  const message = (text) => { $('message').textContent = text; };

  // ---- The play window: rows of cells written at a cursor, as the PC's
  // text screen does (carriage return, line feed, backspace).
  const screen = {
    rows: [], row: 0, col: 0, pendingWrap: false, fg: 7, bg: 0, cursorShown: false, dirty: new Set(),
  };
  function newRow() {
    const el = document.createElement('div');
    el.className = 'row';
    windowEl.appendChild(el);
    screen.rows.push({ cells: [], el });
    if (screen.rows.length > KEPT_ROWS) {
      screen.rows.shift().el.remove();
      screen.row--;
    }
  }
  function lineFeed() {
    screen.row++;
    while (screen.row >= screen.rows.length) newRow();
  }
  function put(ch) {
    if (screen.pendingWrap) {
      screen.pendingWrap = false;
      screen.col = 0;
      lineFeed();
    }
    const cells = screen.rows[screen.row].cells;
    while (cells.length < screen.col) cells.push({ ch: ' ', fg: screen.fg, bg: screen.bg });
    cells[screen.col] = { ch, fg: screen.fg, bg: screen.bg };
    if (screen.col === COLUMNS - 1) screen.pendingWrap = true;
    else screen.col++;
  }
  function write(text) {
    for (const ch of text) {
      if (ch === '\r') { screen.col = 0; screen.pendingWrap = false; }
      else if (ch === '\n') { screen.pendingWrap = false; lineFeed(); }
      else if (ch === '\b') {
        if (screen.pendingWrap) screen.pendingWrap = false;
        else if (screen.col > 0) screen.col--;
      } else if (ch === '\x07') { /* the speaker's tone is the host's tone() */ }
      else put(ch);
      screen.dirty.add(screen.rows[screen.row]);
    }
    scheduleRender();
  }
  function clearWindow() {
    for (const row of screen.rows) row.el.remove();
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
  function render() {
    renderPending = false;
    const cursorRow = screen.rows[screen.row];
    screen.dirty.add(cursorRow);
    for (const row of screen.dirty) {
      if (!row) continue;
      const cells = row.cells.slice();
      if (row === cursorRow && screen.cursorShown && !screen.pendingWrap) {
        while (cells.length <= screen.col) cells.push({ ch: ' ', fg: screen.fg, bg: screen.bg });
        cells[screen.col] = { ...cells[screen.col], cursor: true };
      }
      row.el.replaceChildren();
      let run = null;
      for (const cell of cells) {
        const cls = `f${cell.fg} b${cell.bg}${cell.cursor ? ' cursor' : ''}`;
        if (!run || run.className !== cls) {
          run = document.createElement('span');
          run.className = cls;
          row.el.appendChild(run);
        }
        run.textContent += cell.ch;
      }
      if (!cells.length) row.el.appendChild(document.createElement('br')); // an empty line is still a line
    }
    screen.dirty.clear();
    screen.dirty.add(cursorRow); // the cursor moves off it next time
    windowEl.scrollTop = windowEl.scrollHeight;
  }
  newRow();

  // The status row as the console draws it; its fields name it for screen
  // readers and the tab.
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
      statusEl.setAttribute('aria-label', `${fields.room}. Score ${fields.score}. Moves ${fields.moves}.`);
      document.title = fields.room ? `${fields.room} - YOL` : 'YOL';
    }
  }

  // What the game asks for, as a hint in the text field for the keyboard.
  const INPUT_HINTS = ['Type a command', 'Which one?', 'y or n', 'A number', 'Your answer', 'The saved game\'s name',
    'Press RETURN'];
  function showInputKind(kind) {
    keysEl.title = INPUT_HINTS[kind] || 'Type here';
    $('hint').textContent = keysEl.title;
    keysEl.inputMode = kind === 3 ? 'numeric' : 'text';
    document.body.dataset.input = String(kind);
  }

  // ---- Keys, as the PC keyboard gives them: characters, and the function
  // and cursor keys as their scan codes.
  const SCAN_CODES = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77, End: 79, ArrowDown: 80,
    PageDown: 81, Insert: 82, Delete: 83,
  };
  const queue = [];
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
    playedSinceAutosave = true;
    if (keyWaiter) {
      const give = keyWaiter;
      keyWaiter = null;
      give(key);
    } else {
      queue.push(key);
    }
  }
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
    const key = keyOf(event);
    if (key === null) return;
    event.preventDefault();
    pushKey(key);
  }
  // Phones type into the visible text field without key events of their own
  // (a key code of 229). The field holds one invisible character, so that
  // Backspace on an empty line still changes it and is seen.
  const KEPT = '\u200b';
  function resetField() {
    keysEl.value = KEPT;
    keysEl.setSelectionRange(1, 1);
  }
  function onInput() {
    const value = keysEl.value;
    if (!value.startsWith(KEPT)) pushKey(8);
    for (const ch of value.replace(KEPT, '')) pushKey(ch === '\n' ? 13 : ch.codePointAt(0));
    resetField();
  }
  keysEl.addEventListener('focus', resetField);
  resetField();
  document.addEventListener('keydown', onKeyDown);
  // After a button or a choice of the page, typing goes to the game again.
  document.getElementById('controls').addEventListener('change', () => keysEl.focus());
  document.getElementById('controls').addEventListener('click', (e) => {
    if (e.target.tagName === 'BUTTON') setTimeout(() => keysEl.focus(), 0);
  });
  keysEl.addEventListener('input', onInput);
  windowEl.addEventListener('click', () => { if (!window.getSelection().toString()) keysEl.focus(); });

  let audio = null;
  function startAudio() {
    if (!audio && window.AudioContext) audio = new AudioContext();
  }

  // ---- The game and its folder in the browser's storage (one IndexedDB
  // database a game, named after the folder).
  let player = null;
  let folder = '';
  let gameName = '';

  function syncStore(load) {
    return new Promise((resolve) => {
      player.FS.syncfs(load, (error) => resolve(error ? (error.message || `error ${error.errno || error}`) : ''));
    });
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

  // The autosave: asked of the game while it waits for a key (its state is
  // whole then), after a second without keys and when the tab is hidden.
  const AUTOSAVE_NOW = -2;
  let autosaveTimer = null;
  let playedSinceAutosave = false;
  function autosave() {
    clearTimeout(autosaveTimer);
    if (!running || !keyWaiter || !playedSinceAutosave) return;
    playedSinceAutosave = false;
    const give = keyWaiter;
    keyWaiter = null;
    give(AUTOSAVE_NOW);
  }
  document.addEventListener('visibilitychange', () => { if (document.hidden) autosave(); });
  window.addEventListener('pagehide', autosave);

  const host = {
    write,
    readKey() {
      if (queue.length) return Promise.resolve(queue.shift());
      if (savesChanged) refreshSaves();
      clearTimeout(autosaveTimer);
      autosaveTimer = setTimeout(autosave, 1000);
      render(); // the screen is whole whenever the player is asked
      document.body.dataset.state = 'waiting'; // for a key, with none typed ahead
      return new Promise((resolve) => { keyWaiter = resolve; });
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
    autosaved(stored) {
      if (!stored) return;
      const last = lastGame();
      if (last) localStorage.setItem('yol.last', JSON.stringify({ ...last, left: true }));
      document.body.dataset.autosaved = String(Date.now());
    },
    async ended(code) {
      running = false;
      keyWaiter = null;
      clearTimeout(autosaveTimer);
      const resume = fileHere(RESUME_FILE);
      if (resume) player.FS.unlink(`${folder}/${resume}`);
      await syncStore(false);
      refreshSaves();
      const last = lastGame();
      if (last) localStorage.setItem('yol.last', JSON.stringify({ url: last.url, local: last.local }));
      message(code === 0 ? 'The game is over.' : 'The game could not be played (see the console of the browser).');
      $('chooser').hidden = false;
      document.body.dataset.state = 'ended';
    },
  };

  // The files of a compiled game, by extension: the header must be there;
  // the player itself tells which of the others the game lacks.
  const NEEDED = ['DA1'];
  const OPTIONAL = ['DA2', 'DA3', 'DA4', 'DA5', 'D$$', 'TTL', 'INS'];

  async function fetchGame(url) {
    const slash = url.lastIndexOf('/');
    const base = url.slice(slash + 1);
    const files = {};
    for (const ext of [...NEEDED, ...OPTIONAL]) {
      const name = `${base}.${ext}`;
      const response = await fetch(url.slice(0, slash + 1) + encodeURIComponent(name));
      if (response.ok) files[name] = new Uint8Array(await response.arrayBuffer());
      else if (NEEDED.includes(ext)) throw new Error(`${name} is missing (${response.status})`);
    }
    const orderForm = await fetch(`${url.slice(0, slash + 1)}ORDERFRM.QLN`);
    if (orderForm.ok) files['ORDERFRM.QLN'] = new Uint8Array(await orderForm.arrayBuffer());
    return { name: base.toUpperCase(), files };
  }

  async function openPlayer(name) {
    player = await createYolPlayer({
      ...(release && release.wasm ? { wasmBinary: fromBase64(release.wasm) } : {}),
      yolHost: host,
      print: (line) => console.log(line),
      printErr: (line) => { console.error(line); message(line); },
    });
    gameName = name;
    folder = `/yol/${name}`;
    player.FS.mkdir('/yol');
    player.FS.mkdir(folder);
    player.FS.mount(player.FS.filesystems.IDBFS, {}, folder);
    const error = await syncStore(true);
    if (error) message(`The browser's storage cannot be read (${error}); saved games will not last.`);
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
      if (source.url) ({ name, files } = await fetchGame(source.url));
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
      const args = [];
      args.push('--autosave', `${folder}/${RESUME_FILE}`);
      if (fileHere(RESUME_FILE) && (source.resume || await offerToContinue())) args.push('--resume');
      if (params.has('seed')) args.push('--seed', params.get('seed'));
      if (params.get('nodelay') === '1') args.push('--no-delay');
      if (params.get('nopause') === '1') args.push('--no-pause');
      args.push(`${folder}/${name}`);
      running = true;
      message('');
      keysEl.focus();
      player.callMain(args);
    } catch (error) {
      message(`Cannot play this game: ${error.message}`);
      $('chooser').hidden = false;
    }
  }

  // A game left here before: continue it, or start anew.
  function offerToContinue() {
    return new Promise((resolve) => {
      const box = $('message');
      box.replaceChildren('You left this game before. ');
      for (const [label, answer] of [['Continue where you left off', true], ['New game', false]]) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        button.id = answer ? 'resume-yes' : 'resume-no';
        button.addEventListener('click', () => { box.replaceChildren(); resolve(answer); });
        box.append(button, ' ');
      }
      box.querySelector('button').focus();
    });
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
  $('upload-save').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (!file || !player) return;
    // The name a player can type at RESTORE: before its first ".", the
    // characters a saved game's name may hold ("-" is the key for UP), at
    // most 8.
    const base = file.name.split('.')[0].toUpperCase().replace(/[^A-Z0-9!#$%&'()@^_`{}~]/g, '').slice(0, 8);
    if (!base) { message('That file\'s name gives no saved game\'s name.'); return; }
    const old = fileHere(`${base}.$AV`);
    if (old) player.FS.unlink(`${folder}/${old}`);
    player.FS.writeFile(`${folder}/${base}.$AV`, new Uint8Array(await file.arrayBuffer()));
    const error = await syncStore(false);
    refreshSaves();
    message(error ? `Uploaded, but the browser did not store it (${error}).` : `Uploaded: RESTORE it as ${base}.`);
    keysEl.focus();
  });
  $('download-printer').addEventListener('click', () => {
    const name = player && fileHere(`${gameName}.PRN`);
    if (!name) { message('Nothing has been printed yet: SCRIPT starts the printer copy.'); return; }
    download(`${gameName}.txt`, player.FS.readFile(`${folder}/${name}`), 'text/plain;charset=utf-8');
  });

  // ---- Start: the game the address names, or the chooser with an offer to
  // continue the last game.
  const resume = params.get('resume') === '1';
  if (release) {
    $('play-mireton').textContent = `Play ${release.title} again`;
    $('open-game').parentElement.hidden = true;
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
