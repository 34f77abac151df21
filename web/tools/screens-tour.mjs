// A newcomer's tour of the page in Chromium on a phone held upright and sideways, with touch:
// the pre-loader, the lobby's pages and popups, the box's reveal, the first battle's guide, a
// card's drag with its slot tint (held mid-drag over a free and a taken slot), the pause popup
// and x2; then the phone turned sideways in the lobby and in battle; then a desktop browser's
// wide window. Screenshots only: nothing is checked, the pictures are for a person to look at.
//   node web/tools/screens-tour.mjs OUT_DIR [PAGE_DIR, default build/web-page/page]
// tools/screens_tour.sh runs it after its own headless and window pictures.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { servePage } from './serve.mjs';

const out = process.argv[2];
if (!out) {
  console.error('usage: node web/tools/screens-tour.mjs OUT_DIR [PAGE_DIR]');
  process.exit(2);
}
const root = path.resolve(process.argv[3] || 'build/web-page/page');
fs.mkdirSync(out, { recursive: true });

// A large phone: 412x915 CSS pixels (839 below the browser's bars) at 2.625 device
// pixels each, with touch.
const upright = { width: 412, height: 839, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const sideways = { ...upright, width: upright.height, height: upright.width, isLandscape: true };
// The world frame every camera keeps whole: 2000 units high at 9:16 (DESIGN's design frame).
const designHalfHeight = 1000;
const designAspect = 9 / 16;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const server = await servePage(root, 0, {});
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({
  browser: 'chrome',
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=no-user-gesture-required',
         ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});

let shots = 0;
async function shot(page, name) {
  await page.screenshot({ path: path.join(out, `${name}.png`) });
  shots++;
}

async function dump(page) {
  return page.evaluate(() => Module.sceneDump());
}

async function waitForScene(page, name) {
  await page.waitForFunction((n) => {
    try { return Module.sceneDump()?.scene?.name === n; } catch { return false; }
  }, { timeout: 90000, polling: 50 }, name);
}

// Where an object is on the page, in CSS pixels: its world position through the camera that
// sees it (the board's for the board, else the interface's), in the game area the canvas
// shows (the whole canvas between 9:22 and 22:9, else centred at the nearer limit).
async function place(page, objectPath, lift = { x: 0, y: 0 }) {
  const d = await dump(page);
  const object = d.objects.find((o) => o.path === objectPath);
  if (!object)
    throw new Error(`no ${objectPath} in the scene`);
  const camera = d.objects.find((o) => o.path === (objectPath.startsWith('/Board')
    ? '/BoardCameraRoot/BoardCamera' : '/UICamera'));
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const width = Math.min(box.width, box.height * 22 / 9);
  const height = Math.min(box.height, box.width * 22 / 9);
  const left = box.x + (box.width - width) / 2;
  const top = box.y + (box.height - height) / 2;
  const size = camera.camera.size;
  const perUnit = Math.min(d.screen.width / (2 * size * designAspect), d.screen.height / (2 * size));
  const sx = d.screen.width / 2 + (object.position.x - camera.position.x) * perUnit;
  const sy = d.screen.height / 2 - (object.position.y - camera.position.y) * perUnit;
  const css = width / d.screen.width;
  return { x: left + sx * css + lift.x * perUnit * css, y: top + sy * css - lift.y * perUnit * css };
}

async function tap(page, objectPath) {
  const at = await place(page, objectPath);
  await page.touchscreen.tap(at.x, at.y);
}

// A finger moved from `from` to `to` in steps and left down there; the caller lifts it.
async function touchTo(page, from, to, steps = 12) {
  const touch = await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; i++) {
    await touch.move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    await sleep(16);
  }
  return touch;
}

async function openPhone(query = '') {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(upright);
  page.on('pageerror', (e) => console.error(`page error: ${e}`));
  await page.goto(`${origin}/index.html${query}`);
  return { context, page };
}

