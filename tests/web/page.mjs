// Shared by the browser test and the browser benchmark: the loopback server
// (scripts/web serve), Debian's chromium through puppeteer-core, a phone-sized
// page with touch, and the page's view of the game (rb_web_state, rb_web_locate).
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const modules = process.env.RB_NODE_MODULES || path.join(repo, 'build/web/node/node_modules');
const puppeteer = createRequire(path.join(modules, 'x.js'))('puppeteer-core');

// A phone held upright: 390 x 844 CSS pixels at twice the density, touch.
export const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Starts `scripts/web serve 0 [DIR]`; resolves with { url, stop }.
export function startServer(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn(path.join(repo, 'scripts/web'), ['serve', '0', ...(dir ? [dir] : [])], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the server ended (${code}) before it said where: ${out}`)));
  });
}

// Debian's chromium itself. /usr/bin/chromium is a shell wrapper for desktop
// use: it sources /etc/chromium.d, whose shared-memory check breaks ("[:
// ...: unexpected operator") where /dev/shm is mounted more than once, and adds
// desktop flags; the test gives the browser its own flags instead.
export function chromiumPath() {
  const binary = '/usr/lib/chromium/chromium';
  if (fs.existsSync(binary)) return binary;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

// A headless chromium on a fresh profile. With { port: true } it also listens
// for DevTools on a free port (for Lighthouse), given as `port`. With
// { gpu: true } it composites as a phone does, on a GPU (SwiftShader's, on the
// CPU, in the GPU process): without one, each frame of the game's WebGL
// canvas is read back to the page's thread to be composited in software
// (100 ms and more per frame here), which no phone does.
export async function launch({ port = false, gpu = false } = {}) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'riddlebox-chromium-'));
  const graphics = gpu ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] : ['--disable-gpu'];
  const args = ['--headless', ...graphics, '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--no-default-browser-check', `--user-data-dir=${userDataDir}`];
  if (port) args.push('--remote-debugging-port=0');
  args.push('about:blank');
  if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, ignoreDefaultArgs: true,
      pipe: !port, args });
  } catch (e) {
    fs.rmSync(userDataDir, { recursive: true, force: true });
    throw e;
  }
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, close, port: port ? Number(new URL(browser.wsEndpoint()).port) : 0 };
}

// A phone-sized page in the browser (or in one of its contexts: a fresh
// profile, no service worker, no cache).
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: phone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36',
  });
  return page;
}

export const state = (page) =>
  page.evaluate(() => {
    const s = window.Module && Module.rbRunning ? Module.ccall('rb_web_state', 'string', [], []) : '';
    return s ? JSON.parse(s) : null;
  });

// Where an object's screen point is, in the page's CSS pixels; null when unknown.
export async function locate(page, objectPath) {
  const answer = await page.evaluate((p) => Module.ccall('rb_web_locate', 'string', ['string'], [p]), objectPath);
  if (!answer) return null;
  const [x, y, w, h] = answer.split(',').map(Number);
  const view = page.viewport() || phone;
  const scale = Math.min(view.width / w, view.height / h);
  const left = (view.width - w * scale) / 2, top = (view.height - h * scale) / 2;
  return { x: left + x * scale, y: top + (h - y) * scale };
}

// Polls `check` (async, truthy when done) until it holds; throws after `ms`.
export async function until(what, check, ms = 30000, every = 100) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(every);
  }
}

export const waitForMenu = (page, ms = 60000) =>
  until('the main menu', async () => {
    const s = await state(page);
    return s && s.scene.name === 'MainMenu' && s.objects.includes('Canvas/PlayButton') &&
      !s.objects.includes('Canvas/Splash') && s;
  }, ms, 200);

// Plays level 1's shipped solution with touch taps.
export async function playLevel1(page) {
  const solution = fs.readFileSync(path.join(repo, 'assets/levels/solutions/level01.script'), 'utf8');
  for (const raw of solution.split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const [command, arg] = line.split(/\s+/);
    if (command === 'wait') await sleep(1000 * Number(arg));
    else if (command === 'tap' && arg.startsWith('@')) await tap(page, arg.slice(1));
    else throw new Error(`the browser test cannot play "${line}"`);
  }
}

export async function tap(page, objectPath) {
  const p = await until(`@${objectPath} on the screen`, () => locate(page, objectPath), 10000);
  await page.touchscreen.tap(p.x, p.y);
  return p;
}
