// Released games (qlnmake --release) in headless Chromium, played by key
// presses to the win: each release's index.html served over loopback, and
// its single NAME.html opened from an empty folder as file:// with the
// network switched off, where the page asks for nothing but data: and
// blob: addresses. A saved game of a released page outlasts a new release.
//   node tests/web/release_test.js   (after ./web.sh and a native build)
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Browser, serve } = require('./browser');

const root = path.resolve(__dirname, '../..');
const qlnmake = process.env.YOL_QLNMAKE || path.join(root, 'build/qlnmake');
const walk = fs.readFileSync(path.join(root, 'games/mireton/walkthrough.txt'), 'utf8').split('\n').filter(Boolean);
const lines = (list) => list.map((l) => `${l}\n`).join('');
const temp = (prefix) => fs.mkdtempSync(path.join(os.tmpdir(), prefix));

// A tiny game with every bibliographic statement, and its cover (1 by 1).
const LANTERN = `game LANTERN
author "Ann Example & Bo"
ifid "6F1B3C0E-2D4A-4B8E-9C11-0A5D2E7F4B21"
first_published "2027-01-04"
genre "Fantasy"
cover lantern.png
blurb {
  Find the old lantern in the mill
  and carry it out into the rain.

  A game of <four> moves.
}
treasure yard
room yard "Mill Yard"
  north mill
  description "A muddy yard."
end
room mill "Inside the Mill"
  south yard
  description "Flour dust hangs in the air."
end
noun lantern
  adjective old
  short "An old lantern hangs from a hook."
  in mill
  points 10
end
message done "You carry the lantern out into the rain. Well done!"
command DROP lantern
  IF_ROOM_EQ yard
  IF_CARRIED lantern
  DO_MESSAGE done
  DO_WIN_HERE
end
`;
const COVER = 'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==';

function release(source, dir) {
  return execFileSync(qlnmake, [source, '--release', dir], { encoding: 'utf8' });
}

async function step(name, body) {
  await body();
  console.log(`ok - ${name}`);
}

async function won(page) {
  await page.waitForText('You have won the game');
  await page.waitFor("document.body.dataset.state === 'ended'", 'the end of the game');
}

(async () => {
  const work = temp('yol-release-');
  const mireton = path.join(work, 'mireton');
  release(path.join(root, 'games/mireton/MIRETON.qln'), mireton);
  fs.mkdirSync(path.join(work, 'lantern-source'));
  const lanternSource = path.join(work, 'lantern-source', 'lantern.qln');
  fs.writeFileSync(lanternSource, LANTERN);
  fs.writeFileSync(path.join(work, 'lantern-source', 'lantern.png'), Buffer.from(COVER, 'base64'));
  const lantern = path.join(work, 'lantern');
  release(lanternSource, lantern);

  const server = await serve(work);
  const site = `http://127.0.0.1:${server.address().port}`;
  const browser = await Browser.launch(temp('yol-profile-'));
  const { page } = browser;
  try {
    await step('MIRETON\'s index.html over loopback plays to the win, asking for no file the release lacks', async () => {
      server.missing.length = 0;
      await page.goto(`${site}/mireton/index.html?seed=7&nodelay=1`);
      assert.strictEqual(await page.evaluate('document.title'), 'MIRETON');
      assert.strictEqual(await page.evaluate("document.querySelector('#about h1').textContent"), 'MIRETON');
      await page.waitForText('Hit <RETURN> to continue');
      await page.type(`\nN\n${lines(walk)}`);
      await won(page);
      assert.deepStrictEqual(server.missing.filter((p) => p !== '/favicon.ico'), []);
    });

    await step('the tiny game\'s page shows its author, blurb and cover, and plays to the win', async () => {
      await page.goto(`${site}/lantern/index.html?nodelay=1`);
      const about = await page.evaluate(`(() => {
        const about = document.getElementById('about');
        const cover = document.getElementById('cover');
        return { byline: about.querySelector('.byline').textContent,
          blurb: [...about.querySelectorAll('p:not(.byline)')].map((p) => p.textContent),
          cover: cover.complete && cover.naturalWidth };
      })()`);
      assert.deepStrictEqual(about, {
        byline: 'by Ann Example & Bo',
        blurb: ['Find the old lantern in the mill and carry it out into the rain.', 'A game of <four> moves.'],
        cover: 1,
      });
      await page.waitForText('What Now?');
      await page.type('N\nGET LANTERN\nSAVE\nMILL\n');
      await page.waitFor("[...document.getElementById('saves').options].some((o) => o.value === 'MILL.$AV')",
        'the saved game listed');
      await page.type('S\nDROP LANTERN\n');
      await page.waitForText('Well done!');
      await page.waitFor("document.body.dataset.state === 'ended'", 'the end of the game');
    });

    await step('a saved game of the released page outlasts a new release of the game', async () => {
      release(lanternSource, lantern);
      await page.goto(`${site}/lantern/index.html?nodelay=1`);
      await page.waitForText('What Now?');
      await page.type('RESTORE\nMILL\nINVENTORY\n');
      await page.waitForText('old lantern', (await page.windowText()).indexOf('RESTORE'));
    });

    await step('after a visit MIRETON\'s released page plays with no network', async () => {
      await page.goto(`${site}/mireton/index.html?seed=7&nodelay=1`);
      await page.waitForText('Hit <RETURN> to continue');
      server.close();
      server.closeAllConnections();
      await page.goto(`${site}/mireton/index.html?seed=7&nodelay=1`);
      await page.waitForText('Hit <RETURN> to continue');
      await page.type('\nN\nN\n');
      await page.waitForText('village green');
    });

    for (const [name, dir, keys] of [
      ['MIRETON', mireton, `\nN\n${lines(walk)}`],
      ['LANTERN', lantern, 'N\nGET LANTERN\nS\nDROP LANTERN\n'],
    ]) {
      await step(`${name}.html alone in a folder plays from file:// to the win, asking for no address`, async () => {
        const alone = temp('yol-alone-');
        fs.copyFileSync(path.join(dir, `${name}.html`), path.join(alone, `${name}.html`));
        const url = `file://${path.join(alone, `${name}.html`)}?seed=7&nodelay=1`;
        const asked = [];
        const listener = (m) => {
          if (m.sessionId === page.sessionId && m.method === 'Network.requestWillBeSent') asked.push(m.params.request.url);
        };
        browser.listeners.push(listener);
        await page.call('Network.enable');
        await page.call('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
        try {
          await page.goto(url);
          await page.waitForText(name === 'MIRETON' ? 'Hit <RETURN> to continue' : 'What Now?');
          await page.type(keys);
          if (name === 'MIRETON') await won(page);
          else await page.waitForText('Well done!');
        } finally {
          await page.call('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
          await page.call('Network.disable');
          browser.listeners.splice(browser.listeners.indexOf(listener), 1);
        }
        const others = asked.filter((a) => a !== url && !a.startsWith('data:') && !a.startsWith('blob:'));
        assert.deepStrictEqual(others, [], `the page asked for ${others.join(', ')}`);
      });
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
})().catch((error) => {
  console.error(error.stack || error.message);
  process.exit(1);
});
