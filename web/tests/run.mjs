// Browser tests of the game's page in a phone-sized Chromium with touch:
//   node web/tests/run.mjs [page folder, default build/web-page]
// Serves the folder, opens the page in phone emulation, and reads the game's state from its
// scene dump (Module.sceneDump()), not from pixels. Prints the download size (gzip, as a
// server would send it) and the time from load to the lobby.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const root = path.resolve(process.argv[2] || 'build/web-page');
// A phone held upright: 412x915 CSS pixels (839 below the browser's bars) at 2.625 device
// pixels each, with touch.
const phone = {
  viewport: { width: 412, height: 839 },
  screen: { width: 412, height: 915 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
};
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

let server;
let origin;
let browser;

before(async () => {
  server = http.createServer((req, res) => {
    const file = path.join(root, decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    // WebGL in software: the test machine has no graphics card.
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A phone's context: its own empty browser storage, so each test starts as a new player.
async function openPage(query = '') {
  const context = await browser.newContext({ ...phone });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  return { context, page, errors, url: `${origin}/index.html${query}` };
}

function sceneName(page) {
  return page.evaluate(() => {
    try { return Module.sceneDump()?.scene?.name ?? null; } catch { return null; }
  });
}

async function waitForScene(page, name, timeout = 60000) {
  await page.waitForFunction((n) => {
    try { return Module.sceneDump()?.scene?.name === n; } catch { return false; }
  }, name, { timeout, polling: 50 });
}

async function dumpObject(page, objectPath) {
  return page.evaluate((p) => Module.sceneDump().objects.find((o) => o.path === p) ?? null,
                       objectPath);
}

// Where a world position of the UI (origin at the centre, 2000 units high, 9:16) is on the
// page, in CSS pixels, with the game's letterboxing inside the canvas.
async function toPage(page, world) {
  const box = await page.locator('#canvas').boundingBox();
  const w = Math.min(box.width, box.height * 9 / 16);
  const h = w * 16 / 9;
  const scale = h / 2000;
  return { x: box.x + box.width / 2 + world.x * scale, y: box.y + box.height / 2 - world.y * scale };
}

async function tapObject(page, objectPath) {
  const object = await dumpObject(page, objectPath);
  assert.ok(object, `no ${objectPath} in the scene`);
  const at = await toPage(page, object.position);
  await page.touchscreen.tap(at.x, at.y);
}

// One finger down at `from`, moved in steps to `to`, lifted there: real touch events.
async function touchDrag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(from) });
  for (let i = 1; i <= steps; i++) {
    const p = { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p) });
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

test('the page loads to the lobby, draws the game and stays within its download size', async () => {
  const { context, page, errors, url } = await openPage();
  const bodies = [];
  page.on('response', async (r) => {
    try { bodies.push({ url: r.url(), body: await r.body() }); } catch { /* redirects */ }
  });
  const start = Date.now();
  await page.goto(url);
  await waitForScene(page, 'Lobby');
  const toLobby = (Date.now() - start) / 1000;
  const ready = await page.evaluate(() => Module.readyAt / 1000);

  const raw = bodies.reduce((n, b) => n + b.body.length, 0);
  const gzip = bodies.reduce((n, b) => n + zlib.gzipSync(b.body, { level: 9 }).length, 0);
  console.log(`# fetched ${bodies.length} files: ${(raw / 1e6).toFixed(2)} MB, ` +
              `${(gzip / 1e6).toFixed(2)} MB gzip; game ready ${ready.toFixed(2)} s, ` +
              `load to lobby ${toLobby.toFixed(2)} s`);
  assert.ok(gzip < 6e6, `the page fetches ${gzip} bytes compressed`);

  // The page itself never scrolls: it is exactly the screen.
  const scroll = await page.evaluate(() => [document.documentElement.scrollHeight, innerHeight]);
  assert.equal(scroll[0], scroll[1]);

  // Something is drawn: the screenshot is not one flat colour.
  const shot = await page.screenshot({ path: path.join(root, 'lobby.png') });
  const colours = new Set();
  for (let i = 0; i < shot.length; i += 97)
    colours.add(shot[i]);
  assert.ok(colours.size > 20, 'the screenshot looks blank');
  assert.deepEqual(errors, []);
  await context.close();
});

test('taps and a drag reach the game', async () => {
  const { context, page, errors, url } = await openPage('?arg=--scene&arg=10');
  await page.goto(url);
  await waitForScene(page, 'Demo');
  await tapObject(page, '/UI/TapButton');
  await tapObject(page, '/UI/TapButton');
  await page.waitForFunction(
    () => Module.sceneDump().objects.find((o) => o.path === '/UI/Counter')?.label?.text === 'Taps: 2',
    null, { timeout: 30000 });

  const gem = await dumpObject(page, '/UI/GemHome/Gem');
  const box = await dumpObject(page, '/UI/RightBox');
  await touchDrag(page, await toPage(page, gem.position), await toPage(page, box.position));
  await page.waitForFunction(
    () => Module.sceneDump().objects.find((o) => o.path === '/UI/DropStatus')?.label?.text ===
          'Gem: RightBox', null, { timeout: 30000 });
  assert.deepEqual(errors, []);
  await context.close();
});

test('a reload keeps the stored progress', async () => {
  const { context, page, errors, url } = await openPage();
  await page.goto(url);
  await waitForScene(page, 'Lobby');
  const deckNum = () => page.evaluate(
    () => Module.sceneDump().objects.find((o) => o.path === '/DataManager').state.deckNum);
  assert.equal(await deckNum(), 0, 'a new player starts on the first deck');

  // The deck page slides in from the right; its second deck button is then on the screen.
  const deck2 = '/UI/CenterScroll/Pages/DeckPage/DeckButtons/Deck2';
  await tapObject(page, '/UI/Tabs/DeckTab');
  await page.waitForFunction((p) => Math.abs(Module.sceneDump().objects
    .find((o) => o.path === p).position.x) < 100, deck2, { timeout: 30000 });
  await tapObject(page, deck2);
  await page.waitForFunction(() => Module.sceneDump().objects
    .find((o) => o.path === '/DataManager').state.deckNum === 1, null, { timeout: 30000 });
  // Saved once the page's copy to the browser's database has finished.
  await page.waitForFunction(() => !Module.storeSync.running && Module.storeSync.done > 0);

  await page.reload();
  await waitForScene(page, 'Lobby');
  assert.equal(await deckNum(), 1);
  assert.deepEqual(errors, []);
  await context.close();
});

// Two fingers down `gap` CSS pixels apart around the centre, then spread to `spread` apart.
async function pinch(page, gap, spread, steps = 10) {
  const box = await page.locator('#canvas').boundingBox();
  const cx = box.x + box.width / 2;
  const cy = box.y + box.height / 2;
  const fingers = (d) => [{ x: cx, y: cy - d / 2, id: 1 }, { x: cx, y: cy + d / 2, id: 2 }];
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(gap) });
  for (let i = 1; i <= steps; i++) {
    await cdp.send('Input.dispatchTouchEvent',
                   { type: 'touchMove', touchPoints: fingers(gap + (spread - gap) * i / steps) });
    await page.waitForTimeout(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

test('spreading two fingers zooms the battle in', async () => {
  const { context, page, errors, url } = await openPage('?arg=--stage&arg=1:1');
  await page.goto(url);
  await waitForScene(page, 'Ingame');
  const boardCameraSize = () => page.evaluate(() => Module.sceneDump().objects
    .find((o) => o.camera && o.state && 'orthoZoomSpeed' in o.state)?.camera.size);
  const before = await boardCameraSize();
  assert.ok(before > 0, 'no board camera with a pinch zoom');
  await pinch(page, 100, 300);
  await page.waitForFunction((b) => Module.sceneDump().objects
    .find((o) => o.camera && o.state && 'orthoZoomSpeed' in o.state).camera.size < b, before,
                             { timeout: 30000 });
  assert.deepEqual(errors, []);
  await context.close();
});

test('hiding the tab pauses the battle', async () => {
  const { context, page, errors, url } = await openPage('?arg=--stage&arg=1:1');
  await page.goto(url);
  await waitForScene(page, 'Ingame');
  assert.notEqual(await page.evaluate(() => Module.sceneDump().timeScale), 0);
  // What the browser does when the player switches away: the page becomes hidden.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction(() => Module.sceneDump().timeScale === 0, null, { timeout: 30000 });
  assert.deepEqual(errors, []);
  await context.close();
});

// A phone keeps the sound suspended until a touch. Headless Chromium starts it at once
// whatever its autoplay switches say, so the test suspends it as a phone would.
test('a touch starts the suspended sound', async () => {
  const { context, page, errors, url } = await openPage();
  await page.goto(url);
  await waitForScene(page, 'Lobby');
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
  await page.waitForTimeout(500);
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended',
               'the sound starts only on a touch');
  // A touch on the bar above the board: nothing of the game is there.
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + 2);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null,
                             { timeout: 30000 });
  assert.deepEqual(errors, []);
  await context.close();
});
