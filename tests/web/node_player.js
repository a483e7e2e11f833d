// Plays a game in the browser build under Node, with the page's host calls
// answered here: keys come from typed bytes, and the game text is given back
// with the plain console's line ends. The game's folder in the browser's
// file system is filled from a real folder and written back to it at the
// end, so that saves and printer copies made here can be compared.
'use strict';
const fs = require('fs');
const path = require('path');

// Plays input (bytes as the plain console reads them from a pipe: "\n",
// "\r" and "\r\n" are each one RETURN) with the command-line words given,
// in which @GAME@ stands for the game's folder. refusal, when given, is the
// reason the browser's storage gives for refusing every write.
async function playInNode(playerJs, gameDir, input, words, refusal = '') {
  let at = 0;
  let out = '';
  let finished;
  const gameOver = new Promise((resolve) => { finished = resolve; });
  const host = {
    write(text) { out += text; },
    echo(text) { out += text; },
    softLineEnd() { out += '\r\n'; },
    transcript() {},
    readKey() {
      if (at >= input.length) return Promise.resolve(-1);
      const byte = input[at++];
      if (byte === 13 && input[at] === 10) at++;
      return Promise.resolve(byte === 10 ? 13 : byte);
    },
    status() {}, input() {}, clear() {}, colours() {}, cursor() {}, tone() {},
    monochrome() { return false; },
    seed() { return 1; },
    sleep() { return Promise.resolve(); },
    persist() { return Promise.resolve(refusal); },
    ended(code) { finished(code); },
  };
  const player = await require(path.resolve(playerJs))({ yolHost: host, print() {}, printErr() {} });
  const here = '/game';
  player.FS.mkdir(here);
  for (const name of fs.readdirSync(gameDir)) {
    player.FS.writeFile(`${here}/${name}`, fs.readFileSync(path.join(gameDir, name)));
  }
  player.callMain(words.map((w) => w.replace('@GAME@', here)));
  const code = await gameOver;
  for (const name of player.FS.readdir(here)) {
    if (name !== '.' && name !== '..') fs.writeFileSync(path.join(gameDir, name), player.FS.readFile(`${here}/${name}`));
  }
  return { code, out: out.replace(/\r\n/g, '\n').replace(/\r/g, '') };
}

// Plays through the protocol for programs (--json among the words): the
// messages are the client's lines; gives the events as the lines `yol
// --json` writes.
async function playJsonInNode(playerJs, gameDir, messages, words) {
  let at = 0;
  let events = '';
  let finished;
  const gameOver = new Promise((resolve) => { finished = resolve; });
  const host = {
    event(line) { events += `${line}\n`; },
    receive() { return Promise.resolve(at < messages.length ? messages[at++] : null); },
    seed() { return 1; },
    sleep() { return Promise.resolve(); },
    persist() { return Promise.resolve(''); },
    ended(code) { finished(code); },
  };
  const player = await require(path.resolve(playerJs))({ yolHost: host, print() {}, printErr() {} });
  player.FS.mkdir('/game');
  for (const name of fs.readdirSync(gameDir)) player.FS.writeFile(`/game/${name}`, fs.readFileSync(path.join(gameDir, name)));
  player.callMain(words.map((w) => w.replace('@GAME@', '/game')));
  return { code: await gameOver, events };
}

module.exports = { playInNode, playJsonInNode };
