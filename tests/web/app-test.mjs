// The browser build as an installed phone game, in Debian's headless chromium:
// its manifest and icons (and chromium's own installability check), the
// service worker taking the game's files, an offline start (the DevTools
// protocol's offline mode) where level 1 is played by touch and the store
// kept, a second build served and taking over at the menu (never inside a
// level) with the progress kept, a hidden page silent and paused, the
// "turn your phone" screen in landscape, touch targets of 48 CSS pixels; then
// the figures on a slow phone (CPU 4x slower, 1.6 Mbit/s with 150 ms latency):
// cold and cached start, frames in level 1; and Lighthouse's scores.
//
//   node tests/web/app-test.mjs [OUTDIR]     (scripts/test runs it after browser-test.mjs)
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';
import { repo, startServer, launch, phonePage, phone, state, locate, until, waitForMenu, tap, sleep, playLevel1 } from './page.mjs';

const outDir = path.resolve(process.argv[2] || path.join(repo, 'build/web/test'));
fs.mkdirSync(outDir, { recursive: true });
const site = path.join(repo, 'build/web/site');
const MENU_COLOUR = '#5E4AE3';
// Lighthouse's scores (its mobile profile): the aim, and the lowest accepted.
// Performance falls short of its aim while a few stages of the game's start
// are still one piece each of 30-40 ms of work here (the store, the screen's
// GL context; 4x that on Lighthouse's phone): the floor holds today's score
// less the noise of a loaded machine (80-86, a total blocking time of
// 0.6-0.9 s).
const LIGHTHOUSE_AIM = { performance: 90, accessibility: 90, 'best-practices': 95 };
const LIGHTHOUSE_MIN = { performance: 72, accessibility: 90, 'best-practices': 95 };

const step = (what) => console.log(`app: ${what}`);
const problems = [];
const consoleLines = [];
function watch(page) {
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message}`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()} for ${r.url()}`); });
  page.on('console', (m) => {
    consoleLines.push(m.text());
    if (m.type() === 'error' && !m.text().startsWith('analytics: ')) problems.push(`console error: ${m.text()}`);
  });
}
const seen = (text, from = 0) => consoleLines.slice(from).some((l) => l.includes(text));
const versionOf = (dir) => /var VERSION = '([0-9a-f]+)'/.exec(fs.readFileSync(path.join(dir, 'index.html'), 'utf8'))[1];
const pageVersion = (page) => page.evaluate(() => window.Module && Module.rbRunning && Module.rbVersion).catch(() => null);
const storeIdle = (page) => until('the store written back', () => page.evaluate(() => Module.rbStoreIdle()), 10000);

// Taps a CSS offset away from an object's centre: inside a 48 CSS px target.
async function tapOffset(page, objectPath, dx, dy) {
  const p = await until(`@${objectPath} on the screen`, () => locate(page, objectPath), 10000);
  await page.touchscreen.tap(p.x + dx, p.y + dy);
}

// A second build: the same game with one packed file changed (the menu's
// tagline, the same length), made into a site of its own by scripts/web-site.
function secondBuild() {
  const from = path.join(repo, 'build/web/cmake'), into = path.join(outDir, 'second/build');
  const second = path.join(outDir, 'second/site');
  fs.rmSync(path.join(outDir, 'second'), { recursive: true, force: true });
  fs.mkdirSync(into, { recursive: true });
  const packs = ['arabic', 'devanagari', 'japanese', 'later'].flatMap((p) => [`riddlebox-${p}.data`, `riddlebox-${p}.js`]);
  for (const f of ['index.html', 'riddlebox.js', 'riddlebox.wasm', ...packs])
    fs.copyFileSync(path.join(from, f), path.join(into, f));
  const data = fs.readFileSync(path.join(from, 'riddlebox.data'));
  const old = Buffer.from('think outside the box'), at = data.indexOf(old);
  if (at < 0) throw new Error('no tagline in riddlebox.data to change');
  Buffer.from('THINK OUTSIDE THE BOX').copy(data, at);
  fs.writeFileSync(path.join(into, 'riddlebox.data'), data);
  execFileSync(path.join(repo, 'scripts/web-site'), ['--quick', into, second, path.join(repo, 'build/web/fonts')], { stdio: ['ignore', 'ignore', 'inherit'] });
  return second;
}