async function lobbyTour() {
  const { context, page } = await openPhone();
  await waitForScene(page, 'PreLoader').catch(() => {});
  await shot(page, 'web-preloader-upright');
  await waitForScene(page, 'Lobby');
  await sleep(2500);
  await shot(page, 'web-lobby-stages-upright');
  await tap(page, '/UI/TopBar/OptionBtn');
  await sleep(800);
  await shot(page, 'web-options-upright');
  await tap(page, '/UI/Popups/OptionPop/Panel/CloseBtn');
  await sleep(600);
  await tap(page, '/UI/Tabs/ShopTab');
  await sleep(1500);
  await tap(page, '/UI/CenterScroll/Pages/ShopPage/BoxPanel/RandomBoxBtn');
  await sleep(150);
  await shot(page, 'web-shop-refused-box-upright');
  await tap(page, '/UI/CenterScroll/Pages/ShopPage/Coin500');
  await sleep(300);
  await shot(page, 'web-shop-coin-fly-upright');
  await sleep(1500);
  await tap(page, '/UI/CenterScroll/Pages/ShopPage/BoxPanel/RandomBoxBtn');
  await sleep(3000);
  await shot(page, 'web-box-revealed-upright');
  await tap(page, '/UI/Popups/RandomBoxPop/Panel/CloseBtn');
  await sleep(600);
  await tap(page, '/UI/Tabs/DeckTab');
  await sleep(1500);
  await shot(page, 'web-deck-upright');
  await page.setViewport(sideways);
  await sleep(1500);
  await shot(page, 'web-lobby-sideways');
  await context.close();
}

// Stage 1:1 with seed 7's deal (the cannon in the third card, shields in the first).
async function battleTour() {
  const { context, page } = await openPhone('?arg=--stage&arg=1:1&arg=--seed&arg=7');
  await waitForScene(page, 'Ingame');
  await sleep(2500);
  await shot(page, 'web-battle-guide-place-upright');
  // The card's picture rides 150 interface units above the finger: held with the picture
  // over a free slot (green), then over the road (red), then let go over the slot.
  const card = await place(page, '/UI/Hand/Card3/Card');
  const lift = card.y - (await place(page, '/UI/Hand/Card3/Card', { x: 0, y: 150 })).y;
  const finger = (at) => ({ x: at.x, y: at.y + lift });
  const roadCell = (await dump(page)).objects.find((o) => /^\/Board\/Cells\/Road[^/]*$/.test(o.path));
  const road = finger(await place(page, roadCell.path));
  const slot = finger(await place(page, '/Board/Cells/BoardSlot_r2c6'));
  const touch = await touchTo(page, card, road);
  await sleep(200);
  await shot(page, 'web-battle-drag-over-road-no-slot-upright');
  for (let i = 1; i <= 8; i++) {
    await touch.move(road.x + (slot.x - road.x) * i / 8, road.y + (slot.y - road.y) * i / 8);
    await sleep(16);
  }
  await sleep(200);
  await shot(page, 'web-battle-drag-over-slot-green-upright');
  await touch.end();
  await sleep(800);
  await shot(page, 'web-battle-placed-upright');
  // A shield card held with its picture over that cannon: red, it cannot go there.
  const shield = await place(page, '/UI/Hand/Card1/Card');
  const held = await touchTo(page, shield, slot);
  await sleep(200);
  await shot(page, 'web-battle-drag-over-taken-slot-red-upright');
  await held.end();
  await sleep(600);
  await tap(page, '/UI/TopBar/SpeedBtn');
  await sleep(400);
  await shot(page, 'web-battle-x2-upright');
  await tap(page, '/UI/TopBar/SpeedBtn');
  await sleep(6000);
  await shot(page, 'web-battle-wave-upright');
  await tap(page, '/UI/TopBar/PauseBtn');
  await sleep(800);
  await shot(page, 'web-battle-paused-upright');
  await tap(page, '/UI/Popups/QuitPop/ResumeBtn');
  await sleep(800);
  await page.setViewport(sideways);
  await sleep(1500);
  await shot(page, 'web-battle-sideways');
  await context.close();
}

// Stage 3:10's large board, seen from furthest away, after 40 s of the good bot's play: the
// board's numbers at their smallest on a phone.
async function farBoardTour() {
  const { context, page } = await openPhone(
    '?arg=--stage&arg=3:10&arg=--seed&arg=3&arg=--autoplay&arg=good');
  await waitForScene(page, 'Ingame');
  await sleep(40000);
  await shot(page, 'web-far-board-3-10-good-bot-seed-3-upright');
  await context.close();
}

// A desktop browser's wide window, without touch: the lobby and the first battle.
async function desktopTour() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1920, height: 1080, deviceScaleFactor: 1 });
  await page.goto(`${origin}/index.html`);
  await waitForScene(page, 'Lobby');
  await sleep(2500);
  await shot(page, 'web-lobby-desktop-1920x1080');
  await page.goto(`${origin}/index.html?arg=--stage&arg=1:1&arg=--seed&arg=7`);
  await waitForScene(page, 'Ingame');
  await sleep(2500);
  await shot(page, 'web-battle-desktop-1920x1080');
  await context.close();
}

try {
  await lobbyTour();
  await battleTour();
  await farBoardTour();
  await desktopTour();
} finally {
  await browser.close();
  server.close();
}
console.log(`screens-tour: ${shots} pictures in ${out}`);
