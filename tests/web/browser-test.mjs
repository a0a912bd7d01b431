// The browser build played as a player would on a phone: Debian's chromium,
// headless, at a phone's size with touch, against the loopback server.
// Opens the menu, taps PLAY, solves level 1 with touch taps, claims the coins,
// goes on to level 2, switches vibration and the language (Arabic) in the settings,
// opens the stages build (?build=stages) on a store left at level 57 and wins stages
// 1 and 57 (a two-finger pinch) by touch, back on the default build finds it all kept,
// reloads and finds the progress kept, goes back with the browser's back,
// damages the stored file and finds a fresh start, then has the page's engine
// play every shipped level's solution.
// Fails on any uncaught error, failed
// request or error line in the page's console (the game's analytics lines,
// logged at error level by design, aside).
//
//   node tests/web/browser-test.mjs [OUTDIR]     (scripts/test runs it; screenshots go to OUTDIR)
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { repo, startServer, launch, phonePage, state, locate, until, waitForMenu, tap, sleep, playLevel1 } from './page.mjs';

const outDir = process.argv[2] || path.join(repo, 'build/web/test');
fs.mkdirSync(outDir, { recursive: true });

const problems = [];
const consoleLines = [];
let expectedErrors = [];  // error lines a step provokes on purpose
function watch(page) {
  page.on('pageerror', (e) => problems.push(`uncaught: ${e.message}`));
  page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} (${r.failure()?.errorText})`));
  page.on('response', (r) => { if (r.status() >= 400) problems.push(`HTTP ${r.status()} for ${r.url()}`); });
  page.on('console', (m) => {
    const text = m.text();
    consoleLines.push(text);
    if (m.type() === 'error' && !text.startsWith('analytics: ') && !expectedErrors.some((e) => e.test(text)))
      problems.push(`console error: ${text}`);
  });
}

// Distinct colours of a screenshot and the colour at one CSS point, decoded by the page itself.
async function look(page, png, at) {
  return page.evaluate(async (b64, x, y, dpr) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const data = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4 * 97) colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    const p = g.getImageData(Math.round(x * dpr), Math.round(y * dpr), 1, 1).data;
    return { colours: colours.size, width: img.width, height: img.height, at: [p[0], p[1], p[2]] };
  }, png.toString('base64'), at.x, at.y, 2);
}

// The gameplay scene's level list, in order: ["Level01", ...].
function shippedLevels() {
  const scene = JSON.parse(fs.readFileSync(path.join(repo, 'assets/scenes/Gameplay.json'), 'utf8'));
  let found = null;
  (function walk(node) {
    if (found || !node || typeof node !== 'object') return;
    if (Array.isArray(node.Levels) && node.Levels.every((l) => typeof l === 'string' && l.startsWith('@Levels/'))) {
      found = node.Levels.map((l) => l.split('/').pop());
      return;
    }
    Object.values(node).forEach(walk);
  })(scene);
  if (!found) throw new Error('no level list in assets/scenes/Gameplay.json');
  return found;
}

const input = async (page) => JSON.parse(await page.evaluate(() => Module.ccall('rb_web_input', 'string', [], [])));

const seen = (text) => consoleLines.some((l) => l.includes(text));
const seenSince = (from, text) => consoleLines.slice(from).some((l) => l.includes(text));
const step = (what) => console.log(`browser: ${what}`);

// --- the stages build (?build=stages) on the default build's store -----------

const storeFile = '/home/web_user/.local/share/riddlebox/prefs.sqlite';

// Sets whole-number keys in the page's stored file as the game writes them
// (Python's sqlite3 edits a copy), then writes the file back to the browser's
// storage. The game must be idle (at a menu): it is left for another page next.
async function setStoredInts(page, ints) {
  await until('the store written back', () => page.evaluate(() => Module.rbStoreIdle()), 10000);
  const stored = await page.evaluate((file) => {
    const bytes = Module.FS.readFile(file);
    let s = '';
    for (let i = 0; i < bytes.length; i += 8192) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return btoa(s);
  }, storeFile);
  const edit = 'import json, os, sqlite3, sys, tempfile\n' +
    'd = tempfile.mkdtemp(); f = os.path.join(d, "prefs.sqlite")\n' +
    'open(f, "wb").write(sys.stdin.buffer.read())\n' +
    'db = sqlite3.connect(f)\n' +
    'db.executemany("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, \'int\', ?)", json.loads(sys.argv[1]).items())\n' +
    'db.commit(); db.close()\n' +
    'sys.stdout.buffer.write(open(f, "rb").read()); os.remove(f); os.rmdir(d)\n';
  const edited = execFileSync('python3', ['-c', edit, JSON.stringify(ints)], { input: Buffer.from(stored, 'base64') });
  await page.evaluate((file, b64) => {
    const s = atob(b64);
    const bytes = new Uint8Array(s.length);
    for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
    Module.FS.writeFile(file, bytes);
    Module.rbFlushStore();
  }, storeFile, edited.toString('base64'));
  await until('the edited store written back', () => page.evaluate(() => Module.rbStoreIdle()), 10000);
}

// A logical screen point (pixels from the bottom-left corner) in CSS pixels.
async function screenPoint(page, x, y) {
  const answer = await page.evaluate(() => Module.ccall('rb_web_locate', 'string', ['string'], ['Canvas']));
  const [, , w, h] = answer.split(',').map(Number);
  const view = page.viewport();
  const scale = Math.min(view.width / w, view.height / h);
  return { x: (view.width - w * scale) / 2 + x * scale, y: (view.height - h * scale) / 2 + (h - y) * scale, scale };
}

// One finger, or two, moved over `ms` in steps, as real touch events.
async function touchPath(cdp, from, to, ms, steps = 12) {
  const at = (t) => from.map((f, i) => ({ id: i + 1, x: f.x + (to[i].x - f.x) * t, y: f.y + (to[i].y - f.y) * t }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let i = 1; i <= steps; ++i) {
    await sleep(ms / steps);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i / steps) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const waitForSplashMenu = (page) =>
  until('the stages build\'s menu', async () => {
    const s = await state(page);
    return s && s.scene.name === 'SplashMenu' && (s.objects.includes('Canvas/MainMenu/PlayButton') ||
      s.objects.includes('Canvas/LevelSelection/Card/Viewport')) && !s.objects.includes('Canvas/Splash') && s;
  }, 60000, 200);

// From the stages build's menu or grid to the stage's start screen, by touch:
// the grid is scrolled with a finger until the level's button shows.
async function openStage(page, cdp, number) {
  const viewport = 'Canvas/LevelSelection/Card/Viewport';
  const button = `${viewport}/Content/Level${String(number).padStart(2, '0')}`;
  // A tap while the menu still fades in from the splash is not taken (as a
  // player would, the test taps again).
  for (let i = 0; !(await state(page)).objects.includes(viewport); ++i) {
    if (i === 4) throw new Error('the LEVELS button never opened the level grid');
    await tap(page, 'Canvas/MainMenu/PlayButton');
    await sleep(1000);
  }
  await until('the level grid', async () => (await state(page)).objects.includes(button), 5000);
  await sleep(2500);  // it scrolls to its far end and back as it opens
  const view = await locate(page, viewport);
  const { scale } = await screenPoint(page, 0, 0);
  for (let i = 0; ; ++i) {
    const p = await locate(page, button);
    if (Math.abs(p.y - view.y) < 380 * scale) break;  // the whole button inside the grid's 900 units
    if (i === 12) throw new Error(`the grid never scrolled level ${number} into view (${JSON.stringify(p)})`);
    const by = Math.max(-180, Math.min(180, p.y - view.y));
    await touchPath(cdp, [{ x: view.x + 100, y: view.y + by / 2 }], [{ x: view.x + 100, y: view.y - by / 2 }], 300);
    await sleep(700);
  }
  if ((await state(page)).objects.includes(`${button}/Lock`)) throw new Error(`level ${number} is locked in the grid`);
  await tap(page, button);
  await until(`stage ${number}'s start screen`, async () => {
    const s = await state(page);
    return s && s.scene.index === number && s.objects.includes('Canvas/StartScreen/Card/PlayButton');
  }, 30000, 200);
  await sleep(400);
}