// The page's files, their icons decoded by the page: size, colours, a corner's alpha.
async function checkManifest(page, url) {
  const manifest = await (await fetch(new URL('manifest.webmanifest', url))).json();
  const want = { name: 'riddlebox', short_name: 'riddlebox', display: 'standalone', orientation: 'portrait',
    theme_color: MENU_COLOUR, background_color: MENU_COLOUR, start_url: './', scope: './' };
  for (const [k, v] of Object.entries(want))
    if (manifest[k] !== v) throw new Error(`manifest ${k} is ${JSON.stringify(manifest[k])}, not ${JSON.stringify(v)}`);
  const menuBg = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  if (menuBg !== 'rgb(94, 74, 227)') throw new Error(`the page's background is ${menuBg}, not the menu's`);
  const theme = await page.evaluate(() => document.querySelector('meta[name=theme-color]').content);
  if (theme.toUpperCase() !== MENU_COLOUR) throw new Error(`theme-color ${theme}`);
  for (const icon of manifest.icons) {
    const info = await page.evaluate(async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width; c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      const colours = new Set();
      for (let i = 0; i < d.length; i += 4) colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      const mid = ((c.height >> 1) * c.width + (c.width >> 1)) * 4;
      return { width: img.width, height: img.height, colours: colours.size, corner: d[3], centre: [d[mid], d[mid + 1], d[mid + 2]] };
    }, new URL(icon.src, url).href);
    if (`${info.width}x${info.height}` !== icon.sizes) throw new Error(`${icon.src} is ${info.width}x${info.height}, not ${icon.sizes}`);
    if (info.colours < 20) throw new Error(`${icon.src} is (almost) blank: ${info.colours} colours`);
    // A maskable icon fills its square (the phone cuts the shape); the others are rounded.
    if (icon.purpose === 'maskable' ? info.corner !== 255 : info.corner !== 0)
      throw new Error(`${icon.src} (${icon.purpose}) has a corner of alpha ${info.corner}`);
  }
  const sizes = manifest.icons.map((i) => `${i.sizes}${i.purpose === 'maskable' ? ' maskable' : ''}`);
  for (const need of ['192x192', '512x512', '512x512 maskable'])
    if (!sizes.includes(need)) throw new Error(`no ${need} icon in the manifest (${sizes.join(', ')})`);
  // Chromium's own verdict on installation.
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  await cdp.detach();
  if (installabilityErrors.length) throw new Error(`not installable: ${JSON.stringify(installabilityErrors)}`);
  step(`manifest: ${manifest.display}, ${manifest.orientation}, colours ${manifest.theme_color}; icons ${sizes.join(', ')}; installable`);
}

// Offline for the page and its service worker alike.
async function setOffline(browser, page, offline) {
  await page.setOfflineMode(offline);
  for (const target of browser.targets().filter((t) => t.type() === 'service_worker')) {
    const session = await target.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
}

async function claimCoins(page) {
  const before = await state(page);
  const claim = 'Canvas/LevelComplete/Card/RewardSlot/RewardPanel/ClaimButton';
  return until('the claimed coins', async () => {
    const s = await state(page);
    if (s.prefs.Coins > before.prefs.Coins) return s.prefs.Coins;
    if (s.objects.includes(claim)) await tap(page, claim);
    await sleep(700);
    return null;
  }, 20000, 200);
}

const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor((s.length - 1) / 2)]; };

// The slow phone: CPU 4x slower, 1.6 Mbit/s down, 750 kbit/s up, 150 ms latency
// (a page served by its service worker skips the network's limits, as on a phone).
async function slowPhone(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  return cdp;
}

