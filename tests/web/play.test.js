// play.test.js: the game itself in a real headless Chromium: an autoplay match from the
// address plays to its result screen, the gold it pays is still there after a reload
// (IndexedDB), a browser that refuses storage plays on with the notice, a hidden tab pauses
// and a shown one goes on, the site plays offline after the first visit, and a match
// recorded by the desktop build replays in the page to the same end.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const h = require('./harness.js');

const MATCH = '?autoplay&seed=7&match=3:5&fast';
let server, browser, fixtures;
before(async () => {
  fixtures = fs.mkdtempSync(path.join(os.tmpdir(), 'rallyhawk-web-fixtures-'));
  server = await h.serve({'/fixtures/': fixtures});
  browser = await h.launch();
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  fs.rmSync(fixtures, {recursive: true, force: true});
});

async function resultScreen(page) {
  await h.until(async () => (await h.status(page)).matchOver, {timeout: 240000, every: 500, what: 'the end of the match'});
  await h.until(() => h.hasClass(page, 'OverLayer'), {timeout: 20000, what: 'the result screen'});
}

test('an autoplay match from the address plays to its result screen; its gold survives a reload', async () => {
  const page = await h.openPage(browser);
  await page.goto(h.url(server, MATCH));
  await h.ready(page);
  const goldBefore = await page.evaluate(() => Module.ccall('rallyhawk_gold', 'number', [], []));
  await resultScreen(page);
  await new Promise((r) => setTimeout(r, 2500));  // the gold rolls in
  await h.shot(page, 'en-5-result');
  const gold = await page.evaluate(() => Module.ccall('rallyhawk_gold', 'number', [], []));
  assert.ok(gold > goldBefore, `gold ${goldBefore} -> ${gold}`);
  // Everything written is in IndexedDB before the page goes.
  await h.until(() => page.evaluate(() => Module.rallyhawkSaves.idle() && Module.rallyhawkSaves.syncs > 0),
                {what: 'the saves written back'});
  await page.goto(h.url(server, '?lang=en'));
  await h.ready(page);
  await h.shownNode(page, 'WelcomeScreen/Menu/>#0');
  assert.strictEqual(await page.evaluate(() => Module.ccall('rallyhawk_gold', 'number', [], [])), gold);
  assert.strictEqual((await h.status(page)).saveNotice, '');
  await page.close();
});

test('a browser that refuses storage plays on and says that progress cannot be saved', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1136, height: 640});
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException('storage is off', 'SecurityError'); }});
  });
  await page.goto(h.url(server, MATCH));
  await h.ready(page);
  const notice = await h.until(() => page.$eval('#notice', (e) => !e.classList.contains('hidden') && e.textContent),
                               {what: 'the notice'});
  assert.match(notice, /progress cannot be saved/);
  assert.match(notice, /IndexedDB/);
  // The match goes on to its end all the same, and pays in memory.
  await resultScreen(page);
  assert.match((await h.status(page)).saveNotice, /cannot be written/);
  await h.shot(page, 'en-6-storage-refused');
  await context.close();
});

test('a hidden tab pauses the game; shown again, it goes on', async () => {
  const page = await h.openPage(browser);
  await page.goto(h.url(server, '?autoplay&seed=2&match=1:2'));
  await h.ready(page);
  await h.until(async () => (await h.status(page)).frames > 60, {what: 'a second of play'});
  // Another tab in front hides this one, as a person switching tabs does.
  const other = await browser.newPage();
  await other.bringToFront();
  await h.until(async () => (await h.status(page)).hidden, {timeout: 10000, what: 'the hidden state'});
  const paused = await h.status(page);
  assert.strictEqual(paused.animating, false);
  await new Promise((r) => setTimeout(r, 1000));
  assert.strictEqual((await h.status(page)).frames, paused.frames, 'frames ran while hidden');
  await page.bringToFront();
  await h.until(async () => !(await h.status(page)).hidden, {timeout: 10000, what: 'the shown state'});
  await h.until(async () => (await h.status(page)).frames > paused.frames + 30, {timeout: 10000, what: 'frames again'});
  assert.strictEqual((await h.status(page)).animating, true);
  await other.close();
  await page.close();
});

test('after the first visit the game plays offline', async () => {
  const own = await h.serve();
  const page = await h.openPage(browser);
  const address = h.url(own, '?lang=en');
  await page.goto(address);
  await h.ready(page);
  await page.evaluate(() => Module.serviceWorker);
  await h.until(() => page.evaluate(() => !!navigator.serviceWorker.controller ||
                                         navigator.serviceWorker.ready.then((r) => !!r.active)),
                {what: 'the service worker'});
  await new Promise((resolve) => own.close(resolve));  // the site is gone from the network
  own.closeAllConnections && own.closeAllConnections();
  await page.goto(address);
  await h.ready(page);
  await h.shownNode(page, 'WelcomeScreen/Menu/>#0');
  await h.shot(page, 'en-7-offline');
  await page.close();
});

test('a match recorded by the desktop build replays in the page to the same end', async (t) => {
  const desktop = process.env.RALLYHAWK_DESKTOP;
  if (!desktop || !fs.existsSync(desktop)) {
    t.skip('RALLYHAWK_DESKTOP names no desktop build');
    return;
  }
  const file = path.join(fixtures, 'desktop.replay');
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'rallyhawk-web-desktop-'));
  execFileSync(desktop, ['--headless', '--autoplay', '--seed', '11', '--match', '2:4', '--data', data,
                         '--record', file], {stdio: 'ignore', env: {...process.env, SDL_AUDIODRIVER: 'dummy'}});
  const ended = execFileSync(desktop, ['--headless', '--replay', file], {encoding: 'utf8',
                             env: {...process.env, SDL_AUDIODRIVER: 'dummy'}}).trim().split('\n').pop();
  fs.rmSync(data, {recursive: true, force: true});
  const page = await h.openPage(browser);
  await page.goto(h.url(server, '?fast&replay=fixtures/desktop.replay'));
  await h.ready(page);
  const s = await h.until(async () => {
    const now = await h.status(page);
    return now.replay && now.replay.ended ? now : null;
  }, {timeout: 240000, every: 500, what: 'the end of the replay'});
  await h.shot(page, 'en-8-replay-end');
  assert.strictEqual(s.replay.diverged, false, s.replay.message);
  assert.strictEqual(s.replay.message, ended);
  await page.close();
});
