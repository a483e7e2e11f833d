// A small client of the Chromium DevTools protocol over --remote-debugging-pipe
// (requests and answers as JSON texts ended by a NUL byte on file descriptors
// 3 and 4), and a static web server for the site, for the page's tests.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');

const CHROMIUM = process.env.YOL_CHROMIUM || '/usr/bin/chromium';

class Browser {
  // A new browser process on the profile folder given (kept between runs).
  static launch(profile, downloads) {
    const flags = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      '--autoplay-policy=no-user-gesture-required', '--disable-dev-shm-usage',
    ];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    const child = spawn(CHROMIUM, [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    let log = '';
    child.stderr.on('data', (d) => { log = (log + d).slice(-4000); });
    const browser = new Browser(child, () => log);
    return browser.start(downloads);
  }

  constructor(child, log) {
    this.child = child;
    this.log = log;
    this.nextId = 1;
    this.calls = new Map();
    this.listeners = [];
    let pending = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      pending = Buffer.concat([pending, chunk]);
      let end;
      while ((end = pending.indexOf(0)) >= 0) {
        const message = JSON.parse(pending.subarray(0, end).toString('utf8'));
        pending = pending.subarray(end + 1);
        this.receive(message);
      }
    });
    this.exited = new Promise((resolve) => child.on('exit', resolve));
  }

  receive(message) {
    if (message.id && this.calls.has(message.id)) {
      const { resolve, reject, method } = this.calls.get(message.id);
      this.calls.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
    } else if (message.method) {
      for (const listener of this.listeners) listener(message);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const text = JSON.stringify({ id, method, params, sessionId });
    return new Promise((resolve, reject) => {
      this.calls.set(id, { resolve, reject, method });
      this.child.stdio[3].write(`${text}\0`);
    });
  }

  async start(downloads) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    this.page = new Page(this, sessionId);
    await this.page.call('Page.enable');
    await this.page.call('Runtime.enable');
    if (downloads) {
      await this.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    }
    return this;
  }

  // Ends the browser at once, as a crash or a killed process does.
  async kill() {
    this.child.kill('SIGKILL');
    await this.exited;
  }

  async close() {
    try {
      await this.send('Browser.close');
    } catch (e) { /* it may be gone already */ }
    const timer = setTimeout(() => this.child.kill('SIGKILL'), 10000);
    await this.exited;
    clearTimeout(timer);
  }
}

