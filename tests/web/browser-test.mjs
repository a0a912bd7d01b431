// The browser build played as a player would on a phone: Debian's chromium,
// headless, at a phone's size with touch, against the loopback server.
// Opens the menu, taps PLAY, solves level 1 with touch taps, claims the coins,
// goes on to level 2, switches vibration and the language (Arabic) in the settings,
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
const step = (what) => console.log(`browser: ${what}`);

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
