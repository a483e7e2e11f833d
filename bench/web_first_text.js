// The web page's start, measured in headless Chromium: the time from the
// navigation to the first text of MIRETON in the play window, over fresh
// loads with the browser's cache off, served over loopback as it is and
// through a throttled link (10 Mbit/s down, 40 ms round trips), where what
// the page loads and its precompressed copies count, with neither the cache
// nor the page's service worker answering; and that payload.
// Not part of the tests: it reports, it does not pass or fail.
//   node bench/web_first_text.js   (after ./web.sh)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Browser, serve, PRECOMPRESSED } = require('../tests/web/browser');

const root = path.resolve(__dirname, '..');
const site = process.env.YOL_SITE || path.join(root, 'build-web/site');
const LOADS = Number(process.env.YOL_WEB_LOADS || 9);
const THROTTLED = { offline: false, latency: 40, downloadThroughput: (10e6 / 8), uploadThroughput: (10e6 / 8) };

// Set before the page's own scripts run: notes the time (from the start of
// the navigation) at which the play window first holds text.
const WATCH = `(() => {
  const seen = () => {
    const w = document.getElementById('window');
    if (w && w.textContent.trim() !== '' && window.firstTextAt === undefined) window.firstTextAt = performance.now();
  };
  new MutationObserver(seen).observe(document, { childList: true, subtree: true, characterData: true });
})();`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstTexts(page, url, network) {
  await page.call('Network.emulateNetworkConditions', network);
  const times = [];
  for (let k = 0; k < LOADS; k++) {
    await page.goto(url);
    times.push(await page.waitFor('window.firstTextAt', 'the first text'));
  }
  return times;
}

function payload() {
  const rows = [];
  for (const name of ['index.html', 'yol.css', 'yol.js', 'yol-player.js', 'yol-player.wasm']) {
    const file = path.join(site, name);
    const bytes = fs.readFileSync(file);
    const stored = (suffix) => (fs.existsSync(file + suffix) ? fs.statSync(file + suffix).size : undefined);
    rows.push({ name, raw: bytes.length, gzip: stored(PRECOMPRESSED.gzip), br: stored(PRECOMPRESSED.br) });
  }
  return rows;
}

(async () => {
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'yol-bench-profile-'));
  const browser = await Browser.launch(profile);
  try {
    const page = browser.page;
    await page.call('Network.enable');
    await page.call('Network.setCacheDisabled', { cacheDisabled: true });
    // A first visit: nothing from the page's service worker either.
    await page.call('Network.setBypassServiceWorker', { bypass: true });
    await page.call('Page.addScriptToEvaluateOnNewDocument', { source: WATCH });
    const url = `http://127.0.0.1:${server.address().port}/index.html?game=games/mireton/MIRETON&nodelay=1`;
    await firstTexts(page, url, { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });  // warm-up
    const local = await firstTexts(page, url, { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    const slow = await firstTexts(page, url, THROTTLED);
    const kB = (n) => (n === undefined ? '-' : (n / 1000).toFixed(1));
    let raw = 0;
    let sent = 0;
    for (const row of payload()) {
      raw += row.raw;
      sent += row.br ?? row.gzip ?? row.raw;
      console.log(`${row.name.padEnd(16)} ${kB(row.raw).padStart(8)} kB   gzip ${kB(row.gzip).padStart(7)} kB   br ${kB(row.br).padStart(7)} kB`);
    }
    console.log(`payload: ${kB(raw)} kB, ${kB(sent)} kB as its smallest copies`);
    console.log(`first text over loopback: median ${median(local).toFixed(0)} ms [${Math.min(...local).toFixed(0)} - ${Math.max(...local).toFixed(0)}], ${LOADS} loads`);
    console.log(`first text at 10 Mbit/s, 40 ms: median ${median(slow).toFixed(0)} ms [${Math.min(...slow).toFixed(0)} - ${Math.max(...slow).toFixed(0)}]`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
