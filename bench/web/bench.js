// bench.js: the web version's figures, each printed as a ratio against a baseline measured
// in the same browser run (a headless Chromium, the system's, software WebGL):
//   frame time     the mean time between the frames a rally shows (an autoplay match at
//                  normal speed, after its start) against a page that only clears a WebGL
//                  canvas of the same size (bench/web/clear.html); also the game's own work
//                  per frame (update and drawing calls) in milliseconds
//   first visit    the bytes the server sent, compressed, until the first drawn menu frame
//                  and until the service worker has kept every file, against the 8 MB aim
//                  and against the same files uncompressed
//   first frame    the time from navigation to the first drawn menu frame, against the
//                  baseline page's first frame and against the 3 s aim
//   memory         the game's memory (its allocator's bytes in use plus the page's
//                  JavaScript heap) after two matches against after the first menu, and
//                  against the same screen (the character selection) before any match
// Usage: node bench.js SITE_DIR   (NODE_PATH must reach puppeteer-core; bench.sh sets it)
'use strict';
const path = require('path');
const fs = require('fs');
const h = require('../../tests/web/harness.js');

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function jsHeap(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await cdp.send('HeapProfiler.collectGarbage');
  const {metrics} = await cdp.send('Performance.getMetrics');
  await cdp.detach();
  return metrics.find((m) => m.name === 'JSHeapUsedSize').value;
}

async function memory(page) {
  const s = await h.status(page);
  return {heap: s.heapInUse, wasm: s.wasmMemory, js: await jsHeap(page), total: s.heapInUse + await jsHeap(page)};
}

function mean(a) { return a.reduce((x, y) => x + y, 0) / Math.max(1, a.length); }

