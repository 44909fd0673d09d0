// harness.js: what the browser tests share: the site's server, a fresh headless Chromium
// (the system's, driven through the DevTools protocol by puppeteer-core), pages with a
// window size, the game's own reports (rallyhawk_status, rallyhawk_dump, rallyhawk_locate),
// clicks and touches on the game's nodes, and screenshots.
//
// Environment: RALLYHAWK_WEB_SITE (the built site), RALLYHAWK_WEB_SHOTS (where screenshots
// go), CHROMIUM (the browser; default: chromium on PATH).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');
const {start} = require('../../hosts/web/serve.js');

const SITE = process.env.RALLYHAWK_WEB_SITE;
const SHOTS = process.env.RALLYHAWK_WEB_SHOTS || path.join(os.tmpdir(), 'rallyhawk-web-shots');

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (Debian package chromium)');
}

async function serve(extra) {
  if (!SITE || !fs.existsSync(path.join(SITE, 'rallyhawk.wasm')))
    throw new Error(`RALLYHAWK_WEB_SITE (${SITE}) holds no built site; build the native target \`web\` first`);
  return start(SITE, {port: 0, extra});
}

// A browser with a profile of its own (removed on close), so every test starts as a first
// visit. The sandbox is switched off only when running as root, where it cannot work.
async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rallyhawk-chromium-'));
  const args = ['--headless', '--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-default-browser-check', '--mute-audio', `--user-data-dir=${profile}`, ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args,
                                          userDataDir: profile, protocolTimeout: 120000});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// A page of the given size; `phone` emulates a touch screen of a phone (pixel ratio 3).
async function openPage(browser, {width = 1136, height = 640, phone = false} = {}) {
  const page = await browser.newPage();
  await page.bringToFront();  // only the tab in front draws
  await page.setViewport({width, height, deviceScaleFactor: phone ? 3 : 1, isMobile: phone, hasTouch: phone});
  page.logLines = [];
  page.on('console', (m) => page.logLines.push(m.text()));
  page.on('pageerror', (e) => page.logLines.push('pageerror: ' + e.message));
  return page;
}

function url(server, query = '') {
  return `http://127.0.0.1:${server.address().port}/${query}`;
}

async function status(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('rallyhawk_status', 'string', [], [])));
}

async function dump(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall('rallyhawk_dump', 'string', [], [])));
}

async function locate(page, nodePath) {
  return JSON.parse(await page.evaluate((p) => Module.ccall('rallyhawk_locate', 'string', ['string'], [p]), nodePath));
}

// Waits until the game has drawn its first frame.
async function ready(page, timeout = 60000) {
  await page.waitForFunction(() => window.Module && Module.firstFrameAt > 0, {timeout, polling: 100});
}

// Waits until `check` (run in node with the page) gives something truthy; returns it.
async function until(check, {timeout = 60000, every = 100, what = 'the condition'} = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, every));
  }
}

// Waits until the node is on the stage and shown; returns where it is.
function shownNode(page, nodePath, timeout = 60000) {
  return until(async () => {
    const at = await locate(page, nodePath);
    return at && at.visible ? at : null;
  }, {timeout, what: `"${nodePath}" on the screen`});
}

async function hasClass(page, className) {
  const d = await dump(page);
  const walk = (n) => n.class === className || (n.children || []).some(walk);
  return walk(d.root);
}

// The tap that starts sound, when the page shows one.
async function passTapToStart(page) {
  const shown = await page.evaluate(() => !document.getElementById('tap').classList.contains('hidden'));
  if (shown) await page.click('#tap');
  return shown;
}

async function click(page, nodePath) {
  const at = await shownNode(page, nodePath);
  await page.mouse.click(at.css[0], at.css[1]);
  return at;
}

// A touch through the protocol's touch input: one finger, or several at once (`extra`).
async function tap(page, nodePath, holdMs = 80) {
  const at = await shownNode(page, nodePath);
  const cdp = await page.createCDPSession();
  const point = {x: at.css[0], y: at.css[1], id: 7};
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
  await new Promise((r) => setTimeout(r, holdMs));
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
  return at;
}

async function shot(page, name) {
  fs.mkdirSync(SHOTS, {recursive: true});
  const file = path.join(SHOTS, name + '.png');
  await page.screenshot({path: file});
  return file;
}

module.exports = {SITE, SHOTS, serve, launch, openPage, url, status, dump, locate, ready, until, shownNode,
                  hasClass, passTapToStart, click, tap, shot};
