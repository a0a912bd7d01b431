// The browser build's start, task by task, in Debian's headless chromium at a
// phone's size with its CPU throttled (default 4x, as Lighthouse's mobile
// profile): the start's stages (performance.measure "riddlebox NAME"), every
// long task (over 50 ms) from navigation to the first menu frames, and their
// blocking time (each task's time over 50 ms, as Lighthouse counts it).
//   node bench/web-start.mjs [CPU_RATE]
import { startServer, launch, phonePage, until, waitForMenu, sleep } from '../tests/web/page.mjs';

const rate = Number(process.argv[2] || 4);
const server = await startServer();
const { browser, close } = await launch({ gpu: true });
try {
  const page = await phonePage(await browser.createBrowserContext());
  await page.setCacheEnabled(false);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.evaluateOnNewDocument(() => {
    window.rbLong = [];
    new PerformanceObserver((list) => { for (const e of list.getEntries()) rbLong.push([e.startTime, e.duration]); })
      .observe({ type: 'longtask', buffered: true });
  });
  await page.goto(server.url, { waitUntil: 'load' });
  await waitForMenu(page, 120000);
  await sleep(3000);
  const { stages, long, frames } = await page.evaluate(() => ({
    stages: performance.getEntriesByType('measure').filter((m) => m.name.startsWith('riddlebox '))
      .map((m) => [m.name.slice(10), m.startTime, m.duration]),
    long: rbLong,
    frames: (Module.rbFrameTimes || []).slice(0, 8),
  }));
  console.log(`start at ${rate}x CPU: ${stages.map(([n, , d]) => `${n} ${d.toFixed(0)}`).join(', ')} (ms)`);
  const named = (t, d) => stages.filter(([, s, sd]) => s < t + d && s + sd > t).map(([n]) => n).join('+') || '-';
  console.log(`long tasks: ${long.map(([t, d]) => `${d.toFixed(0)} ms at ${t.toFixed(0)} (${named(t, d)})`).join(', ')}`);
  console.log(`the first menu frames: ${frames.map((t) => t.toFixed(0)).join(', ')} ms`);
  const tbt = long.reduce((n, [, d]) => n + Math.max(0, d - 50), 0);
  console.log(`blocking time (each task over 50 ms): ${tbt.toFixed(0)} ms in ${long.length} long tasks`);
} finally {
  await close();
  server.stop();
}