// Stages 1 and 57 (a pinch) played by touch on the stages build, which opens
// with the coins and levels of a store the default build wrote; back on the
// default build, its coins and progress are there, and the stages' win too.
async function playStages(page, url) {
  const carried = { Coins: 300, LevelLock: 56 };  // levels 1-57 open
  for (let n = 1; n <= 56; ++n) carried[`Levelsss${n}`] = 1;
  await setStoredInts(page, carried);
  const from = consoleLines.length;
  await page.goto(`${url}?build=stages`, { waitUntil: 'load' });
  const menu = await waitForSplashMenu(page);
  if (menu.prefs.Coins !== 300 || menu.prefs.LevelLock !== 56)
    throw new Error(`the stages build opened with coins ${menu.prefs.Coins}, LevelLock ${menu.prefs.LevelLock}`);
  step('stages build: the default build\'s 300 coins and 57 open levels');
  const cdp = await page.createCDPSession();

  await openStage(page, cdp, 1);
  await page.screenshot({ path: path.join(outDir, 'stage-ready.png') });
  // The start card opens where it opens again after the back key.
  const card = 'Canvas/StartScreen/Card';
  const first = await locate(page, card);
  await tap(page, `${card}/PlayButton`);
  await until('stage 1 in play', async () => (await state(page)).objects.includes('Canvas/InGame'), 5000);
  await page.keyboard.press('Escape');
  await until('the start card again', async () => (await state(page)).objects.includes(`${card}/PlayButton`), 5000);
  await sleep(300);
  const again = await locate(page, card);
  if (Math.abs(first.x - again.x) > 1 || Math.abs(first.y - again.y) > 1)
    throw new Error(`the start card opened at ${JSON.stringify(first)}, after the back key at ${JSON.stringify(again)}`);
  await tap(page, `${card}/PlayButton`);
  await until('stage 1 in play again', async () => (await state(page)).objects.includes('Canvas/InGame'), 5000);
  await playLevel1(page);
  await until('"LevelCompleted1" on the stages build', () => seenSince(from, '"LevelCompleted1"'), 15000);
  await until('the win screen', async () => (await state(page)).objects.includes('Canvas/WinScreen/Card/LevelsButton'), 10000);
  await sleep(500);
  await page.screenshot({ path: path.join(outDir, 'stage-win.png') });
  step('stages build: stage 1 won by touch');
  await tap(page, 'Canvas/WinScreen/Card/LevelsButton');
  await waitForSplashMenu(page);

  // Stage 57: the wolf stands off the screen until two fingers pinch the view out.
  await openStage(page, cdp, 57);
  await tap(page, 'Canvas/StartScreen/Card/PlayButton');
  await until('stage 57 in play', async () => (await state(page)).objects.includes('Canvas/InGame'), 5000);
  await sleep(300);
  const wolf = 'Levels/Level57/Wolf';
  const hidden = await locate(page, wolf);
  if (hidden.x >= 0 && hidden.x <= page.viewport().width) throw new Error(`the wolf shows before the pinch: ${JSON.stringify(hidden)}`);
  const centre = await screenPoint(page, 360, 640);
  const spread = (d) => [{ x: centre.x - d * centre.scale / 2, y: centre.y }, { x: centre.x + d * centre.scale / 2, y: centre.y }];
  await touchPath(cdp, spread(600), spread(100), 500, 20);
  await sleep(500);
  const shown = await locate(page, wolf);
  if (!(shown.x > 0 && shown.x < page.viewport().width && shown.y > 0 && shown.y < page.viewport().height))
    throw new Error(`the pinch did not bring the wolf into view: ${JSON.stringify(shown)}`);
  await page.screenshot({ path: path.join(outDir, 'stage-57-pinched.png') });
  await page.touchscreen.tap(shown.x, shown.y);
  await until('"LevelCompleted57" on the stages build', () => seenSince(from, '"LevelCompleted57"'), 15000);
  const won = await until('stage 57\'s win kept', async () => {
    const s = await state(page);
    return s.prefs.LevelLock === 57 && s.prefs.Levelsss57 === 1 && s;
  }, 10000);
  step(`stages build: stage 57 won with a two-finger pinch; coins ${won.prefs.Coins}`);
  await until('the stages store written back', () => page.evaluate(() => Module.rbStoreIdle()), 10000);

  // Back on the default build: nothing lost, the stages' win kept.
  await page.goto(url, { waitUntil: 'load' });
  const back = await waitForMenu(page);
  const lost = Object.keys(carried).filter((k) => k.startsWith('Levelsss') && back.prefs[k] !== 1);
  if (back.prefs.Coins !== won.prefs.Coins || back.prefs.Coins < 300 || back.prefs.LevelLock !== 57 ||
      back.prefs.Levelsss57 !== 1 || lost.length)
    throw new Error(`the default build after the stages build: coins ${back.prefs.Coins} (stages ended with ` +
      `${won.prefs.Coins}), LevelLock ${back.prefs.LevelLock}, Levelsss57 ${back.prefs.Levelsss57}, lost ${lost.join(' ')}`);
  step(`default build again: coins ${back.prefs.Coins}, levels 1-58 open`);
}

