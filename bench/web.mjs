// Browser figures of the web build in Debian's headless chromium at a phone's
// size (bench/web runs this): navigation to the first drawn menu frame (no
// cache, median of several loads) and the median frame time in level 1.
// Prints tab-separated rows: name, median, target.
import { startServer, launch, phonePage, until, waitForMenu, tap, state, sleep } from '../tests/web/page.mjs';

const loads = Number(process.argv[2] || 5);
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor((s.length - 1) / 2)]; };

const server = await startServer();
const { browser, close } = await launch();
try {
  const firsts = [];
  let page;
  for (let i = 0; i < loads; i++) {
    if (page) await page.browserContext().close();
    // A fresh profile each time: no cache and no service worker.
    page = await phonePage(await browser.createBrowserContext());
    await page.setCacheEnabled(false);
    await page.goto(server.url, { waitUntil: 'load' });
    firsts.push(await until('the first frame', () => page.evaluate(() => window.Module && Module.rbFirstFrameAt), 60000, 20));
  }
  console.log(`web: navigation to the first menu frame (chromium, no cache)\t${median(firsts).toFixed(0)} ms\t1500 ms`);

  await waitForMenu(page);
  await tap(page, 'Canvas/PlayButton');
  await until('level 1', async () => {
    const s = await state(page);
    return s && s.scene.name === 'Gameplay' && s.objects.includes('Levels/Level01');
  }, 30000);
  await sleep(1000);
  // The game's work per frame, and the time between frames (the browser's pace).
  await page.evaluate(() => {
    Module.rbFrameTimes = [];
    window.rbGaps = [];
    let last = 0;
    const tick = (t) => { if (last) rbGaps.push(t - last); last = t; if (rbGaps.length < 100000) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  await sleep(4000);
  const [times, gaps] = await page.evaluate(() => [Module.rbFrameTimes, rbGaps]);
  console.log(`web: level 1 frame work, median of ${times.length} (chromium, phone size)\t${median(times).toFixed(2)} ms\t16.7 ms`);
  console.log(`web: level 1 time between frames (headless chromium's pace)\t${median(gaps).toFixed(1)} ms\t16.7 ms`);
} finally {
  await close();
  server.stop();
}
