// The page in headless Chromium, played by real key presses and taps, at a
// desktop's size and at a phone's with touch: the status line, the shortcut
// keys and the key chart, all 80 columns, what screen readers are told, the
// game kept through reloads and a new browser process, saved games
// downloaded byte-identical to the native ones and uploads checked before
// they are stored, a game's failure in its own words, the keyboard's reach,
// the settings, the phone's joined paragraphs and key bar, and play with no
// network after a visit.
//   node tests/web/page_test.js   (after ./web.sh and a native build)
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Browser, serve } = require('./browser');

const root = path.resolve(__dirname, '../..');
const native = process.env.YOL_BINARY || path.join(root, 'build/yol');
const site = path.join(root, 'build-web/site');
const walk = fs.readFileSync(path.join(root, 'games/mireton/walkthrough.txt'), 'utf8').split('\n').filter(Boolean);
const lines = (list) => list.map((l) => `${l}\n`).join('');
const LANTERN = `game LANTERN
treasure yard
room yard "Mill Yard"
  north mill
  description {
    A muddy yard.
  }
end
room mill "Inside the Mill"
  south yard
  description {
    Flour dust hangs in the air.
  }
end
noun lantern
  adjective old
  short "An old lantern hangs from a hook."
  in mill
  light_source
  points 10
end
message done "You carry the lantern out into the rain. Well done!"
message rang "Ding."
verb ring
command RING
  DO_TONE 440 300
  DO_MESSAGE rang
end
command DROP lantern
  IF_ROOM_EQ yard
  IF_CARRIED lantern
  DO_MESSAGE done
  DO_WIN_HERE
end
`;
const temp = (prefix) => fs.mkdtempSync(path.join(os.tmpdir(), prefix));

// Plays the input natively in a fresh copy of the game; gives the folder.
function playNatively(input) {
  const dir = temp('yol-native-');
  const game = path.join(site, 'games/mireton');
  for (const name of fs.readdirSync(game)) fs.copyFileSync(path.join(game, name), path.join(dir, name));
  execFileSync(native, ['--plain', '--no-delay', '--seed', '7', path.join(dir, 'MIRETON')], { input });
  return dir;
}

async function idle(page) {
  await page.waitFor("document.body.dataset.state === 'waiting'", 'the game to wait for a key');
}