async function figures(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  watch(page);
  await slowPhone(page);
  // The loading bar's readings as it moves.
  await page.evaluateOnNewDocument(() => {
    window.rbBar = [];
    document.addEventListener('DOMContentLoaded', () => {
      const bar = document.getElementById('loading');
      new MutationObserver(() => rbBar.push([performance.now(), Number(bar.getAttribute('aria-valuenow'))]))
        .observe(bar, { attributes: true, attributeFilter: ['aria-valuenow'] });
    });
  });
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load', timeout: 120000 });
  const cold = await until('the first menu frame (slow phone)', () =>
    page.evaluate(() => window.Module && Module.rbFirstFrameAt && [Module.rbFirstProgressAt, Module.rbFirstFrameAt]), 120000, 50);
  await waitForMenu(page, 120000);
  const bar = await page.evaluate(() => rbBar);
  const back = bar.findIndex((b, i) => i > 0 && b[1] < bar[i - 1][1]);
  if (back >= 0) throw new Error(`the loading bar went back from ${bar[back - 1][1]} % to ${bar[back][1]} %`);
  const at = (t) => (bar.filter((b) => b[0] <= t).pop() || [0, 0])[1];
  const marks = [1, 2, 4, 6, 8].map((sec) => `${sec} s ${at(sec * 1000)} %`).join(', ');
  step(`slow phone, loading bar: ${bar.length} steps, only forward: ${marks}`);
  await until('the service worker in charge', () => page.evaluate(() => !!navigator.serviceWorker.controller), 60000);
  await until('the files cached', () => page.evaluate(async () => (await caches.keys()).length === 1 &&
    (await (await caches.open((await caches.keys())[0])).keys()).length > 5), 60000);
  await page.reload({ waitUntil: 'load' });
  const cached = await until('the first menu frame (cached)', () => page.evaluate(() => window.Module && Module.rbFirstFrameAt), 60000, 20);
  await waitForMenu(page);
  step(`slow phone, cold start: the bar moves at ${(cold[0] / 1000).toFixed(2)} s, the menu shows at ${(cold[1] / 1000).toFixed(2)} s ` +
    `(aim 1 s and 8 s; ${((Date.now() - started) / 1000).toFixed(0)} s for the whole step)`);
  step(`slow phone, cached start: the menu shows at ${(cached / 1000).toFixed(2)} s (aim 1.5 s)`);

  await tap(page, 'Canvas/PlayButton');
  await until('level 1', async () => {
    const s = await state(page);
    return s && s.scene.name === 'Gameplay' && s.objects.includes('Levels/Level01');
  }, 60000);
  await sleep(1500);
  await page.evaluate(() => {
    Module.rbFrameTimes = [];
    window.rbGaps = [];
    let last = 0;
    const tick = (t) => { if (last) rbGaps.push(t - last); last = t; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  await sleep(4000);
  const [work, gaps] = await page.evaluate(() => [Module.rbFrameTimes, rbGaps]);
  step(`slow phone, level 1: ${work.length} frames, work median ${median(work).toFixed(1)} ms, longest ${Math.max(...work).toFixed(1)} ms; ` +
    `between frames median ${median(gaps).toFixed(1)} ms, longest ${Math.max(...gaps).toFixed(1)} ms (aim: median under 16.7, none over 33)`);
  await context.close();
  return { cold, cached, work, gaps };
}

// Lighthouse 12 (npm, pinned) on a chromium of its own, its mobile profile.
async function runLighthouse(url) {
  const modules = process.env.RB_NODE_MODULES || path.join(repo, 'build/web/node/node_modules');
  const { default: lighthouse } = await import(pathToFileURL(path.join(modules, 'lighthouse/core/index.js')).href);
  const chrome = await launch({ port: true, gpu: true });
  try {
    const port = chrome.port;
    const result = await lighthouse(url, { port, output: 'json', logLevel: 'error',
      onlyCategories: Object.keys(LIGHTHOUSE_MIN) });
    const lhr = result.lhr;
    fs.writeFileSync(path.join(outDir, 'lighthouse.json'), JSON.stringify(lhr, null, 1));
    const scores = Object.fromEntries(Object.keys(LIGHTHOUSE_MIN).map((k) => [k, Math.round(100 * (lhr.categories[k].score ?? 0))]));
    const metrics = ['first-contentful-paint', 'largest-contentful-paint', 'speed-index', 'total-blocking-time', 'cumulative-layout-shift']
      .map((id) => `${id} ${lhr.audits[id]?.displayValue ?? '?'}`).join(', ');
    step(`Lighthouse ${lhr.lighthouseVersion} (${lhr.configSettings.formFactor}): performance ${scores.performance}, ` +
      `accessibility ${scores.accessibility}, best practices ${scores['best-practices']} ` +
      `(aims ${Object.values(LIGHTHOUSE_AIM).join(', ')}; fails below ${Object.values(LIGHTHOUSE_MIN).join(', ')}); ${metrics}`);
    const short = Object.entries(LIGHTHOUSE_AIM).filter(([k, aim]) => scores[k] < aim).map(([k]) => k);
    if (short.length) step(`Lighthouse: below the aim: ${short.join(', ')} (build/web/test/lighthouse.json)`);
    const low = Object.entries(LIGHTHOUSE_MIN).filter(([k, min]) => scores[k] < min);
    if (low.length) {
      const failing = Object.keys(LIGHTHOUSE_MIN).flatMap((k) => lhr.categories[k].auditRefs
        .filter((r) => r.weight > 0 && lhr.audits[r.id].score !== null && lhr.audits[r.id].score < 1)
        .map((r) => `${k}/${r.id} (${lhr.audits[r.id].score})`));
      throw new Error(`Lighthouse scores below ${low.map(([k, min]) => `${k} ${min}`).join(', ')}; ` +
        `audits not passed: ${failing.join(', ')} (build/web/test/lighthouse.json)`);
    }
  } finally {
    await chrome.close();
  }
}

// The server serves this link: pointed at the second build, it is a new deployment.
const served = path.join(outDir, 'served');
fs.rmSync(served, { recursive: true, force: true });
fs.symlinkSync(site, served);
const server = await startServer(served);
const { browser, close } = await launch({ gpu: true });
let failed = false;
let current = null;  // the page a failure's screenshot shows
try {
  const page = current = await phonePage(browser);
  watch(page);
  const responses = [];
  page.on('response', (r) => responses.push(r));
  await page.goto(server.url, { waitUntil: 'load' });
  await waitForMenu(page);
  await checkManifest(page, server.url);
  // The canvas draws at the device's pixels.
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height, css: c.clientWidth, dpr: devicePixelRatio };
  });
  if (Math.abs(canvas.width - canvas.css * canvas.dpr) > 1)
    throw new Error(`the canvas is ${canvas.width} pixels wide for ${canvas.css} CSS px at density ${canvas.dpr}`);
  step(`canvas ${canvas.width}x${canvas.height} device pixels for ${canvas.css} CSS px wide (density ${canvas.dpr})`);
  // The start ran in stages, each a task of its own (one animation frame each).
  const stages = await page.evaluate(() => performance.getEntriesByType('measure')
    .filter((m) => m.name.startsWith('riddlebox ')).map((m) => [m.name.slice(10), m.startTime, m.duration]));
  const overlapping = stages.some((m, i) => i > 0 && m[1] < stages[i - 1][1] + stages[i - 1][2]);
  if (stages.length < 8 || overlapping) throw new Error(`the start's stages: ${JSON.stringify(stages)}`);
  step(`start in ${stages.length} stages: ${stages.map(([n, , d]) => `${n} ${d.toFixed(0)} ms`).join(', ')}`);
  const version = await pageVersion(page);

  // The service worker takes over and keeps this build's files.
  await until('the service worker in charge', () => page.evaluate(() => !!navigator.serviceWorker.controller), 30000);
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const keys = names.length === 1 ? await (await caches.open(names[0])).keys() : [];
    return { names, files: keys.map((r) => new URL(r.url).pathname.slice(1)) };
  });
  const page1 = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const files = JSON.parse(/\/\*RB_FILES\*\/(.*?)\/\*RB_FILES_END\*\//s.exec(page1)[1]);
  for (const f of ['', files.js, files.wasm, files.data, ...files.packs.flatMap((p) => [files[p], files[p + 'Js']]),
                   'manifest.webmanifest', 'icons/icon-192.png'])
    if (!cached.files.includes(f)) throw new Error(`the service worker did not cache "${f}": ${cached.files.join(', ')}`);
  if (cached.names[0] !== `riddlebox-${version}`) throw new Error(`cache ${cached.names} for version ${version}`);
  step(`service worker in charge; cache ${cached.names[0]} holds ${cached.files.length} files`);

  // The README states the build's own download figure.
  const gzipped = ['index.html', files.js, files.wasm, files.data].reduce((n, f) => n + fs.statSync(path.join(site, f + '.gz')).size, 0);
  const figure = (gzipped / 1048576).toFixed(2);
  const readme = /today `web: download ([\d.]+) MB compressed`/.exec(fs.readFileSync(path.join(repo, 'README.md'), 'utf8'));
  if (!readme || Math.abs(Number(readme[1]) - Number(figure)) > 0.015)
    throw new Error(`README.md says the download is ${readme ? readme[1] : '(no figure)'} MB; the build prints ${figure} MB`);
  step(`download ${figure} MB (gzip), as README.md says`);

  // Touch targets: the menu's gear, the settings' toggles and close button take
  // a tap 23 CSS px right and below their centres (a 48 px target holds it).
  const card = 'Canvas/Settings/Panel/Safe/Card';
  await tapOffset(page, 'Canvas/SettingsButton', 23, 23);
  await until('the settings (gear tapped off-centre)', async () => (await state(page)).objects.includes(`${card}/VibrationRow`), 5000);
  await sleep(500);
  for (const toggle of ['Vibration', 'Sound', 'Music']) {
    const key = toggle === 'Vibration' ? 'Vibration' : null;
    const before = (await state(page)).prefs;
    await tapOffset(page, `${card}/${toggle}Row/${toggle}Button`, 23, -23);
    await until(`the ${toggle} toggle switched (tapped off-centre)`, async () => {
      const now = (await state(page)).prefs;
      return key ? now[key] !== before[key] : JSON.stringify(now) !== JSON.stringify(before);
    }, 5000);
  }
  await tapOffset(page, `${card}/CloseButton`, -23, 23);
  await until('the settings closed (tapped off-centre)', async () => !(await state(page)).objects.includes(`${card}/VibrationRow`), 5000);
  const vibration = (await state(page)).prefs.Vibration;
  if (vibration !== 0) throw new Error(`vibration should be off now, found ${vibration}`);
  await storeIdle(page);
  step('touch targets: gear, sound, music, vibration and close took taps 23 CSS px off their centres');

  // Offline: the page and its files come from the service worker alone.
  await setOffline(browser, page, true);
  responses.length = 0;
  await page.reload({ waitUntil: 'load' });
  let s = await waitForMenu(page);
  const fromNetwork = responses.filter((r) => !r.url().startsWith('data:') && !r.fromServiceWorker()).map((r) => r.url());
  if (fromNetwork.length) throw new Error(`offline, these came from the network: ${fromNetwork.join(', ')}`);
  if (s.prefs.Vibration !== 0) throw new Error('offline: the stored settings were not kept');
  const coins = s.prefs.Coins;
  await tap(page, 'Canvas/PlayButton');
  const from = consoleLines.length;
  await until('level 1 (offline)', async () => {
    const t = await state(page);
    return t && t.scene.name === 'Gameplay' && t.objects.includes('Levels/Level01') && seen('"LevelLaunched1"', from);
  }, 30000);
  // The in-game gear takes an off-centre tap too.
  await tapOffset(page, 'Canvas/SettingsButton', 23, 23);
  await until('the in-game settings (tapped off-centre)', async () => (await state(page)).objects.includes(`${card}/VibrationRow`), 5000);
  await sleep(500);
  await tap(page, `${card}/CloseButton`);
  await until('the in-game settings closed', async () => !(await state(page)).objects.includes(`${card}/VibrationRow`), 5000);
  await sleep(300);
  await playLevel1(page);
  await until('"LevelCompleted1" offline', () => seen('"LevelCompleted1"', from), 15000);
  const after = await claimCoins(page);
  await storeIdle(page);
  await page.reload({ waitUntil: 'load' });
  s = await waitForMenu(page);
  if (s.prefs.Coins !== after) throw new Error(`offline: progress not kept: ${JSON.stringify(s.prefs)}`);
  step(`offline: started from the service worker alone, level 1 solved by touch, coins ${coins} -> ${after} kept over a reload`);

  // A phone on its side: "turn your phone"; upright again, the game.
  await page.setViewport({ ...phone, width: phone.height, height: phone.width });
  await sleep(300);
  const turned = await page.evaluate(() => {
    const t = document.getElementById('turn');
    return getComputedStyle(t).display !== 'none' && t.textContent.trim();
  });
  await page.screenshot({ path: path.join(outDir, 'landscape.png') });
  if (!/turn your phone/i.test(turned || '')) throw new Error(`landscape shows no "turn your phone" screen (${turned})`);
  await page.setViewport(phone);
  await sleep(300);
  if (await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none'))
    throw new Error('upright, the "turn your phone" screen stays');
  step(`landscape: "${turned}" (landscape.png)`);

  // A new deployment while the player is inside a level: found, downloaded in
  // the background, and taking over only back at the menu, progress kept.
  await setOffline(browser, page, false);
  const second = secondBuild();
  const newVersion = versionOf(second);
  await tap(page, 'Canvas/PlayButton');
  await until('a level', async () => (await state(page))?.scene.name === 'Gameplay', 30000);
  // The new build is found and downloaded in the background: the page sees
  // it ready, or why it could not be kept.
  const serve = (dir) => { fs.rmSync(served); fs.symlinkSync(dir, served); };
  const findUpdate = async () => {
    await page.evaluate(() => { Module.rbUpdate = 'none'; Module.rbUpdateError = ''; });
    await page.evaluate(() => Module.rbServiceWorker.update());
    return until('the new build downloaded', () => page.evaluate(() =>
      ['ready', 'failed'].includes(Module.rbUpdate) && { state: Module.rbUpdate, error: Module.rbUpdateError }), 60000)
      .catch(async (e) => {
        const r = await page.evaluate(() => Module.rbServiceWorker && ['installing', 'waiting', 'active']
          .map((k) => `${k} ${Module.rbServiceWorker[k] ? Module.rbServiceWorker[k].state : 'none'}`).join(', '));
        throw new Error(`${e.message} (update ${await page.evaluate(() => Module.rbUpdate)}; workers: ${r})`);
      });
  };
  // First a deployment with a file missing (a host half-way through a copy):
  // not taken, the page says why and plays on.
  const broken = path.join(outDir, 'second/broken');
  fs.cpSync(second, broken, { recursive: true });
  const secondData = JSON.parse(/\/\*RB_FILES\*\/(.*?)\/\*RB_FILES_END\*\//s.exec(fs.readFileSync(path.join(second, 'index.html'), 'utf8'))[1]).data;
  fs.rmSync(path.join(broken, secondData));
  serve(broken);
  const refused = await findUpdate();
  if (refused.state !== 'failed') throw new Error(`a deployment missing ${secondData} was taken (${refused.state})`);
  problems.splice(0, problems.length, ...problems.filter((p) => !p.includes(secondData)));  // its 404, expected
  if ((await pageVersion(page)) !== version || (await state(page))?.scene.name !== 'Gameplay')
    throw new Error('a deployment that could not be kept stopped the game');
  step(`update: a deployment missing ${secondData} was refused ("${refused.error}"); the game played on`);
  // Then the whole one.
  serve(second);
  const update = await findUpdate();
  if (update.state === 'failed') throw new Error(`the new build could not be installed: ${update.error}`);
  await sleep(2000);
  if ((await pageVersion(page)) !== version || (await state(page)).scene.name !== 'Gameplay')
    throw new Error('the new build took over inside a level');
  const kept = (await state(page)).prefs;
  await tap(page, 'Canvas/HUD/HomeButton');
  await until('the new build running at the menu', async () => (await pageVersion(page)) === newVersion, 30000, 200);
  s = await waitForMenu(page);
  if (s.prefs.Coins !== kept.Coins || s.prefs.Levelsss0 !== 1) throw new Error(`the update lost progress: ${JSON.stringify(s.prefs)}`);
  const caches2 = await page.evaluate(async () => caches.keys());
  if (caches2.length !== 1 || caches2[0] !== `riddlebox-${newVersion}`) throw new Error(`caches after the update: ${caches2}`);
  await page.screenshot({ path: path.join(outDir, 'menu-updated.png') });
  step(`update: ${version} waited while in a level, ${newVersion} took over at the menu; coins ${s.prefs.Coins} kept`);
  // Hidden: silent and paused; shown again: both back. The new build's page
  // opens its sound on the first key or tap: a key the game leaves alone.
  await page.keyboard.press('Shift');
  const audioBefore = await until('the sound running after a key',
    () => page.evaluate(() => Module.SDL2?.audioContext?.state === 'running' && 'running'), 5000);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await sleep(300);
  const [framesA, audioHidden] = await page.evaluate(() => [Module.rbFrameCount, Module.SDL2?.audioContext?.state]);
  await sleep(1000);
  const framesB = await page.evaluate(() => Module.rbFrameCount);
  if (framesB !== framesA) throw new Error(`hidden, the game still ran ${framesB - framesA} frames`);
  if (audioHidden === 'running') throw new Error('hidden, the sound still runs');
  await setHidden(false);
  await until('frames again once shown', async () => (await page.evaluate(() => Module.rbFrameCount)) > framesB + 10, 5000);
  const audioShown = await until('the sound running again once shown',
    () => page.evaluate(() => Module.SDL2?.audioContext?.state === 'running' && 'running'), 5000);
  // (Back in front, the game shows its app-open ad, as on a phone.)
  step(`hidden: no frames in 1 s, sound ${audioBefore} -> ${audioHidden}; shown: frames again, sound ${audioShown}`);

  await page.close();

  // The slow phone's figures (the first build again) and Lighthouse.
  fs.rmSync(served);
  fs.symlinkSync(site, served);
  await figures(browser, server.url);
  await runLighthouse(server.url);

  if (problems.length) throw new Error(`the page reported:\n  ${problems.join('\n  ')}`);
  step('passed');
} catch (e) {
  failed = true;
  console.error(`app: FAILED: ${e.stack || e.message}`);
  if (current && !current.isClosed()) {
    await current.screenshot({ path: path.join(outDir, 'app-failed.png') }).catch(() => {});
    console.error(`app: the page showed app-failed.png; state ${JSON.stringify(await state(current).catch(() => null))?.slice(0, 400)}`);
  }
  if (problems.length) console.error(`app: the page also reported:\n  ${problems.join('\n  ')}`);
} finally {
  await close();
  server.stop();
}
process.exit(failed ? 1 : 0);