(async () => {
  const site = h.SITE;
  const sizes = JSON.parse(fs.readFileSync(path.join(site, 'site.json'), 'utf8')).files;
  const browser = await h.launch();
  const out = [];
  const say = (line) => { out.push(line); console.log(line); };

  // First visit: a fresh profile, a server of its own that counts what it sends.
  {
    const server = await h.serve({'/bench/': __dirname});
    const page = await h.openPage(browser);
    await page.goto(h.url(server, '?lang=en'));
    await h.ready(page, 120000);
    const toFirstFrame = server.stats.bytes;
    const firstFrameMs = await page.evaluate(() => Module.firstFrameAt);
    await page.evaluate(() => Module.serviceWorker);
    await h.until(() => page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active)), {what: 'the service worker'});
    await pause(1500);
    const withOffline = server.stats.bytes;
    const raw = Object.values(sizes).reduce((a, f) => a + f.bytes, 0);
    await page.close();
    const base = await h.openPage(browser);
    await base.goto(h.url(server, 'bench/clear.html'));
    await base.waitForFunction(() => window.firstFrameAt > 0);
    const baseFirstMs = await base.evaluate(() => window.firstFrameAt);
    say(`first visit: ${(toFirstFrame / 1e6).toFixed(2)} MB sent compressed to the first menu frame, ` +
        `${(withOffline / 1e6).toFixed(2)} MB with every file kept for offline play`);
    say(`  ratio to the 8 MB aim: ${(toFirstFrame / 8e6).toFixed(3)} (${(withOffline / 8e6).toFixed(3)} with offline); ` +
        `ratio to the uncompressed site (${(raw / 1e6).toFixed(2)} MB): ${(withOffline / raw).toFixed(3)}`);
    say(`first drawn menu frame: ${firstFrameMs.toFixed(0)} ms; baseline page's first frame ${baseFirstMs.toFixed(0)} ms; ` +
        `ratio ${(firstFrameMs / baseFirstMs).toFixed(2)}; ratio to the 3 s aim ${(firstFrameMs / 3000).toFixed(3)}`);
    await base.close();
    server.close();
  }

  const server = await h.serve({'/bench/': __dirname});
  // Frame time: the baseline, then a rally, in the same window size.
  {
    const base = await h.openPage(browser);
    await base.goto(h.url(server, 'bench/clear.html'));
    await pause(1000);
    await base.evaluate(() => { window.frameTimes = []; window.workTimes = []; });
    await pause(5000);
    const baseFrames = await base.evaluate(() => window.frameTimes);
    const baseWork = await base.evaluate(() => window.workTimes);
    await base.close();

    const page = await h.openPage(browser);
    await page.goto(h.url(server, '?autoplay&seed=7&match=3:5'));
    await h.ready(page);
    await pause(4000);  // past the round's opening
    await page.evaluate(() => {
      window.frameTimes = [];
      let last = 0;
      const tick = (t) => { if (last) window.frameTimes.push(t - last); last = t; requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    await pause(5000);
    const frames = await page.evaluate(() => window.frameTimes);
    const s = await h.status(page);
    await page.close();
    const f = mean(frames), b = mean(baseFrames);
    say(`rally frame time: ${f.toFixed(2)} ms between frames (${frames.length} frames), baseline ${b.toFixed(2)} ms ` +
        `(${baseFrames.length} frames); ratio ${(f / b).toFixed(3)} (aim: at most 1.5)`);
    say(`  the game's own work per frame: ${s.recentWorkMs.toFixed(3)} ms (mean over the run ${s.meanWorkMs.toFixed(3)} ms), ` +
        `the baseline's ${mean(baseWork).toFixed(3)} ms`);
  }

  // Memory: after the first menu, and after two matches (an autoplay match, then from its
  // result screen through the menus to a second match, which the computer wins).
  {
    const menu = await h.openPage(browser);
    await menu.goto(h.url(server, '?lang=en&seed=5'));
    await h.ready(menu);
    await h.shownNode(menu, 'WelcomeScreen/Menu/>#0');
    await pause(1000);
    const atMenu = await memory(menu);
    // The character selection before any match: the screen the later figures are taken on.
    await h.click(menu, 'WelcomeScreen/Menu/>#0');
    await h.shownNode(menu, 'ChoosePlayer/>#100/>#1');
    await pause(1500);
    const atSelection = await memory(menu);
    await menu.close();

    const page = await h.openPage(browser);
    await page.goto(h.url(server, '?autoplay&seed=5&match=0:0&fast'));
    await h.ready(page);
    await h.until(async () => (await h.status(page)).matchOver, {timeout: 300000, every: 500, what: 'match 1'});
    await pause(3000);
    await h.click(page, 'OverLayer/Menu/>#0');  // the result screen's back button
    await h.shownNode(page, 'ChoosePlayer/>#100/>#1', 120000);
    await pause(1500);
    const afterOne = await memory(page);
    await h.click(page, 'ChoosePlayer/>#100/>#1');
    await h.shownNode(page, 'EquipLayer/>Menu/>#8');
    await pause(800);
    await h.click(page, 'EquipLayer/>Menu/>#8');
    await h.until(() => h.hasClass(page, 'GameScene'), {timeout: 120000, what: 'match 2'});
    // Nobody plays player 1 now: the hit key serves whenever the serve is the player's, and
    // the computer takes the points.
    await h.until(async () => {
      await page.keyboard.press('KeyJ');
      return (await h.status(page)).matchOver;
    }, {timeout: 300000, every: 300, what: 'the end of match 2'});
    await pause(2000);
    const atResult = await memory(page);
    // Back at the character selection, the match's pictures are let go as after the first.
    await h.click(page, 'OverLayer/Menu/>#0');
    await h.shownNode(page, 'ChoosePlayer/>#100/>#1', 120000);
    await pause(1500);
    const afterTwo = await memory(page);
    await page.close();
    const mb = (m) => `${(m.total / 1e6).toFixed(1)} MB (allocator ${(m.heap / 1e6).toFixed(1)} MB + JS heap ` +
                      `${(m.js / 1e6).toFixed(1)} MB; WebAssembly memory ${(m.wasm / 1e6).toFixed(0)} MB)`;
    say(`memory: after the first menu ${mb(atMenu)}; at the character selection before any match ${mb(atSelection)}, ` +
        `after one match ${mb(afterOne)}, ` +
        `after two matches ${mb(afterTwo)}; on the second match's result screen ${mb(atResult)}`);
    say(`  ratio after two matches (character selection) to after the first menu: ${(afterTwo.total / atMenu.total).toFixed(3)} ` +
        `(aim: at most 1.2); to the same screen before any match: ${(afterTwo.total / atSelection.total).toFixed(3)}; ` +
        `to after one match: ${(afterTwo.total / afterOne.total).toFixed(3)}; result screen to first menu: ` +
        `${(atResult.total / atMenu.total).toFixed(3)}`);
  }
  server.close();
  await browser.close();
})().catch((e) => {
  console.error('bench: ' + (e.stack || e));
  process.exit(1);
});
