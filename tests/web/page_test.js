// The page in headless Chromium, played by real key presses: the status line,
// the shortcut keys and the key chart, a save that lasts into a new browser
// process, a saved game downloaded byte-identical to the native one and a
// native one uploaded and restored, and the offer to continue a game whose
// tab was closed.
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

async function step(name, body) {
  await body();
  console.log(`ok - ${name}`);
}

(async () => {
  const server = await serve(site);
  const game = `http://127.0.0.1:${server.address().port}/index.html?game=games/mireton/MIRETON&seed=7&nodelay=1`;
  const profile = temp('yol-profile-');
  const downloads = temp('yol-downloads-');
  let browser = await Browser.launch(profile, downloads);
  let page = browser.page;
  try {
    await step('a seed in the address that is not a number is named, and no game starts', async () => {
      for (const seed of ['x7', '4294967296']) {
        await page.goto(game.replace('seed=7', `seed=${seed}`));
        await page.waitFor(`document.getElementById('message').textContent.includes('seed=${seed}')`, 'the seed named');
        assert.strictEqual(await page.evaluate("document.getElementById('message').textContent"),
          `Cannot play this game: seed=${seed} in the address is not a whole number from 0 to 4294967295`);
        assert.strictEqual(await page.evaluate("document.getElementById('chooser').hidden"), false);
      }
    });

    await step('the page starts the game and shows the status line', async () => {
      await page.goto(game);
      await page.waitForText('Hit <RETURN> to continue');
      await page.type('\nn\n');
      await idle(page);
      const status = await page.evaluate("document.querySelector('#status .row-text').textContent");
      assert.match(status, /^ Causeway End +SCORE: 0 +MOVE: 0/, status);
      assert.strictEqual(await page.evaluate("document.getElementById('window').getAttribute('role')"), 'log');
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
      const status = await page.evaluate("document.querySelector('#status .row-text').textContent");
      assert.match(status, /SCORE: 0 +MOVE: 14/, status);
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

    await step('text put into the text field, as a phone\'s keyboard does, is typed', async () => {
      await page.evaluate("document.getElementById('keys').focus()");
      await page.call('Input.insertText', { text: 'LOOX' });
      await page.evaluate(`(() => {
        const field = document.getElementById('keys');
        field.value = '';  // a phone's Backspace takes the field's last character
        field.dispatchEvent(new InputEvent('input', { inputType: 'deleteContentBackward' }));
      })()`);
      await page.call('Input.insertText', { text: 'K' });
      await page.press('Enter');
      await idle(page);
      const rows = (await page.windowText()).split('\n').filter((row) => row.startsWith('What Now? '));
      assert.strictEqual(rows[rows.length - 2], 'What Now? LOOK', rows.join('\n'));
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

    await step('a new browser process on the same profile continues the game that was left', async () => {
      await page.type('N\n');
      await idle(page);
      await page.waitFor('document.body.dataset.autosaved', 'the autosave');
      const left = await page.evaluate("document.querySelector('#status .row-text').textContent");
      await browser.close();
      browser = await Browser.launch(profile, downloads);
      page = browser.page;
      await page.goto(game);
      await page.waitFor("document.getElementById('resume-yes')", 'the offer to continue');
      await page.evaluate("document.getElementById('resume-yes').click()");
      await page.waitForText('Hit <RETURN> to continue');
      await page.type('\nn\n');
      await idle(page);
      assert.strictEqual(await page.evaluate("document.querySelector('#status .row-text').textContent"), left);
      await page.type(lines(['S', ...walk.slice(12)]));
      await page.waitForText('You have won the game');
      await page.waitForText('restored 0 times');
      await page.waitFor("document.body.dataset.state === 'ended'", 'the end of the game');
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

    await step('an uploaded native save restores', async () => {
      const dir = playNatively(`\nN\n${lines(walk.slice(0, 20))}SAVE\nNATIVE1\n`);
      await page.goto(game);
      await page.waitForText('Hit <RETURN> to continue');
      await page.type('\nn\n');
      await idle(page);
      await page.setFiles('#upload-save', [path.join(dir, 'NATIVE1.$AV')]);
      await page.waitFor("document.getElementById('message').textContent.includes('NATIVE1')", 'the upload');
      await page.type('RESTORE\nNATIVE1\n');
      await idle(page);
      // The rest of the walkthrough wins only from where the native game was saved.
      await page.type(lines(walk.slice(20)));
      await page.waitForText('You have won the game');
    });

    await step('a game of one\'s own, its files chosen with names in lower case, plays to its end with a tone', async () => {
      const dir = temp('yol-own-');
      fs.writeFileSync(path.join(dir, 'lantern.qln'), LANTERN);
      execFileSync(path.join(root, 'build/qlnmake'), [path.join(dir, 'lantern.qln'), '-o', dir]);
      const files = fs.readdirSync(dir).filter((n) => n.startsWith('LANTERN.')).map((n) => {
        fs.renameSync(path.join(dir, n), path.join(dir, n.toLowerCase()));
        return path.join(dir, n.toLowerCase());
      });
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
      await page.goto(game.replace(/\?.*/, '?nodelay=1'));
      await page.setFiles('#open-game', files);
      await page.waitForText('What Now?');
      const keys = 'SCRIPT\nRING\nN\nGET LANTERN\nS\nDROP LANTERN\n';
      await page.type(keys);
      await page.waitFor('window.tonesPlayed.includes(440)', 'the tone of 440 Hz');
      await page.waitForText('Well done!');
      await page.waitForText('Your score is 10 out of a possible 10 points.');
      await page.waitFor("document.body.dataset.state === 'ended'", 'the end of the game');
      await page.evaluate("document.getElementById('download-printer').click()");
      await waitForFile(path.join(downloads, 'LANTERN.txt'));
      execFileSync(native, ['--plain', '--no-delay', path.join(dir, 'LANTERN')], { input: keys });
      assert.strictEqual(fs.readFileSync(path.join(downloads, 'LANTERN.txt'), 'utf8'),
        fs.readFileSync(path.join(dir, 'LANTERN.PRN'), 'utf8'));
    });

    await step('a key ends the credits\' timed wait early', async () => {
      await page.goto(game.replace('&nodelay=1', ''));
      await page.waitForText('Marrowvale');
      const pressed = Date.now();
      await page.press('Enter');
      await page.waitForText('Hit <RETURN> to continue', 0, 10);
      assert.ok(Date.now() - pressed < 2500, `the credits waited ${Date.now() - pressed} ms after the key`);
    });
  } finally {
    await browser.close();
    server.close();
  }
})().catch((error) => {
  console.error(error.stack || error.message);
  process.exit(1);
});
