// The browser build under Node plays like the native plain console, byte for
// byte: the transcript, the saved games and the printer copy it writes.
//   node --no-experimental-fetch tests/web/node_test.js   (after ./web.sh and a native build)
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { playInNode, playJsonInNode } = require('./node_player');

const root = path.resolve(__dirname, '../..');
const native = process.env.YOL_BINARY || path.join(root, 'build/yol');
const playerJs = path.join(root, 'build-web/yol-player.js');
const game = path.join(root, 'build-web/site/games/mireton');
const walkthrough = fs.readFileSync(path.join(root, 'games/mireton/walkthrough.txt'), 'utf8').split('\n').filter(Boolean);
const start = '\nN\n'; // past the introduction, no instructions
const lines = (list) => list.map((l) => `${l}\n`).join('');

const cases = [
  { name: 'the walkthrough wins', input: start + lines(walkthrough), expect: 'You have won the game' },
  {
    name: 'a save, more moves, a restore, then the win, with the printer copy on',
    input: start + lines(['SCRIPT', ...walkthrough.slice(0, 12), 'SAVE', 'WEB1', 'S', 'W', 'RESTORE', 'WEB1',
      ...walkthrough.slice(12)]),
    expect: 'restored 1 times',
    files: ['WEB1.$AV', 'MIRETON.PRN'],
  },
  { name: 'the end of input mid-game ends with the score report', input: `${start}N\nGET BONE\n`, expect: 'Your score is' },
  { name: 'function keys, "?" and backspace at the prompt', input: `${start}\x1bA?\nXY\bZ\n`, expect: 'EXPLAIN KEYS' },
];

function folderWithGame() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'yol-web-'));
  for (const name of fs.readdirSync(game)) fs.copyFileSync(path.join(game, name), path.join(dir, name));
  return dir;
}

(async () => {
  for (const c of cases) {
    const nativeDir = folderWithGame();
    const webDir = folderWithGame();
    const expected = execFileSync(native, ['--plain', '--no-delay', '--seed', '7', path.join(nativeDir, 'MIRETON')],
      { input: c.input }).toString('utf8');
    const web = await playInNode(playerJs, webDir, Buffer.from(c.input), ['--no-delay', '--seed', '7', '@GAME@/MIRETON']);
    assert.strictEqual(web.code, 0, c.name);
    assert.ok(expected.includes(c.expect), `${c.name}: the native run lacks ${c.expect}`);
    assert.strictEqual(web.out, expected, c.name);
    for (const file of c.files || []) {
      assert.ok(fs.readFileSync(path.join(webDir, file)).equals(fs.readFileSync(path.join(nativeDir, file))), `${c.name}: ${file}`);
    }
    console.log(`ok - ${c.name}`);
  }

  // A program in the page plays through the protocol's events as one plays
  // `yol --json` through its pipes: the same events, byte for byte.
  const messages = ['', 'N', ...walkthrough, 'not json', '{"type":"key","code":65}'].map(
    (text) => (text.startsWith('{') || text === 'not json' ? text : JSON.stringify({ type: 'line', text })));
  const nativeEvents = execFileSync(native, ['--json', '--no-delay', '--seed', '7', path.join(folderWithGame(), 'MIRETON')],
    { input: messages.map((m) => `${m}\n`).join('') }).toString('utf8');
  const webEvents = await playJsonInNode(playerJs, folderWithGame(), messages, ['--json', '--no-delay', '--seed', '7', '@GAME@/MIRETON']);
  assert.ok(nativeEvents.includes('"type":"end"'), nativeEvents.slice(-500));
  assert.strictEqual(webEvents.events, nativeEvents);
  console.log('ok - the protocol for programs gives the events of yol --json');

  // A save the browser refuses to store is a failed save, with its reason.
  const dir = folderWithGame();
  const refused = await playInNode(playerJs, dir, Buffer.from(`${start}SAVE\nWEB2\nSCORE\n`),
    ['--no-delay', '--seed', '7', '@GAME@/MIRETON'], 'QuotaExceededError: the quota has been exceeded');
  assert.ok(refused.out.includes("Can't write WEB2.$AV (QuotaExceededError: the quota has been exceeded) - game not saved\n"),
    refused.out);
  assert.ok(refused.out.includes('This game was saved 0 times'), refused.out);
  assert.ok(!fs.existsSync(path.join(dir, 'WEB2.$AV')), 'a refused save is not left in the game\'s folder');
  console.log('ok - a save the browser refuses to store is reported as not saved');
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