const server = await startServer();
const { browser, close } = await launch();
let failed = false;
try {
  const page = await phonePage(browser);
  watch(page);
  // Links: the tabs the game opens are noted, not loaded (no network here).
  // Vibrations are noted too.
  await page.evaluateOnNewDocument(() => {
    window.rbOpened = [];
    window.open = (url, target) => { window.rbOpened.push([url, target]); return {}; };
    window.rbVibrations = [];
    navigator.vibrate = (pattern) => { window.rbVibrations.push(pattern); return true; };
  });
  await page.goto(server.url, { waitUntil: 'load' });
  await waitForMenu(page);
  await sleep(500);
  const play = await locate(page, 'Canvas/PlayButton');
  const menuShot = await page.screenshot({ path: path.join(outDir, 'menu.png') });
  const menu = await look(page, menuShot, play);
  step(`menu: ${menu.width}x${menu.height}, ${menu.colours} colours, PLAY button colour ${menu.at}`);
  if (menu.width !== 780 || menu.height !== 1688) throw new Error('the page does not fill the phone screen');
  if (menu.colours < 20) throw new Error('the menu screenshot is (almost) blank');
  // PLAY is the green button.
  if (!(menu.at[1] > menu.at[0] + 40 && menu.at[1] > menu.at[2] + 40)) throw new Error(`no PLAY button under ${JSON.stringify(play)}`);

  const audioBefore = await page.evaluate(() => Module.SDL2?.audioContext?.state);
  await tap(page, 'Canvas/PlayButton');
  // Browsers keep audio locked until a tap: after the first one it runs (headless
  // chromium may not lock it at all, so only "after" is checked).
  const audio = await until('the sound running after the first tap',
    () => page.evaluate(() => Module.SDL2?.audioContext?.state === 'running' && 'running'), 5000);
  step(`tapped PLAY; sound ${audioBefore} -> ${audio}`);
  await until('level 1', async () => {
    const s = await state(page);
    return s && s.scene.name === 'Gameplay' && s.objects.includes('Levels/Level01') && seen('"LevelLaunched1"');
  }, 30000);

  // Two fingers at once reach the engine as two touches with their own ids
  // (in the level: the menu takes one finger only), on the empty sky.
  const cdp = await page.createCDPSession();
  const fingers = [{ x: 120, y: 420, id: 7 }, { x: 270, y: 420, id: 9 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers.map((f) => ({ ...f, x: f.x + (f.id === 7 ? -40 : 40) })) });
  const touches = await until('two touches in the engine', async () => {
    const t = (await input(page)).touches;
    return t.length === 2 ? t : null;
  }, 3000, 10);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  if (touches[0].id === touches[1].id) throw new Error(`two fingers, one id: ${JSON.stringify(touches)}`);
  step(`two fingers: ${touches.map((t) => `#${t.id} at ${Math.round(t.x)},${Math.round(t.y)}`).join(', ')}`);
  await until('the fingers lifted', async () =>
    (await input(page)).touches.length === 0, 3000, 10);

  // Device motion is the accelerometer: m/s^2 with +y up become g with -y down.
  await page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion',
    { accelerationIncludingGravity: { x: 19.6133, y: 9.80665, z: 0 }, interval: 16 })));
  const motion = await until('the device motion in the engine', async () => {
    const a = (await input(page)).acceleration;
    return Math.abs(a[0] + 2) < 0.01 && Math.abs(a[1] + 1) < 0.01 ? a : null;
  }, 3000, 10);
  await page.evaluate(() => window.dispatchEvent(new DeviceMotionEvent('devicemotion',
    { accelerationIncludingGravity: { x: 0, y: 9.80665, z: 0 }, interval: 16 })));
  step(`device motion reads ${motion.map((v) => v.toFixed(2)).join(', ')} g`);

  // The shipped solution, with real touch taps.
  await playLevel1(page);
  await until('"LevelCompleted1" in the console', () => seen('"LevelCompleted1"'), 15000);
  step('level 1 completed');
  // Analytics and ad events are JSON lines in the console.
  const json = consoleLines.filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
  if (!json.some((j) => j.type === 'event' && j.name === 'LevelCompleted1')) throw new Error('no LevelCompleted1 event line');
  if (!json.some((j) => j.type === 'ad')) throw new Error('no ad event lines in the console');

  // Claim the level's coins (the button takes taps once its panel has come in).
  const before = await state(page);
  const claim = 'Canvas/LevelComplete/Card/RewardSlot/RewardPanel/ClaimButton';
  const claimed = await until('the claimed coins', async () => {
    const s = await state(page);
    if (s.prefs.Coins > before.prefs.Coins) return s;
    if (s.objects.includes(claim)) await tap(page, claim);
    await sleep(700);
    return null;
  }, 20000, 200);
  step(`coins ${before.prefs.Coins} -> ${claimed.prefs.Coins}`);

  // On to level 2, which unlocks it.
  const next = 'Canvas/LevelComplete/Card/NextButton';
  await until('level 2 unlocked', async () => {
    const s = await state(page);
    if (s.prefs.Levelsss1 === 1 && seen('"LevelLaunched2"')) return s;
    if (s.objects.includes(next)) await tap(page, next);
    await sleep(700);
    return null;
  }, 20000, 200);
  step('NEXT: level 2 unlocked and launched');

  // Everything written back to the browser's storage, then a reload.
  await until('the store written back', () => page.evaluate(() => Module.rbStoreIdle()), 10000);
  const kept = (await state(page)).prefs;
  await page.reload({ waitUntil: 'load' });
  const again = await waitForMenu(page);
  step(`after the reload: coins ${again.prefs.Coins}, level 2 unlocked: ${again.prefs.Levelsss1 === 1}`);
  if (again.prefs.Coins !== kept.Coins) throw new Error(`coins not kept: ${kept.Coins} before, ${again.prefs.Coins} after`);
  if (again.prefs.Levelsss1 !== 1) throw new Error('the unlocked level was not kept');
  await page.screenshot({ path: path.join(outDir, 'menu-again.png') });

  await playStages(page, server.url);

  // The browser's back is the game's back key: the menu asks whether to quit; "No" keeps playing.
  await page.goBack();
  await until('the quit popup after history back', async () => (await state(page)).objects.includes('Canvas/ExitPopup'), 5000);
  await sleep(400);
  await tap(page, 'Canvas/ExitPopup/Card/NoButton');
  await until('the quit popup gone', async () => !(await state(page)).objects.includes('Canvas/ExitPopup'), 5000);
  step('history back opened the quit popup, No closed it');

  // A link opens in a new tab.
  await tap(page, 'Canvas/Links/WebsiteButton');
  const opened = await until('the website link in a new tab', async () => {
    const o = await page.evaluate(() => window.rbOpened);
    return o.length ? o : null;
  }, 5000);
  if (!opened[0][0].startsWith('https://riddlebox.example/') || opened[0][1] !== '_blank')
    throw new Error(`the website button opened ${JSON.stringify(opened)}`);
  step(`the website button opened ${opened[0][0]} in a new tab`);

  // A damaged store is moved aside and the game starts afresh.
  await page.evaluate(() => {
    Module.FS.writeFile('/home/web_user/.local/share/riddlebox/prefs.sqlite', 'this is not a database, '.repeat(200));
    Module.rbFlushStore();
  });
  await until('the damaged store written back', () => page.evaluate(() => Module.rbStoreIdle()), 10000);
  expectedErrors = [/^prefs: .*damaged store moved aside/];
  await page.reload({ waitUntil: 'load' });
  const fresh = await waitForMenu(page);
  if (!seen('damaged store moved aside')) throw new Error('the damaged store was not reported');
  if (fresh.prefs.Coins !== 50 || fresh.prefs.Levelsss1 !== undefined)
    throw new Error(`a damaged store should start afresh, found ${JSON.stringify(fresh.prefs)}`);
  expectedErrors = [];
  step(`a damaged store started afresh with ${fresh.prefs.Coins} coins`);

  // The settings: vibration off and on again (it buzzes when switched on), then Arabic.
  const card = 'Canvas/Settings/Panel/Safe/Card';
  await tap(page, 'Canvas/SettingsButton');
  await until('the settings', async () => (await state(page)).objects.includes(`${card}/LanguageRow`), 5000);
  await sleep(500);
  await tap(page, `${card}/VibrationRow/VibrationButton`);
  await until('vibration off', async () => (await state(page)).prefs.Vibration === 0, 5000);
  await tap(page, `${card}/VibrationRow/VibrationButton`);
  await until('vibration on', async () => (await state(page)).prefs.Vibration === 1, 5000);
  const buzz = await until('a vibration', async () => {
    const v = await page.evaluate(() => window.rbVibrations);
    return v.length ? v : null;
  }, 5000);
  step(`vibration switched on: navigator.vibrate(${buzz.join(', ')})`);
  await tap(page, `${card}/LanguageRow`);
  await until('the languages', async () => (await state(page)).objects.includes(`${card}/LanguagePanel/ArabicButton`), 5000);
  await sleep(300);
  await tap(page, `${card}/LanguagePanel/ArabicButton`);
  await until('Arabic', async () => (await state(page)).prefs.localization_language === 'Arabic', 5000);
  await tap(page, `${card}/CloseButton`);
  await until('the settings closed', async () => !(await state(page)).objects.includes(`${card}/LanguageRow`), 5000);
  await sleep(500);
  const arabicShot = await page.screenshot({ path: path.join(outDir, 'menu-arabic.png') });
  const arabic = await look(page, arabicShot, await locate(page, 'Canvas/PlayButton'));
  if (arabic.colours < 20) throw new Error('the Arabic menu screenshot is (almost) blank');
  step(`switched to Arabic in the settings; screenshot menu-arabic.png (${arabic.colours} colours)`);

  // Japanese, from the language list the tables make: its kana and kanji come
  // from the cut-down Noto Sans CJK the page packs.
  await tap(page, 'Canvas/SettingsButton');
  await until('the settings again', async () => (await state(page)).objects.includes(`${card}/LanguageRow`), 5000);
  await sleep(500);
  await tap(page, `${card}/LanguageRow`);
  await until('the language list', async () => (await state(page)).objects.includes(`${card}/LanguagePanel/JapaneseButton`), 5000);
  await sleep(300);
  await tap(page, `${card}/LanguagePanel/JapaneseButton`);
  await until('Japanese', async () => (await state(page)).prefs.localization_language === 'Japanese', 5000);
  await tap(page, `${card}/CloseButton`);
  await until('the settings closed again', async () => !(await state(page)).objects.includes(`${card}/LanguageRow`), 5000);
  await sleep(500);
  const japaneseShot = await page.screenshot({ path: path.join(outDir, 'menu-japanese.png') });
  const japanese = await look(page, japaneseShot, await locate(page, 'Canvas/PlayButton'));
  if (japanese.colours < 20) throw new Error('the Japanese menu screenshot is (almost) blank');
  step(`switched to Japanese in the settings; screenshot menu-japanese.png (${japanese.colours} colours)`);

  // A desktop browser: a landscape window, the mouse is the finger.
  const desk = await browser.newPage();
  watch(desk);
  await desk.setViewport({ width: 1280, height: 720 });
  await desk.goto(server.url, { waitUntil: 'load' });
  await waitForMenu(desk);
  // The page kept the player's language (Japanese, set above): its faces came
  // with the first download, the other scripts' only after the start.
  const packs = await desk.evaluate(() => {
    const at = (name) => {
      const entry = performance.getEntriesByType('resource').find((e) => new RegExp(`/riddlebox-${name}\\.`).test(e.name) && /\.data$/.test(e.name));
      return entry ? entry.startTime : null;
    };
    return { kept: localStorage.getItem('riddlebox.language'), started: Module.rbStartedAt, japanese: at('japanese'), arabic: at('arabic') };
  });
  if (packs.kept !== 'Japanese' || packs.japanese === null || !(packs.japanese < packs.started))
    throw new Error(`the Japanese faces did not come with the first download: ${JSON.stringify(packs)}`);
  if (packs.arabic !== null && packs.arabic < packs.started)
    throw new Error(`the Arabic faces came before the start: ${JSON.stringify(packs)}`);
  step(`language kept (${packs.kept}); its faces fetched at ${Math.round(packs.japanese)} ms, before the start at ${Math.round(packs.started)} ms`);
  const at = await locate(desk, 'Canvas/PlayButton');
  await desk.mouse.click(at.x, at.y);
  await until('PLAY clicked with the mouse', async () => (await state(desk)).scene.name !== 'MainMenu', 10000);
  step(`desktop: PLAY clicked with the mouse at ${Math.round(at.x)},${Math.round(at.y)}`);
  await desk.close();

  // Every shipped level, each played by its solution in the page's own engine
  // (a headless run: ?script=), as the level replay test does on the desktop.
  const levels = shippedLevels();
  for (const [index, name] of levels.entries()) {
    const script = `set-pref Levelsss${index} 1\nload 1\nframes 2\nexpect-active @Levels/${name} true\n` +
      `solve\nwait 3\nexpect-event LevelCompleted${index + 1}\n`;
    const from = consoleLines.length;
    await page.goto(`${server.url}?script=${encodeURIComponent(script)}`, { waitUntil: 'load' });
    const end = await until(`the end of ${name}`, () => consoleLines.slice(from).find((l) => l.startsWith('{"type":"end"')), 60000);
    if (JSON.parse(end).exit !== 0) {
      const why = consoleLines.slice(from).filter((l) => /"type":"(fail|expect)"/.test(l) && !l.includes('"ok":true'));
      throw new Error(`${name} was not solved in the browser: ${why.join(' ')}`);
    }
    // The run's own error lines (a missing glyph, a scene that does not load) fail it too.
    for (const line of consoleLines.slice(from).filter((l) => l.startsWith('{"type":"log"'))) {
      const log = JSON.parse(line);
      if (log.level === 'error' && log.module !== 'analytics') problems.push(`${name}: ${log.module}: ${log.message}`);
    }
  }
  step(`all ${levels.length} shipped levels solved in the browser's engine`);

  await sleep(300);
  if (problems.length) throw new Error(`the page reported:\n  ${problems.join('\n  ')}`);
  step('passed');
} catch (e) {
  failed = true;
  console.error(`browser: FAILED: ${e.message}`);
  if (problems.length) console.error(`browser: the page also reported:\n  ${problems.join('\n  ')}`);
} finally {
  await close();
  server.stop();
}
process.exit(failed ? 1 : 0);