async function waitForFile(file) {
  for (let i = 0; i < 200 && !fs.existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
  assert.ok(fs.existsSync(file), `${file} was not downloaded`);
}

// Opens the game's address and plays past the introduction, without the
// instructions.
async function newGame(page, url) {
  await page.goto(url);
  await page.waitForText('Hit <RETURN> to continue');
  await page.type('\nn\n');
  await idle(page);
}

async function status(page) {
  return page.evaluate("document.querySelector('#status .row-text').textContent");
}

// The changes to the page's live regions (what a screen reader announces),
// from now on, as "ID:text" in window.liveChanges.
async function watchLiveRegions(page) {
  await page.evaluate(`(() => {
    window.liveChanges = [];
    const observer = new MutationObserver((records) => {
      for (const r of records) {
        if (r.type === 'childList' && !r.addedNodes.length) continue; // an old announcement taken away
        const region = (r.target.closest ? r.target : r.target.parentElement).closest('[aria-live]');
        window.liveChanges.push(region.id + ':' + [...r.addedNodes].map((n) => n.textContent).join(''));
      }
    });
    for (const region of document.querySelectorAll('[aria-live]')) {
      observer.observe(region, { childList: true, subtree: true, characterData: true });
    }
  })()`);
}

// The text field as the accessibility tree gives it: its name and value.
async function fieldInTree(page) {
  const { nodes } = await page.call('Accessibility.getFullAXTree');
  const field = nodes.find((n) => n.role && n.role.value === 'textbox');
  return { name: field.name && field.name.value, value: field.value && field.value.value };
}

async function step(name, body) {
  await body();
  console.log(`ok - ${name}`);
}

(async () => {
  const server = await serve(site);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const game = `${origin}/index.html?game=games/mireton/MIRETON&seed=7&nodelay=1`;
  const profile = temp('yol-profile-');
  const downloads = temp('yol-downloads-');
  let browser = await Browser.launch(profile, downloads);
  let page = browser.page;
  await page.viewport(1280, 800);
  const lantern = temp('yol-own-');
  fs.writeFileSync(path.join(lantern, 'lantern.qln'), LANTERN);
  execFileSync(path.join(root, 'build/qlnmake'), [path.join(lantern, 'lantern.qln'), '-o', lantern]);
  try {
    await step('an address whose seed is no number, or whose game is on another site, is named, and no game starts', async () => {
      for (const [query, said] of [
        ['seed=x7', 'seed=x7 in the address is not a whole number from 0 to 4294967295'],
        ['seed=4294967296', 'seed=4294967296 in the address is not a whole number from 0 to 4294967295'],
        ['game=http://elsewhere.example/games/MIRETON', 'game=http://elsewhere.example/games/MIRETON in the address is not a path on this site'],
        ['game=//elsewhere.example/MIRETON', 'game=//elsewhere.example/MIRETON in the address is not a path on this site'],
      ]) {
        await page.goto(`${origin}/index.html?${query}${query.startsWith('seed') ? '&game=games/mireton/MIRETON' : ''}`);
        await page.waitFor("document.getElementById('message').textContent.startsWith('Cannot')", 'the address refused');
        assert.strictEqual(await page.evaluate("document.getElementById('message').textContent"), `Cannot play this game: ${said}`);
        assert.strictEqual(await page.evaluate("document.getElementById('chooser').hidden"), false);
      }
    });

    await step('the page starts the game and shows the status line, asking for no file the folder lacks', async () => {
      server.missing.length = 0;
      await newGame(page, game);
      assert.match(await status(page), /^ Causeway End +SCORE: 0 +MOVE: 0/);
      assert.deepStrictEqual(server.missing.filter((p) => p !== '/favicon.ico'), []);
    });

    await step('letters and RETURN play; F7 and "?" are the shortcut keys', async () => {
      await page.type(lines(walk.slice(0, 12)));
      await page.press('F7');
      await page.waitForText('You are carrying the following:');
      await page.press('?');
      await page.waitForText('EXPLAIN KEYS');
      const chart = await page.windowText();
      assert.ok(chart.includes('    ┌─────────┬─────────┐     ┌─────────┬─────────┬─────────┬─────────┐'), chart);
      await page.press('Enter');
      await idle(page);
      assert.match(await status(page), /SCORE: 0 +MOVE: 14/);
    });

    await step('all 80 columns show beside the scroll bar once the play window scrolls', async () => {
      const fit = JSON.parse(await page.evaluate(`(() => {
        const w = document.getElementById('window');
        const row = [...w.querySelectorAll('.row')].find((r) => r.textContent.startsWith('    ┌'));
        const range = document.createRange();
        range.selectNodeContents(row);
        const text = range.getBoundingClientRect();
        const box = w.getBoundingClientRect();
        return JSON.stringify({ scrolls: w.scrollHeight > w.clientHeight, column80: text.left + text.width / row.textContent.length * 80,
          right: box.left + w.clientLeft + w.clientWidth });
      })()`));
      assert.ok(fit.scrolls, 'the play window scrolls');
      assert.ok(fit.column80 <= fit.right + 0.5, `column 80 ends at ${fit.column80}px, the window's text area at ${fit.right}px`);
    });

    const keysToSave = `\nN\n${lines(walk.slice(0, 12))}\x1bA?\nSAVE\nWEB1\n`;
    await step('no row covers the descenders of the row above: a row is as tall as its text', async () => {
      const sizes = await page.evaluate(`(() => {
        const rows = [...document.querySelectorAll('#window .row')].filter((r) => r.textContent.trim() !== '');
        const row = rows[rows.length - 1];
        const range = document.createRange();
        range.selectNodeContents(row);
        return JSON.stringify({ row: row.getBoundingClientRect().height, text: range.getClientRects()[0].height });
      })()`);
      const { row, text } = JSON.parse(sizes);
      assert.ok(row >= text - 0.5, `a row is ${row}px high, its text ${text}px`);
    });

    await step('a saved game downloads byte-identical to the native one', async () => {
      await page.type('SAVE\nWEB1\n');
      await idle(page);
      await page.evaluate("document.getElementById('saves').value = 'WEB1.$AV'");
      await page.evaluate("document.getElementById('download-save').click()");
      await waitForFile(path.join(downloads, 'WEB1.$AV'));
      const nativeSave = fs.readFileSync(path.join(playNatively(keysToSave), 'WEB1.$AV'));
      assert.ok(fs.readFileSync(path.join(downloads, 'WEB1.$AV')).equals(nativeSave));
    });

    await step('the line editor: Ctrl-U erases the line, Alt-Up recalls the line before', async () => {
      await page.type('XYZ');
      await page.press('u', 2);
      await page.type('LOOK\n');
      await idle(page);
      await page.press('ArrowUp', 1);
      await page.press('Enter');
      await idle(page);
      const rows = (await page.windowText()).split('\n').filter((row) => row.startsWith('What Now? '));
      assert.deepStrictEqual(rows.slice(-3, -1), ['What Now? LOOK', 'What Now? LOOK'], rows.join('\n'));
    });

    await step('the text field shows the line being typed, and an edit of it, as a phone\'s keyboard makes, is typed', async () => {
      await page.evaluate("document.getElementById('keys').focus()");
      await page.call('Input.insertText', { text: 'LOOX' });
      await page.waitFor("document.getElementById('keys').value === 'LOOX'", 'the field to show the line');
      await page.evaluate(`(() => {
        const field = document.getElementById('keys');
        field.value = 'LOO';  // a phone's Backspace takes the field's last character
        field.dispatchEvent(new InputEvent('input', { inputType: 'deleteContentBackward' }));
      })()`);
      await page.call('Input.insertText', { text: 'k' });
      await page.press('Enter');
      await idle(page);
      const rows = (await page.windowText()).split('\n').filter((row) => row.startsWith('What Now? '));
      assert.strictEqual(rows[rows.length - 2], 'What Now? LOOK', rows.join('\n'));
      assert.strictEqual(await page.evaluate("document.getElementById('keys').value"), '');
    });

    await step('a screen reader hears each answer once when it is complete, never the typing, and the room when it changes', async () => {
      await watchLiveRegions(page);
      await page.type('INVENTOR');
      await page.waitFor("document.getElementById('keys').value === 'INVENTOR'", 'the typed line in the field');
      assert.deepStrictEqual(await page.evaluate('window.liveChanges'), []);
      assert.deepStrictEqual(await fieldInTree(page), { name: 'Type a command', value: 'INVENTOR' });
      await page.type('Y\n');
      await idle(page);
      const changes = await page.evaluate('window.liveChanges');
      assert.strictEqual(changes.length, 1, changes.join('\n'));
      assert.ok(changes[0].startsWith('said:You are carrying the following:'), changes[0]);
      assert.ok(!changes[0].includes('INVENTORY') && !changes[0].includes('What Now?'), changes[0]);
      assert.deepStrictEqual(await fieldInTree(page), { name: 'Type a command', value: undefined });
      await page.type('W\n');
      await idle(page);
      const moved = await page.evaluate('window.liveChanges');
      assert.deepStrictEqual(moved.filter((c) => c.startsWith('status-said')), ['status-said:Chapel Yard. Score 0.']);
      // The paragraph is said with its lines joined at the soft line end.
      assert.ok(moved.some((c) => c.includes('far above. A ladder climbs up') || c.startsWith('said:')), moved.join('\n'));
      await page.type('E\n');
      await idle(page);
      const back = (await page.evaluate('window.liveChanges')).filter((c) => c.startsWith('said:')).pop();
      assert.ok(back.includes('from the bell far above. A ladder climbs up'), back);
    });

    await step('COLORS sets the play window\'s colours from the PC\'s sixteen', async () => {
      await page.type('COLORS WHITE YELLOW BLUE\n');
      await idle(page);
      const look = await page.evaluate(`(() => {
        const span = [...document.querySelectorAll('#window span')].find((s) => s.textContent.includes('What Now?'));
        const style = getComputedStyle(span);
        return [style.color, style.backgroundColor, getComputedStyle(document.getElementById('window')).backgroundColor];
      })()`);
      assert.deepStrictEqual(look, ['rgb(255, 255, 255)', 'rgb(0, 0, 170)', 'rgb(0, 0, 170)']);
    });

    for (const wait of [0, 300]) {
      await step(`a reload ${wait} ms after RETURN offers to continue from that line, straight at the prompt with the last screen`, async () => {
        await page.type('SCORE\n');
        if (wait) await new Promise((r) => setTimeout(r, wait));
        await page.reload();
        await page.waitFor("document.getElementById('resume-yes')", 'the offer to continue');
        await page.evaluate("document.getElementById('resume-yes').click()");
        await idle(page);
        const shown = await page.windowText();
        assert.ok(/What Now\? SCORE\s+You have seen [^]*possible 100 points\.[^]*\s+What Now\?\s*$/.test(shown), shown.slice(-400));
        assert.ok(!shown.includes('Hit <RETURN>') && !shown.includes('instructions'), shown.slice(-400));
        assert.match(await status(page), /Foot of the Bell Tower +SCORE: 0 +MOVE: 2\d/);
      });
    }

    await step('a browser killed after a command continues from it in a new browser process', async () => {
      await page.type('LOOK\n');
      await idle(page);
      const kept = await page.evaluate("JSON.parse(localStorage.getItem('yol.kept.MIRETON')).count");
      await page.waitFor(`document.body.dataset.autosaved === '${kept}'`, 'the game stored by the browser');
      const left = await status(page);
      await browser.kill();
      browser = await Browser.launch(profile, downloads);
      page = browser.page;
      await page.viewport(1280, 800);
      await page.goto(game);
      await page.waitFor("document.getElementById('resume-yes')", 'the offer to continue');
      await page.evaluate("document.getElementById('resume-yes').click()");
      await idle(page);
      assert.strictEqual(await status(page), left);
      await page.type(lines(walk.slice(12)));
      await page.waitForText('You have won the game');
      await page.waitForText('restored 0 times');
      await page.waitFor("document.body.dataset.state === 'ended'", 'the end of the game');
      assert.strictEqual(await page.evaluate("document.getElementById('keys').placeholder"), 'The game has ended');
    });

    await step('a save made in an earlier browser process restores and wins', async () => {
      await page.goto(game);
      await page.waitForText('Hit <RETURN> to continue');
      assert.ok(!(await page.evaluate("document.getElementById('resume-yes')")), 'a game that ended is not offered');
      await page.type('\nn\nRESTORE\nWEB1\n');
      await idle(page);
      await page.type(lines(walk.slice(12)));
      await page.waitForText('You have won the game');
      await page.waitForText('restored 1 times');
      await page.waitFor("document.body.dataset.state === 'ended'", 'the end of the game');
    });

    const uploaded = async (file) => {
      await page.evaluate("document.getElementById('message').textContent = ''");
      await page.setFiles('#upload-save', [file]);
      await page.waitFor("document.getElementById('message').textContent !== ''", 'the upload\'s outcome');
      return page.evaluate("document.getElementById('message').textContent");
    };
    const savesListed = () => page.evaluate("[...document.getElementById('saves').options].map((o) => o.value).join(' ')");
    await step('an uploaded native save restores', async () => {
      const dir = playNatively(`\nN\n${lines(walk.slice(0, 20))}SAVE\nNATIVE1\n`);
      await newGame(page, game);
      assert.strictEqual(await uploaded(path.join(dir, 'NATIVE1.$AV')), 'Uploaded: RESTORE it as NATIVE1.');
      await page.type('RESTORE\nNATIVE1\n');
      await idle(page);
      // The rest of the walkthrough wins only from where the native game was saved.
      await page.type(lines(walk.slice(20)));
      await page.waitForText('You have won the game');
    });

    await step('an upload that is no saved game of this one is refused with its reason, and nothing is stored', async () => {
      await newGame(page, game);
      const dir = temp('yol-uploads-');
      const other = temp('yol-other-');
      for (const name of fs.readdirSync(lantern)) fs.copyFileSync(path.join(lantern, name), path.join(other, name));
      execFileSync(native, ['--plain', '--no-delay', path.join(other, 'LANTERN')], { input: 'SAVE\nOTHER\n' });
      fs.copyFileSync(path.join(other, 'OTHER.$AV'), path.join(dir, 'OTHER.$AV'));
      fs.writeFileSync(path.join(dir, 'NOISE.$AV'), Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]));
      fs.writeFileSync(path.join(dir, 'EMPTY.$AV'), '');
      fs.writeFileSync(path.join(dir, 'HUGE.$AV'), Buffer.alloc(5 << 20, 'A'));
      const before = await savesListed();
      for (const [file, reason] of [
        ['NOISE.$AV', 'NOISE.$AV was not uploaded: File NOISE.$AV is not a saved game - can\'t restore'],
        ['EMPTY.$AV', /^EMPTY\.\$AV was not uploaded: Saved game EMPTY\.\$AV is incomplete \(it holds 0 of \d+ lines\) - can't restore$/],
        ['OTHER.$AV', 'OTHER.$AV was not uploaded: Saved from game "LANTERN.DAT" - can\'t restore'],
        ['HUGE.$AV', 'HUGE.$AV was not uploaded: it is larger than a saved game can be (1048576 bytes).'],
      ]) {
        const said = await uploaded(path.join(dir, file));
        if (typeof reason === 'string') assert.strictEqual(said, reason);
        else assert.match(said, reason);
      }
      assert.strictEqual(await savesListed(), before);
    });

    await step('an upload with the name of a saved game here replaces it only when the player says so', async () => {
      const early = playNatively('\nN\nREAD SIGN\nN\nSAVE\nNATIVE1\n');
      assert.strictEqual(await uploaded(path.join(early, 'NATIVE1.$AV')),
        'A saved game NATIVE1 is here already. Replace it with NATIVE1.$AV? Replace itKeep the one here');
      await page.evaluate("document.getElementById('replace-no').click()");
      assert.strictEqual(await page.evaluate("document.getElementById('message').textContent"),
        'NATIVE1.$AV was not uploaded; NATIVE1 is as it was.');
      await page.type('RESTORE\nNATIVE1\n');
      await idle(page);
      const kept = await status(page);
      assert.ok(!kept.includes('Village Green'), kept);
      await page.setFiles('#upload-save', [path.join(early, 'NATIVE1.$AV')]);
      await page.waitFor("document.getElementById('replace-yes')", 'the question');
      await page.evaluate("document.getElementById('replace-yes').click()");
      await page.waitFor("document.getElementById('message').textContent === 'Uploaded: RESTORE it as NATIVE1.'", 'the upload');
      await page.type('RESTORE\nNATIVE1\n');
      await idle(page);
      assert.match(await status(page), /^ Village Green /);
    });

    const lanternFiles = (leaveOut) => {
      const dir = temp('yol-lower-');
      return fs.readdirSync(lantern).filter((n) => n.startsWith('LANTERN.') && n !== leaveOut).map((n) => {
        fs.copyFileSync(path.join(lantern, n), path.join(dir, n.toLowerCase()));
        return path.join(dir, n.toLowerCase());
      });
    };
    await step('a game of one\'s own with a file missing says why it cannot be played, in the player\'s words', async () => {
      await page.goto(`${origin}/index.html?nodelay=1`);
      await page.setFiles('#open-game', lanternFiles('LANTERN.DA3'));
      await page.waitFor("document.body.dataset.state === 'ended'", 'the end of the game');
      const said = await page.evaluate("document.getElementById('message').textContent");
      assert.match(said, /^The game could not be played\.\nyol: .*LANTERN\.DA3/i, said);
    });

    await step('a game of one\'s own, its files chosen with names in lower case, plays to its end with a tone', async () => {
      // The tones the page plays, as Web Audio oscillators started.
      await page.call('Page.addScriptToEvaluateOnNewDocument', { source: `
        window.tonesPlayed = [];
        window.AudioContext = class extends window.AudioContext {
          createOscillator() {
            const oscillator = super.createOscillator();
            const start = oscillator.start.bind(oscillator);
            oscillator.start = (...when) => { window.tonesPlayed.push(oscillator.frequency.value); start(...when); };
            return oscillator;
          }
        };` });
      await page.goto(`${origin}/index.html?nodelay=1`);
      await page.setFiles('#open-game', lanternFiles());
      await page.waitForText('What Now?');
      const keys = 'SCRIPT\nRING\nN\nGET LANTERN\nS\nDROP LANTERN\n';
      await page.type(keys);
      await page.waitFor('window.tonesPlayed.includes(440)', 'the tone of 440 Hz');
      await page.waitForText('Well done!');
      await page.waitForText('Your score is 10 out of a possible 10 points.');
      await page.waitFor("document.body.dataset.state === 'ended'", 'the end of the game');
      await page.evaluate("document.getElementById('download-printer').click()");
      await waitForFile(path.join(downloads, 'LANTERN.txt'));
      const dir = temp('yol-printed-');
      for (const name of fs.readdirSync(lantern)) fs.copyFileSync(path.join(lantern, name), path.join(dir, name));
      execFileSync(native, ['--plain', '--no-delay', path.join(dir, 'LANTERN')], { input: keys });
      assert.strictEqual(fs.readFileSync(path.join(downloads, 'LANTERN.txt'), 'utf8'),
        fs.readFileSync(path.join(dir, 'LANTERN.PRN'), 'utf8'));
    });

    await step('Tab reaches every control, "Open a game" and "Upload" among them, and Enter opens the file chooser', async () => {
      const reached = async (presses) => {
        const ids = [];
        for (let k = 0; k < presses; k++) {
          await page.press('Tab');
          ids.push(await page.evaluate('document.activeElement.id'));
        }
        return ids;
      };
      await page.goto(`${origin}/index.html`);
      const chooser = await reached(8);
      for (const id of ['play-mireton', 'open-game-button', 'font-size', 'theme', 'f5-to-game']) assert.ok(chooser.includes(id), `${id}: ${chooser}`);
      await page.goto(game);
      await page.waitFor("document.getElementById('resume-no')", 'the offer to continue');
      await page.evaluate("document.getElementById('resume-no').click()");
      await page.waitForText('Hit <RETURN> to continue');
      await page.evaluate('document.activeElement.blur()');
      const playing = await reached(12);
      for (const id of ['saves', 'download-save', 'upload-save-button', 'download-printer', 'download-transcript', 'window', 'keys']) {
        assert.ok(playing.includes(id), `${id}: ${playing}`);
      }
      await page.call('Page.setInterceptFileChooserDialog', { enabled: true });
      const opened = new Promise((resolve) => browser.listeners.push((m) => { if (m.method === 'Page.fileChooserOpened') resolve(m.params.mode); }));
      await page.evaluate("document.getElementById('upload-save-button').focus()");
      await page.press('Enter');
      assert.strictEqual(await opened, 'selectSingle');
      await page.call('Page.setInterceptFileChooserDialog', { enabled: false });
    });

    await step('the font size and the colour theme are kept across visits', async () => {
      await page.evaluate(`(() => {
        for (const [id, value] of [['font-size', '18'], ['theme', 'light']]) {
          const select = document.getElementById(id);
          select.value = value;
          select.dispatchEvent(new Event('change', { bubbles: true }));
        }
      })()`);
      await page.reload();
      const kept = await page.evaluate(`[document.getElementById('font-size').value, document.getElementById('theme').value,
        getComputedStyle(document.getElementById('screen')).fontSize, getComputedStyle(document.getElementById('window')).backgroundColor]`);
      assert.deepStrictEqual(kept, ['18', 'light', '18px', 'rgb(255, 255, 255)']);
      // In a system's forced colours the cursor and the status band keep colours of their own.
      await page.call('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
      await page.waitForText('Hit <RETURN> to continue');
      await page.type('\n');
      await page.waitForText('Would you like to read the instructions');
      const forced = await page.evaluate(`(() => {
        const colours = (el) => [getComputedStyle(el).color, getComputedStyle(el).backgroundColor];
        return [colours(document.querySelector('#window .cursor')), colours(document.getElementById('status')),
          colours(document.getElementById('window'))];
      })()`);
      await page.call('Emulation.setEmulatedMedia', { features: [] });
      assert.notDeepStrictEqual(forced[0], forced[2], JSON.stringify(forced));
      assert.notDeepStrictEqual(forced[1], forced[2], JSON.stringify(forced));
      await page.evaluate("localStorage.removeItem('yol.settings')");
    });

    await step('"Transcript" downloads the whole session from its first screen, through a reload, as --transcript writes it', async () => {
      await page.goto(game);
      await page.waitForText('Hit <RETURN> to continue');
      await page.type('\nN\nREAD SIGN\n');
      await idle(page);
      await page.reload();
      await page.waitFor("document.getElementById('resume-yes')", 'the offer to continue');
      await page.evaluate("document.getElementById('resume-yes').click()");
      await idle(page);
      await page.type('N\nQUIT\nY\n');
      await page.waitFor("document.body.dataset.state === 'ended'", 'the end of the game');
      await page.evaluate("document.getElementById('download-transcript').click()");
      await waitForFile(path.join(downloads, 'MIRETON-transcript.txt'));
      const dir = playNatively('');
      execFileSync(native, ['--plain', '--no-delay', '--seed', '7', '--transcript', path.join(dir, 'T.txt'), path.join(dir, 'MIRETON')],
        { input: '\nN\nREAD SIGN\nN\nQUIT\nY\n' });
      assert.strictEqual(fs.readFileSync(path.join(downloads, 'MIRETON-transcript.txt'), 'utf8'),
        fs.readFileSync(path.join(dir, 'T.txt'), 'utf8'));
    });

    await step('a key ends the credits\' timed wait early', async () => {
      await page.goto(game.replace('&nodelay=1', ''));
      await page.waitForText('Marrowvale');
      const pressed = Date.now();
      await page.press('Enter');
      await page.waitForText('Hit <RETURN> to continue', 0, 10);
      assert.ok(Date.now() - pressed < 2500, `the credits waited ${Date.now() - pressed} ms after the key`);
    });

    await step('on a phone: paragraphs joined and wrapped, a compact header, no F5, the key bar moves the player, the chart in one column, and the walkthrough wins', async () => {
      await page.viewport(390, 844, true);
      await page.goto(game);
      await page.waitForText('Hit <RETURN> to continue');
      await page.type('\nn\nREAD SIGN\nN\n');
      await idle(page);
      const looks = JSON.parse(await page.evaluate(`JSON.stringify((() => {
        const w = document.getElementById('window');
        return { text: w.innerText, overflow: w.scrollWidth - w.clientWidth, header: document.querySelector('header').offsetHeight,
          f5: document.getElementById('f5-box').offsetParent === null, bar: !document.getElementById('keybar').hidden };
      })())`));
      assert.ok(looks.text.includes('ringed by empty cottages. A smithy stands to the east'), looks.text.slice(-600));
      assert.ok(looks.overflow <= 0, `the play window is ${looks.overflow}px too wide`);
      assert.ok(looks.header <= 40, `the header is ${looks.header}px high`);
      assert.ok(looks.f5 && looks.bar, JSON.stringify(looks));
      await page.type('GET BONE\n');
      await idle(page);
      await page.tap('#keybar button[aria-label="East"]');
      await page.waitFor("document.querySelector('#status .fields').textContent.startsWith('Smithy')", 'the move east');
      await page.tap('#keybar button[aria-label="The key chart"]');
      await page.waitForText('EXPLAIN KEYS');
      await page.waitFor("document.querySelector('.chart-right')", 'the chart');
      const chart = JSON.parse(await page.evaluate(`JSON.stringify((() => {
        const w = document.getElementById('window');
        const widest = Math.max(...[...w.querySelectorAll('.row.chart'), document.querySelector('.chart-right')].map((r) => {
          const range = document.createRange();
          range.selectNodeContents(r.firstChild);
          return range.getBoundingClientRect().width;
        }));
        const right = document.querySelector('.chart-right');
        return { fits: widest <= w.clientWidth, right: right.offsetHeight > 0 && right.textContent };
      })())`));
      assert.ok(chart.fits && chart.right.includes('NORTHWEST') && chart.right.includes('CURSOR KEYS'), JSON.stringify(chart));
      await page.tap('#keybar button[aria-label="Return"]');
      await idle(page);
      await page.type(lines(walk.slice(4)));
      await page.waitForText('You have won the game');
      await page.viewport(1280, 800);
    });

    await step('after a visit the page plays with no network', async () => {
      server.close();
      server.closeAllConnections();
      await page.goto(game);
      await page.waitForText('Hit <RETURN> to continue');
      await page.type('\nn\nN\n');
      await page.waitForText('village green');
    });
  } finally {
    await browser.close();
    server.close();
  }
})().catch((error) => {
  console.error(error.stack || error.message);
  process.exit(1);
});