// Special keys by their names, with the Windows virtual key codes that
// Chromium needs to make a real key event of them.
const KEYS = {
  Enter: { code: 'Enter', keyCode: 13, text: '\r' },
  Backspace: { code: 'Backspace', keyCode: 8 },
  Escape: { code: 'Escape', keyCode: 27 },
  Tab: { code: 'Tab', keyCode: 9 },
  ArrowUp: { code: 'ArrowUp', keyCode: 38 }, ArrowDown: { code: 'ArrowDown', keyCode: 40 },
  ArrowLeft: { code: 'ArrowLeft', keyCode: 37 }, ArrowRight: { code: 'ArrowRight', keyCode: 39 },
};
for (let n = 1; n <= 10; n++) KEYS[`F${n}`] = { code: `F${n}`, keyCode: 111 + n };

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
  }

  call(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async goto(url) { await this.loading(() => this.call('Page.navigate', { url })); }

  async reload() { await this.loading(() => this.call('Page.reload')); }

  async loading(start) {
    const loaded = new Promise((resolve) => {
      const listener = (m) => {
        if (m.sessionId === this.sessionId && m.method === 'Page.loadEventFired') {
          this.browser.listeners.splice(this.browser.listeners.indexOf(listener), 1);
          resolve();
        }
      };
      this.browser.listeners.push(listener);
    });
    await start();
    await loaded;
  }

  // The window's size in CSS pixels; a phone's has touch and no mouse.
  async viewport(width, height, phone = false) {
    await this.call('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: phone ? 3 : 1, mobile: phone });
    await this.call('Emulation.setTouchEmulationEnabled', { enabled: phone, maxTouchPoints: phone ? 5 : 1 });
  }

  // A finger's tap at the middle of the element the selector finds.
  async tap(selector) {
    const at = await this.evaluate(`(() => {
      const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    })()`);
    await this.call('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
    await this.call('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.call('Runtime.evaluate', {
      expression, awaitPromise: true, returnByValue: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  // Presses a named key (Enter, F7, ArrowUp ...) or types one character;
  // modifiers as the protocol counts them (1 Alt, 2 Ctrl, 8 Shift).
  async press(key, modifiers = 0) {
    const special = KEYS[key];
    if (modifiers) {
      const keyCode = special ? special.keyCode : key.toUpperCase().charCodeAt(0);
      const code = special ? special.code : `Key${key.toUpperCase()}`;
      const event = { key, code, windowsVirtualKeyCode: keyCode, modifiers };
      await this.call('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event });
      await this.call('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
      return;
    }
    if (special) {
      const event = { key, code: special.code, windowsVirtualKeyCode: special.keyCode, nativeVirtualKeyCode: special.keyCode };
      await this.call('Input.dispatchKeyEvent', { type: special.text ? 'keyDown' : 'rawKeyDown', text: special.text, ...event });
      await this.call('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
      return;
    }
    const upper = key.toUpperCase();
    const keyCode = /^[A-Z0-9]$/.test(upper) ? upper.charCodeAt(0) : 0;
    await this.call('Input.dispatchKeyEvent', { type: 'keyDown', key, text: key, windowsVirtualKeyCode: keyCode });
    await this.call('Input.dispatchKeyEvent', { type: 'keyUp', key, windowsVirtualKeyCode: keyCode });
  }

  // Types text: "\n" is RETURN.
  async type(text) {
    for (const ch of text) await this.press(ch === '\n' ? 'Enter' : ch);
  }

  async waitFor(expression, what, seconds = 20) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > until) {
        const shown = await this.evaluate("document.getElementById('window').innerText.slice(-1500)");
        throw new Error(`timed out waiting for ${what}; the page shows:\n${shown}\n${this.browser.log()}`);
      }
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  // Waits until the play window's text holds the text given, counting from
  // the given length of the window's text.
  async waitForText(text, from = 0, seconds = 20) {
    return this.waitFor(
      `document.getElementById('window').innerText.indexOf(${JSON.stringify(text)}, ${from}) >= 0`, JSON.stringify(text), seconds);
  }

  windowText() { return this.evaluate("document.getElementById('window').innerText"); }

  async setFiles(selector, files) {
    const { root } = await this.call('DOM.getDocument');
    const { nodeId } = await this.call('DOM.querySelector', { nodeId: root.nodeId, selector });
    await this.call('DOM.setFileInputFiles', { nodeId, files });
  }
}

// The precompressed copies of a site's file, by their content encoding.
const PRECOMPRESSED = { br: '.br', gzip: '.gz' };

// Serves the site's folder on 127.0.0.1, on a free port. A file the site
// holds precompressed (NAME.br, NAME.gz beside NAME) goes out compressed to
// a browser that takes it so, as a server that serves precompressed files
// sends it: the page is then tested on the files it is published with. A
// folder without an index.html is listed, as most servers list it; the
// paths asked for that were not there are kept in server.missing.
function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    const asked = path.join(root, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''));
    if (asked.endsWith('/') && fs.existsSync(asked) && !fs.existsSync(`${asked}index.html`)) {
      const links = fs.readdirSync(asked).map((n) => `<a href="${encodeURIComponent(n)}">${n}</a>`);
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(`<!doctype html><ul><li>${links.join('<li>')}</ul>`);
      return;
    }
    const file = asked.endsWith('/') ? `${asked}index.html` : asked;
    const accepted = String(request.headers['accept-encoding'] || '');
    const encoding = Object.keys(PRECOMPRESSED).find((e) => accepted.includes(e) && fs.existsSync(file + PRECOMPRESSED[e]));
    fs.readFile(encoding ? file + PRECOMPRESSED[encoding] : file, (error, data) => {
      if (error) {
        server.missing.push(url.pathname);
        response.writeHead(404);
        response.end();
        return;
      }
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
      if (encoding) headers['Content-Encoding'] = encoding;
      response.writeHead(200, headers);
      response.end(data);
    });
  });
  server.missing = [];
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

module.exports = { Browser, serve, PRECOMPRESSED };
