// A released game's single file (qlnmake --release: NAME.html) in headless
// Firefox, opened from an empty folder as file:// and played by key presses
// to the win, through a small client of WebDriver BiDi (JSON messages over
// a WebSocket).
//   node --experimental-websocket tests/web/firefox_test.js   (after ./web.sh and a native build)
'use strict';
const assert = require('assert');
const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const root = path.resolve(__dirname, '../..');
const FIREFOX = process.env.YOL_FIREFOX || '/usr/bin/firefox-esr';
const qlnmake = process.env.YOL_QLNMAKE || path.join(root, 'build/qlnmake');
const walk = fs.readFileSync(path.join(root, 'games/mireton/walkthrough.txt'), 'utf8').split('\n').filter(Boolean);
const temp = (prefix) => fs.mkdtempSync(path.join(os.tmpdir(), prefix));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Firefox {
  static async launch() {
    const child = spawn(FIREFOX, ['--headless', '--remote-debugging-port=0', '--profile', temp('yol-firefox-'), 'about:blank'],
      { stdio: ['ignore', 'ignore', 'pipe'] });
    let log = '';
    const address = await new Promise((resolve, reject) => {
      child.stderr.on('data', (d) => {
        log = (log + d).slice(-4000);
        const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(log);
        if (found) resolve(found[1]);
      });
      child.on('exit', () => reject(new Error(`Firefox ended: ${log}`)));
    });
    const socket = new WebSocket(`${address}/session`);
    await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });
    const firefox = new Firefox(child, socket);
    await firefox.send('session.new', { capabilities: {} });
    firefox.context = (await firefox.send('browsingContext.getTree', {})).contexts[0].context;
    return firefox;
  }

  constructor(child, socket) {
    this.child = child;
    this.socket = socket;
    this.nextId = 1;
    this.calls = new Map();
    socket.onmessage = (message) => {
      const answer = JSON.parse(message.data);
      const call = this.calls.get(answer.id);
      if (!call) return;
      this.calls.delete(answer.id);
      if (answer.type === 'error') call.reject(new Error(`${call.method}: ${answer.message}`));
      else call.resolve(answer.result);
    };
  }

  send(method, params) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.calls.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
  }

  async evaluate(expression) {
    const answer = await this.send('script.evaluate', { expression, target: { context: this.context }, awaitPromise: true });
    return answer.result.value;
  }

  // Types text by key presses: "\n" is RETURN.
  async type(text) {
    const actions = [];
    for (const ch of text) {
      const value = ch === '\n' ? '\uE007' : ch;
      actions.push({ type: 'keyDown', value }, { type: 'keyUp', value });
    }
    await this.send('input.performActions', { context: this.context, actions: [{ type: 'key', id: 'keys', actions }] });
  }

  async waitForText(text, seconds = 30) {
    for (const until = Date.now() + seconds * 1000; Date.now() < until; await sleep(100)) {
      if ((await this.evaluate("document.getElementById('window').innerText")).includes(text)) return;
    }
    throw new Error(`timed out waiting for ${JSON.stringify(text)}; the page shows:\n${
      (await this.evaluate("document.getElementById('window').innerText")).slice(-1500)}`);
  }

  async close() {
    try { await this.send('session.end', {}); } catch (e) { /* it may be gone already */ }
    this.socket.close();
    this.child.kill();
  }
}

(async () => {
  const released = temp('yol-release-');
  execFileSync(qlnmake, [path.join(root, 'games/mireton/MIRETON.qln'), '--release', path.join(released, 'mireton')]);
  const alone = temp('yol-alone-');
  fs.copyFileSync(path.join(released, 'mireton', 'MIRETON.html'), path.join(alone, 'MIRETON.html'));
  const firefox = await Firefox.launch();
  try {
    await firefox.send('browsingContext.navigate', {
      context: firefox.context, url: `file://${path.join(alone, 'MIRETON.html')}?seed=7&nodelay=1`, wait: 'complete',
    });
    await firefox.waitForText('Hit <RETURN> to continue');
    await firefox.evaluate("document.getElementById('keys').focus()");
    await firefox.type(`\nN\n${walk.map((l) => `${l}\n`).join('')}`);
    await firefox.waitForText('You have won the game');
    assert.strictEqual(await firefox.evaluate("document.querySelector('#about h1').textContent"), 'MIRETON');
    console.log('ok - MIRETON.html alone in a folder plays from file:// in Firefox to the win');
  } finally {
    await firefox.close();
    fs.rmSync(released, { recursive: true, force: true });
    fs.rmSync(alone, { recursive: true, force: true });
  }
})().catch((error) => {
  console.error(error.stack || error.message);
  process.exit(1);
});
