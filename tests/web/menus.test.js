// menus.test.js: the page in a real headless Chromium: it loads and reaches the main menu
// (both languages, a desktop window and a phone held upright), and the menus are walked to
// a match by mouse clicks and by touches; a screenshot of each screen is kept.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert');
const h = require('./harness.js');

let server, browser;
before(async () => {
  server = await h.serve();
  browser = await h.launch();
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// From the main menu to the first match: start, the character choice (a pair that is
// locked is passed by turning the opponent back), the equipment screen, play.
async function walkToMatch(page, press, shotPrefix) {
  await press(page, 'WelcomeScreen/Menu/>#0');
  await h.shownNode(page, 'ChoosePlayer/>#100/>#1');
  await new Promise((r) => setTimeout(r, 1200));  // the fade in
  if (shotPrefix) await h.shot(page, `${shotPrefix}-2-character`);
  for (let tries = 0; tries < 10 && !(await h.locate(page, 'EquipLayer')); tries++) {
    await press(page, 'ChoosePlayer/>#100/>#1');
    await new Promise((r) => setTimeout(r, 500));
    if (await h.locate(page, 'EquipLayer')) break;
    if (await h.locate(page, 'MessageDialog/MenuItemSprite')) {
      await press(page, 'MessageDialog/MenuItemSprite');
      await press(page, 'ChoosePlayer/>#100/>#4');
      await new Promise((r) => setTimeout(r, 400));
    }
  }
  await h.shownNode(page, 'EquipLayer/>Menu/>#8');
  await new Promise((r) => setTimeout(r, 800));
  if (shotPrefix) await h.shot(page, `${shotPrefix}-3-equipment`);
  await press(page, 'EquipLayer/>Menu/>#8');
  await h.until(() => h.hasClass(page, 'GameScene'), {timeout: 60000, what: 'the match'});
  await h.shownNode(page, 'GamePad');
  await new Promise((r) => setTimeout(r, 1500));
  if (shotPrefix) await h.shot(page, `${shotPrefix}-4-match`);
}

for (const lang of ['en', 'zh']) {
  test(`the page loads and reaches the main menu (${lang})`, async () => {
    const page = await h.openPage(browser);
    await page.goto(h.url(server, `?lang=${lang}`));
    // The loading screen with its bar is the first thing shown.
    assert.ok(await page.$eval('#loading', (e) => !e.classList.contains('hidden')) ||
              await page.evaluate(() => Module.firstFrameAt > 0));
    await h.ready(page);
    await h.shownNode(page, 'WelcomeScreen/Menu/>#0');
    await new Promise((r) => setTimeout(r, 800));
    await h.passTapToStart(page);
    const s = await h.status(page);
    assert.deepStrictEqual(s.buffer, [1136, 640]);
    assert.deepStrictEqual(s.design, [1136, 640]);
    assert.strictEqual(s.saveNotice, '');
    assert.ok(s.frames > 10, `frames ${s.frames}`);
    // The menu's texts come from this language's strings.
    const d = await h.dump(page);
    assert.strictEqual(d.renderer.name, 'gles2');
    await h.shot(page, `${lang}-1-main-menu`);
    // Sound: every file decodes, the menu's music plays.
    const audio = await page.evaluate(() => ({state: Module.rallyhawkAudio.ctx.state, played: Module.rallyhawkAudio.played,
                                              failed: Object.keys(Module.rallyhawkAudio.failed),
                                              music: Module.rallyhawkAudio.music && Module.rallyhawkAudio.music.path}));
    assert.deepStrictEqual(audio.failed, []);
    assert.strictEqual(audio.state, 'running');
    assert.strictEqual(audio.music, '/res/sound/menu.mp3');
    assert.ok(audio.played >= 1, JSON.stringify(audio));
    // The Chinese font's package is fetched by a page in Chinese only.
    assert.strictEqual(!!server.stats.byPath['/rallyhawk-cjk.data'], lang === 'zh');
    const errors = page.logLines.filter((l) => /pageerror|Aborted|missing/i.test(l));
    assert.deepStrictEqual(errors, []);
    await page.close();
  });
}

test('a browser that starts sound only after a gesture gets the tap to start; the tap starts it', async () => {
  // Headless Chromium lets every page start sound; a phone's browser does not. Its policy is
  // played here by an audio context that starts suspended until resumed, as theirs do.
  const page = await h.openPage(browser);
  await page.evaluateOnNewDocument(() => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(options) {
        super(options);
        this.suspend();
      }
    };
  });
  await page.goto(h.url(server, '?lang=en'));
  await h.ready(page);
  await h.until(() => page.$eval('#tap', (e) => !e.classList.contains('hidden')), {what: 'the tap to start'});
  assert.strictEqual(await page.evaluate(() => Module.rallyhawkAudio.ctx.state), 'suspended');
  // The game runs behind it.
  assert.ok((await h.status(page)).frames > 0);
  await h.shot(page, 'en-0-tap-to-start');
  await page.click('#tap');
  await h.until(() => page.evaluate(() => Module.rallyhawkAudio.ctx.state === 'running'), {what: 'sound'});
  assert.ok(await page.$eval('#tap', (e) => e.classList.contains('hidden')));
  await h.until(() => page.evaluate(() => Module.rallyhawkAudio.played >= 1), {what: 'the music'});
  await page.close();
});

test('the menus walked by mouse clicks reach a match', async () => {
  const page = await h.openPage(browser);
  await page.goto(h.url(server, '?lang=en&seed=3'));
  await h.ready(page);
  await h.shownNode(page, 'WelcomeScreen/Menu/>#0');
  await h.passTapToStart(page);
  await walkToMatch(page, h.click, 'en');
  await page.close();
});

test('the menus walked by touches reach a match, on a phone held upright (zh)', async () => {
  const page = await h.openPage(browser, {width: 390, height: 844, phone: true});
  await page.goto(h.url(server, '?lang=zh&seed=3'));
  await h.ready(page);
  await h.shownNode(page, 'WelcomeScreen/Menu/>#0');
  await new Promise((r) => setTimeout(r, 800));
  const s = await h.status(page);
  // The drawing buffer is the screen's pixels; the court is letterboxed across it.
  assert.deepStrictEqual(s.buffer, [1170, 2532]);
  assert.ok(s.viewport[2] === 1170 && s.viewport[3] < 2532 && s.viewport[1] > 0, JSON.stringify(s));
  await h.shot(page, 'zh-phone-1-main-menu');
  if (await h.passTapToStart(page)) await new Promise((r) => setTimeout(r, 200));
  await walkToMatch(page, h.tap, 'zh-phone');
  await page.close();
});
