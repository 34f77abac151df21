// Browser tests of the game's page on a phone-sized screen with touch, in Chromium (through
// its DevTools protocol) and in Firefox ESR (through WebDriver BiDi), the same tests in both:
//   node web/tests/run.mjs [PAGE_DIR, default build/web-page/page] [chromium|firefox]
// Serves the page folder as scripts/web serve does (precompressed files), opens the page, and
// reads the game's state from its scene dump (Module.sceneDump()), not from pixels. Prints
// the page's figures: bytes sent per file, time to the lobby (also over an emulated 4G link),
// offline reload, draw calls and frames a second in a crowded battle, a save's cost.
// Screenshots go to test-output/ beside the page folder; nothing is written into it.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { servePage } from '../tools/serve.mjs';
import { finishPage } from '../tools/make-page.mjs';

const root = path.resolve(process.argv[2] || 'build/web-page/page');
const only = process.argv[3] || process.env.MERGEKEEP_WEB_ENGINE || '';
const shots = path.join(path.dirname(root), 'test-output');
fs.mkdirSync(shots, { recursive: true });

// A phone held upright: 412x915 CSS pixels (839 below the browser's bars) at 2.625 device
// pixels each, with touch.
const phone = { width: 412, height: 839, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
// Chromium's "Fast 4G" figures (9 Mbps less a tenth, 165 ms a round trip), applied by the
// test's own server so that both engines get the same link.
const link4g = { bytesPerSecond: 9e6 / 8 * 0.9, latencyMs: 165 };

const engines = {
  chromium: () => puppeteer.launch({
    browser: 'chrome',
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // WebGL in software: the test machine has no graphics card.
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=no-user-gesture-required',
           // Chromium's sandbox refuses to start as root (a CI container).
           ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  }),
  firefox: () => puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    protocol: 'webDriverBiDi',
    extraPrefsFirefox: {
      // A phone's touch events; desktop Firefox has them only with a touch screen.
      'dom.w3c_touch_events.enabled': 1,
      'media.autoplay.default': 0,
      // A phone's primary pointer is a finger (coarse), as Chromium's touch emulation says.
      'ui.primaryPointerCapabilities': 1,
      // WebGL in software.
      'webgl.force-enabled': true,
    },
  }),
};

// The page's server for one engine's tests: the folder, optionally over a slow link, with
// a count of what it sent.
async function startServer(folder, options = {}) {
  const server = await servePage(folder, 0, options);
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

for (const [engine, launch] of Object.entries(engines)) {
  if (only && only !== engine)
    continue;

  describe(engine, () => {
    let browser;
    let served;

    before(async () => {
      browser = await launch();
      served = await startServer(root);
    });
    after(async () => {
      await browser?.close();
      served?.server.close();
    });

    // A phone's own empty browser storage, so each test starts as a new player.
    async function openContext() {
      return browser.createBrowserContext();
    }
    async function openPage(context, origin = served.origin) {
      const page = await context.newPage();
      await page.setViewport(phone);
      const errors = [];
      page.on('pageerror', (e) => errors.push(String(e)));
      page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
      return { page, errors, url: (query = '') => `${origin}/index.html${query}` };
    }
    async function openPhone(query = '') {
      const context = await openContext();
      const opened = await openPage(context);
      return { context, ...opened, url: opened.url(query) };
    }

    test('the page loads to the lobby with a true progress bar, and stays within its size', async () => {
      const { context, page, errors, url } = await openPhone();
      // What the player sees from the first paint: the drawn bar, never a bare black page.
      await page.evaluateOnNewDocument(() => {
        window.loadingSeen = [];
        const note = () => {
          const loading = document.getElementById('loading');
          window.loadingSeen.push({
            at: performance.now(),
            shown: !!loading && !loading.classList.contains('done'),
            frames: window.Module ? window.Module.frames : 0,
          });
        };
        document.addEventListener('DOMContentLoaded', () => {
          note();
          new MutationObserver(note).observe(document.body,
                                             { subtree: true, attributes: true, childList: true });
        });
      });
      served.server.sent = {};
      const start = Date.now();
      await page.goto(url);
      await waitForScene(page, 'Lobby');
      const toLobby = (Date.now() - start) / 1000;
      const times = await page.evaluate(() => [Module.readyAt, Module.firstFrameAt,
                                                performance.now()]);

      // The offline copies come from what the browser fetched: each file goes out once.
      await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !!(registration && registration.active);
      }, { timeout: 60000, polling: 200 });
      const sent = served.server.sent;
      const lines = Object.entries(sent).map(([file, s]) =>
        `#   ${file}: ${s.raw} B raw, sent ${s.bytes} B (${s.coding || 'identity'})`);
      for (const [file, s] of Object.entries(sent))
        assert.equal(s.times, 1, `${file} was sent ${s.times} times`);
      const raw = Object.values(sent).reduce((n, s) => n + s.raw, 0);
      const bytes = Object.values(sent).reduce((n, s) => n + s.bytes, 0);
      console.log(`# ${engine}: fetched ${Object.keys(sent).length} files, ${raw} B raw, ` +
                  `${bytes} B sent; game ready ${(times[0] / 1000).toFixed(2)} s, first frame ` +
                  `${(times[1] / 1000).toFixed(2)} s, load to lobby ${toLobby.toFixed(2)} s (` +
                  `${((times[2] - times[1]) / 1000).toFixed(2)} s after the first frame)\n` +
                  lines.join('\n'));
      // The page's download aims: 4.5 MB unpacked, 1.6 MB as sent.
      assert.ok(raw <= 4.5e6, `the page fetches ${raw} bytes unpacked`);
      assert.ok(bytes <= 1.6e6, `the page fetches ${bytes} bytes as sent`);

      // The bar was up from the first paint until the game's first frame was shown.
      const seen = await page.evaluate(() => window.loadingSeen);
      assert.ok(seen.length > 0 && seen[0].shown, 'no loading bar at the first paint');
      const hidden = seen.find((s) => !s.shown);
      assert.ok(hidden && hidden.frames > 0, 'the loading bar went before the first frame');

      // The page itself never scrolls: it is exactly the screen.
      const scroll = await page.evaluate(() => [document.documentElement.scrollHeight, innerHeight]);
      assert.equal(scroll[0], scroll[1]);
      // Something is drawn: the screenshot is not one flat colour.
      const shot = await page.screenshot({ path: path.join(shots, `lobby-${engine}.png`) });
      const colours = new Set();
      for (let i = 0; i < shot.length; i += 97)
        colours.add(shot[i]);
      assert.ok(colours.size > 20, 'the screenshot looks blank');
      assert.deepEqual(errors, []);
      await context.close();
    });

    test('taps and a drag reach the game', async () => {
      const { context, page, errors, url } = await openPhone('?arg=--scene&arg=10');
      await page.goto(url);
      await waitForScene(page, 'Demo');
      await tapObject(page, '/UI/TapButton');
      await tapObject(page, '/UI/TapButton');
      await page.waitForFunction(
        () => Module.sceneDump().objects.find((o) => o.path === '/UI/Counter')?.label?.text ===
              'Taps: 2', { timeout: 30000, polling: 50 });

      const gem = await dumpObject(page, '/UI/GemHome/Gem');
      const box = await dumpObject(page, '/UI/RightBox');
      await touchDrag(page, await toPage(page, gem.position), await toPage(page, box.position));
      await page.waitForFunction(
        () => Module.sceneDump().objects.find((o) => o.path === '/UI/DropStatus')?.label?.text ===
              'Gem: RightBox', { timeout: 30000, polling: 50 });
      assert.deepEqual(errors, []);
      await context.close();
    });

    test('a reload keeps the stored progress', async () => {
      const { context, page, errors, url } = await openPhone();
      await page.goto(url);
      await waitForScene(page, 'Lobby');
      assert.equal(await deckNum(page), 0, 'a new player starts on the first deck');
      await chooseDeck(page, 2);
      // What a save copies out: the store's files as they are after it, and the copy's time.
      const store = await page.evaluate(() => {
        const folder = '/home/web_user/.local/share/mergekeep';
        const files = FS.readdir(folder).filter((name) => name !== '.' && name !== '..');
        return { ms: Module.storeSync.lastMs,
                 files: files.map((name) => `${name} ${FS.stat(`${folder}/${name}`).size} B`) };
      });
      console.log(`# ${engine}: a save copied out in ${store.ms.toFixed(1)} ms; the store: ` +
                  store.files.join(', '));
      await page.reload();
      await waitForScene(page, 'Lobby');
      assert.equal(await deckNum(page), 1);
      assert.deepEqual(errors, []);
      await context.close();
    });

    test('a second tab waits and writes nothing; the first keeps its progress', async () => {
      const context = await openContext();
      const first = await openPage(context);
      await first.page.goto(first.url());
      await waitForScene(first.page, 'Lobby');
      await chooseDeck(first.page, 2);

      const second = await openPage(context);
      await second.page.goto(second.url());
      await second.page.waitForFunction(() => window.Module && Module.waitingForTab === true,
                                        { timeout: 30000, polling: 50 });
      const note = await second.page.$eval('#status', (e) => e.textContent);
      assert.equal(note, 'MergeKeep is open in another tab.');
      // Meanwhile the second runs no game and copies nothing to the database.
      await sleep(1000);
      assert.equal(await second.page.evaluate(() => [Module.readyAt, Module.storeSync.done]
        .join()), ',0');

      // The first goes on saving; its progress is the one a new tab finds.
      await first.page.bringToFront();
      await chooseDeck(first.page, 3);
      await first.page.close();
      // The waiting tab starts once the first has gone, with the first's progress.
      await second.page.bringToFront();
      await waitForScene(second.page, 'Lobby');
      assert.equal(await deckNum(second.page), 2);
      assert.deepEqual(first.errors, []);
      assert.deepEqual(second.errors, []);
      await context.close();
    });

    test('spreading two fingers zooms the battle in', async () => {
      const { context, page, errors, url } = await openPhone('?arg=--stage&arg=1:1');
      await page.goto(url);
      await waitForScene(page, 'Ingame');
      const boardCameraSize = () => page.evaluate(() => Module.sceneDump().objects
        .find((o) => o.camera && o.state && 'orthoZoomSpeed' in o.state)?.camera.size);
      const before = await boardCameraSize();
      assert.ok(before > 0, 'no board camera with a pinch zoom');
      await pinch(page, 100, 300);
      await page.waitForFunction((b) => Module.sceneDump().objects
        .find((o) => o.camera && o.state && 'orthoZoomSpeed' in o.state).camera.size < b,
                                 { timeout: 30000, polling: 50 }, before);
      assert.deepEqual(errors, []);
      await context.close();
    });

    test('hiding the tab pauses the battle', async () => {
      const { context, page, errors, url } = await openPhone('?arg=--stage&arg=1:1');
      await page.goto(url);
      await waitForScene(page, 'Ingame');
      assert.notEqual(await page.evaluate(() => Module.sceneDump().timeScale), 0);
      // What the browser does when the player switches away: the page becomes hidden.
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await page.waitForFunction(() => Module.sceneDump().timeScale === 0,
                                 { timeout: 30000, polling: 50 });
      assert.deepEqual(errors, []);
      await context.close();
    });

    test('back pauses a battle, closes a popup, and leaves only from the lobby', async () => {
      const context = await openContext();
      const lobby = await openPage(context);
      const page = lobby.page;
      await page.goto('about:blank');
      await page.goto(lobby.url());
      await waitForScene(page, 'Lobby');
      // Browsers keep an entry a page adds only after the player touched it. A key the game
      // does not use stands for the touch: any touch on a paused battle resumes it.
      const touchAndBack = async (on) => {
        await on.keyboard.press('KeyA');
        await on.waitForFunction(() => history.state && history.state.mergekeep,
                                 { timeout: 30000, polling: 50 });
        await goBack(on);
      };
      await touchAndBack(page);
      // Where the page is, asked of the page: one driver's own record lags behind a traversal.
      const where = (on) => on.evaluate(() => location.href).catch(() => '');
      for (let i = 0; i < 100 && await where(page) !== 'about:blank'; i++)
        await sleep(100);
      assert.equal(await where(page), 'about:blank', 'back from the lobby leaves the page');
      await page.close();

      const battle = await openPage(context);
      await battle.page.goto(battle.url('?arg=--stage&arg=1:1'));
      await waitForScene(battle.page, 'Ingame');
      await touchAndBack(battle.page);
      await battle.page.waitForFunction(() => Module.sceneDump().timeScale === 0,
                                        { timeout: 30000, polling: 50 });
      assert.match(await where(battle.page), /index\.html/, 'back in battle stays in the game');
      // Back again closes the pause popup, as the back key does: the clock runs again.
      await touchAndBack(battle.page);
      await battle.page.waitForFunction(() => Module.sceneDump().timeScale > 0,
                                        { timeout: 30000, polling: 50 });
      assert.match(await where(battle.page), /index\.html/);
      assert.deepEqual([...lobby.errors, ...battle.errors], []);
      await context.close();
    });

    // A phone keeps the sound suspended until a touch; the test suspends it as a phone would.
    // Where the machine has a sound device (Chromium's headless one is made up) the sound then
    // runs; Firefox here has none, and its context can only be asked to resume.
    test('a touch starts the suspended sound', async () => {
      const { context, page, errors, url } = await openPhone();
      await page.evaluateOnNewDocument(() => {
        window.resumesAsked = 0;
        const resume = AudioContext.prototype.resume;
        AudioContext.prototype.resume = function () {
          window.resumesAsked++;
          return resume.call(this);
        };
      });
      await page.goto(url);
      await waitForScene(page, 'Lobby');
      const canRun = await page.evaluate(() => Module.SDL2.audioContext.state === 'running');
      await page.evaluate(() => { Module.SDL2.audioContext.suspend(); window.resumesAsked = 0; });
      await sleep(500);
      assert.equal(await page.evaluate(() => window.resumesAsked), 0,
                   'the sound is started only on a touch');
      // A touch on the bar above the board: nothing of the game is there.
      const box = await canvasBox(page);
      await page.touchscreen.tap(box.x + box.width / 2, box.y + 2);
      await page.waitForFunction(() => window.resumesAsked > 0, { timeout: 30000, polling: 50 });
      if (engine === 'chromium')
        assert.ok(canRun, 'Chromium makes up a sound device: its sound runs before the suspension');
      if (canRun) {
        await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running',
                                   { timeout: 30000, polling: 50 });
      }
      assert.deepEqual(errors, []);
      await context.close();
    });

    test('a second visit loads and plays a battle offline', async () => {
      // A server of its own, so that stopping it is the phone losing its connection.
      const own = await startServer(root);
      const context = await openContext();
      const { page, url } = await openPage(context, own.origin);
      await page.goto(url());
      await waitForScene(page, 'Lobby');
      await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !!(registration && registration.active);
      }, { timeout: 60000, polling: 200 });
      await new Promise((resolve) => own.server.close(resolve));
      own.server.closeAllConnections?.();

      const start = Date.now();
      await page.goto(url('?arg=--stage&arg=1:1'));
      await waitForScene(page, 'Ingame');
      console.log(`# ${engine}: offline reload to a battle ${((Date.now() - start) / 1000).toFixed(2)} s`);
      // The battle runs: its clock moves.
      const clock = () => page.evaluate(() => Module.sceneDump().time);
      const first = await clock();
      await page.waitForFunction((t) => Module.sceneDump().time > t + 1,
                                 { timeout: 30000, polling: 100 }, first);
      await context.close();
    });

    test('a new build is picked up on the next visit, and the old one is deleted', async () => {
      const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'mergekeep-page-'));
      fs.cpSync(root, copy, { recursive: true });
      const own = await startServer(copy, { noStore: true });
      const context = await openContext();
      const { page, url } = await openPage(context, own.origin);
      await page.goto(url());
      await waitForScene(page, 'Lobby');
      const cacheKeys = () => page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return registration && registration.active ? caches.keys() : [];
      });
      await page.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !!(registration && registration.active) && (await caches.keys()).length === 1;
      }, { timeout: 60000, polling: 200 });
      const [oldKey] = await cacheKeys();

      // A new build: one file changes, the worker is made again.
      const html = path.join(copy, 'index.html');
      fs.writeFileSync(html, fs.readFileSync(html, 'utf8')
        .replace('<title>MergeKeep</title>', '<title>MergeKeep</title><meta name="build" content="2">'));
      await finishPage(copy);
      // This visit finds the new worker; it takes over once it holds the whole new build.
      await page.reload();
      await page.waitForFunction(async (old) => {
        const keys = await caches.keys();
        return keys.length === 1 && keys[0] !== old;
      }, { timeout: 60000, polling: 200 }, oldKey);
      // The next visit is the new build, whole.
      await page.reload();
      await waitForScene(page, 'Lobby');
      assert.equal(await page.evaluate(() => document.querySelector('meta[name=build]')?.content), '2');
      await context.close();
      own.server.close();
      fs.rmSync(copy, { recursive: true, force: true });
    });

    test('a phone turned sideways shows the hint to turn it upright, and plays on upright', async () => {
      const { context, page, errors, url } = await openPhone('?arg=--stage&arg=1:1');
      await page.goto(url);
      await waitForScene(page, 'Ingame');
      const hint = () => page.evaluate(() => ({
        flagged: !!Module.turnHintShown,
        shown: getComputedStyle(document.getElementById('turn')).display !== 'none',
      }));
      assert.deepEqual(await hint(), { flagged: false, shown: false }, 'no hint while upright');
      assert.notEqual(await page.evaluate(() => Module.sceneDump().timeScale), 0);

      await page.setViewport({ ...phone, width: phone.height, height: phone.width,
                               isLandscape: true });
      await page.waitForFunction(() => Module.turnHintShown === true,
                                 { timeout: 30000, polling: 50 });
      assert.deepEqual(await hint(), { flagged: true, shown: true });
      // The battle waits for the player: it pauses as when they look away.
      await page.waitForFunction(() => Module.sceneDump().timeScale === 0,
                                 { timeout: 30000, polling: 50 });
      await page.screenshot({ path: path.join(shots, `sideways-${engine}.png`) });
      // The hint takes the touches: one where the pause popup's resume is does nothing.
      const resume = '/UI/Popups/QuitPop/ResumeBtn';
      await tapObject(page, resume);
      await sleep(500);
      assert.equal(await page.evaluate(() => Module.sceneDump().timeScale), 0,
                   'a touch on the hint reached the game');

      await page.setViewport(phone);
      await page.waitForFunction(() => Module.turnHintShown === false,
                                 { timeout: 30000, polling: 50 });
      assert.deepEqual(await hint(), { flagged: false, shown: false }, 'the hint stays upright');
      // Upright again, a tap lands where it is aimed: resume goes on with the battle.
      await tapObject(page, resume);
      await page.waitForFunction(() => Module.sceneDump().timeScale > 0,
                                 { timeout: 30000, polling: 50 });
      assert.deepEqual(errors, []);
      await context.close();
    });

    // What a save costs as saves pile up: the game's commit (the mean of the last batch of
    // saves before) and the page's copy of the store to the browser's database after one
    // save, and the store's files, after 1, 1,000 and 10,000 saves of a number (the page's
    // own key, one more each save). The files must not grow: the same data, one number
    // changed, is the same bytes to copy.
    test('figures: a save after 1, 1,000 and 10,000 saves', async () => {
      const { context, page, errors, url } = await openPhone();
      await page.goto(url);
      await waitForScene(page, 'Lobby');
      const synced = () => page.waitForFunction(() => !Module.storeSync.running &&
        !Module.storeSync.again, { timeout: 60000, polling: 20 });
      const storeFiles = () => page.evaluate(() => {
        const folder = '/home/web_user/.local/share/mergekeep';
        return Object.fromEntries(FS.readdir(folder).filter((n) => n !== '.' && n !== '..')
          .map((n) => [n, FS.stat(`${folder}/${n}`).size]));
      });
      let made = 0;
      let firstFiles = null;
      for (const after of [1, 1000, 10000]) {
        // The saves before, up to a thousand a batch (the page copies the store after each
        // batch); the last batch gives the commit's mean.
        let commitMs = null;
        while (made < after - 1) {
          const [saves, ms] = await page.evaluate((k) => {
            const start = performance.now();
            return [_MergeKeepSaveAgain(k), performance.now() - start];
          }, Math.min(1000, after - 1 - made));
          assert.ok(saves > 0, 'the game made no save');
          made += saves;
          commitMs = ms / saves;
          await synced();
        }
        // The one save whose copy is timed.
        const copy = await page.evaluate(() => new Promise((resolve) => {
          const before = Module.storeSync.done;
          const start = performance.now();
          _MergeKeepSaveAgain(1);
          const commit = performance.now() - start;
          const check = () => {
            if (!Module.storeSync.running && Module.storeSync.done > before)
              resolve({ commit, copy: Module.storeSync.lastMs });
            else
              setTimeout(check, 2);
          };
          check();
        }));
        made += 1;
        const files = await storeFiles();
        firstFiles ??= files;
        console.log(`# ${engine}: a save after ${after} saves: commit ` +
                    `${(commitMs ?? copy.commit).toFixed(3)} ms, copy ${copy.copy.toFixed(1)} ms; ` +
                    `the store: ${Object.entries(files).map(([n, b]) => `${n} ${b} B`).join(', ')}`);
        assert.deepEqual(files, firstFiles, `the store's files grew by ${after} saves`);
      }
      assert.equal(made, 10000);
      assert.equal(await page.evaluate(() => Module.storeSync.failed), 0);
      assert.deepEqual(errors, []);
      await context.close();
    });

    // Stage 3:10 played by the good bot (a fixed seed), measured once its board is crowded:
    // frames a second by the page's own count, the game's work and the hand-over of its
    // pictures apart from the browser's drawing, and the draw calls and texture binds the
    // browser's WebGL is asked for a frame (the page counts them when told to).
    test('figures: frames and draw calls in a crowded battle', async () => {
      const { context, page, errors, url } = await openPhone(
        '?arg=--stage&arg=3:10&arg=--autoplay&arg=good&arg=--seed&arg=7&count-draws');
      await page.goto(url);
      await waitForScene(page, 'Ingame');
      const crowd = () => page.evaluate(() => {
        const objects = Module.sceneDump().objects;
        const count = (tag) => objects.filter((o) => o.tag === tag && o.active).length;
        return { enemies: count('Enemy'), towers: count('Attacker') };
      });
      // Up to a minute of play for twenty enemies on the board.
      let seen = await crowd();
      for (let i = 0; i < 30 && seen.enemies < 20; i++) {
        await sleep(2000);
        seen = await crowd();
      }
      const sample = () => page.evaluate(() => ({ frames: Module.frames, at: performance.now(),
                                                  ...window.glCalls }));
      const first = await sample();
      await sleep(5000);
      const last = await sample();
      const work = await page.evaluate(() => Module.frameWork());
      const after = await crowd();
      const frames = last.frames - first.frames;
      const fps = frames * 1000 / (last.at - first.at);
      console.log(`# ${engine}: crowded battle 3:10 (${seen.enemies} to ${after.enemies} enemies, ` +
                  `${after.towers} towers): ${fps.toFixed(1)} fps; a frame: game ` +
                  `${work.game.toFixed(2)} ms, hand-over ${work.present.toFixed(2)} ms, between ` +
                  `frames ${work.interval.toFixed(2)} ms; ${((last.draws - first.draws) / frames)
                  .toFixed(1)} draw calls, ${((last.binds - first.binds) / frames).toFixed(1)} ` +
                  `texture binds (canvas context: ${last.context})`);
      assert.ok(frames > 0, 'no frame was shown');
      // The pictures share texture pages and go in depth order, so a crowded frame is a few
      // calls; a picture left off the pages, or an upload mid-frame, shows here (140 before).
      if (last.context?.startsWith('webgl')) {
        const calls = (last.draws - first.draws) / frames;
        assert.ok(calls <= 40, `${calls.toFixed(1)} draw calls a crowded frame (at most 40)`);
      }
      assert.deepEqual(errors, []);
      await context.close();
    });

    test('figures: load to the lobby over an emulated 4G link', async () => {
      const slow = await startServer(root, { link: link4g });
      const context = await openContext();
      const { page, url } = await openPage(context, slow.origin);
      const start = Date.now();
      await page.goto(url());
      await waitForScene(page, 'Lobby', 120000);
      console.log(`# ${engine}: load to lobby over 4G (${(link4g.bytesPerSecond / 1e6).toFixed(2)} ` +
                  `MB/s, ${link4g.latencyMs} ms a round trip) ${((Date.now() - start) / 1000).toFixed(2)} s`);
      await context.close();
      slow.server.close();
    });
  });
}

// The browser's back button. A same-page entry is no navigation, which some engines' drivers
// wait for: the test goes on after a moment and looks at what the game did.
async function goBack(page) {
  await Promise.race([page.goBack({ timeout: 5000 }).catch(() => null), sleep(1500)]);
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

async function waitForScene(page, name, timeout = 60000) {
  await page.waitForFunction((n) => {
    try { return Module.sceneDump()?.scene?.name === n; } catch { return false; }
  }, { timeout, polling: 50 }, name);
}

async function dumpObject(page, objectPath) {
  return page.evaluate((p) => Module.sceneDump().objects.find((o) => o.path === p) ?? null,
                       objectPath);
}

async function canvasBox(page) {
  return page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
}

// Where a world position of the UI (origin at the centre, 2000 units high, 9:16) is on the
// page, in CSS pixels, with the game's letterboxing inside the canvas.
async function toPage(page, world) {
  const box = await canvasBox(page);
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

// One finger down at `from`, moved in steps to `to`, lifted there.
async function touchDrag(page, from, to, steps = 12) {
  const touch = await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; i++) {
    await touch.move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    await sleep(16);
  }
  await touch.end();
}

// Two fingers down `gap` CSS pixels apart around the centre, then spread to `spread` apart.
async function pinch(page, gap, spread, steps = 10) {
  const box = await canvasBox(page);
  const cx = box.x + box.width / 2;
  const cy = box.y + box.height / 2;
  const a = await page.touchscreen.touchStart(cx, cy - gap / 2);
  const b = await page.touchscreen.touchStart(cx, cy + gap / 2);
  for (let i = 1; i <= steps; i++) {
    const d = gap + (spread - gap) * i / steps;
    await a.move(cx, cy - d / 2);
    await b.move(cx, cy + d / 2);
    await sleep(16);
  }
  await a.end();
  await b.end();
}

function deckNum(page) {
  return page.evaluate(
    () => Module.sceneDump().objects.find((o) => o.path === '/DataManager').state.deckNum);
}

// Picks deck `n` (1 to 3) on the deck page and waits until the page has copied the store out.
async function chooseDeck(page, n) {
  const buttons = '/UI/CenterScroll/Pages/DeckPage/DeckButtons';
  const button = `${buttons}/Deck${n}`;
  await tapObject(page, '/UI/Tabs/DeckTab');
  // The deck page slides in from the right; its deck buttons are then on the screen.
  await page.waitForFunction((p) => Math.abs(Module.sceneDump().objects
    .find((o) => o.path === p).position.x) < 100, { timeout: 30000, polling: 50 }, `${buttons}/Deck2`);
  const synced = await page.evaluate(() => Module.storeSync.done);
  await tapObject(page, button);
  await page.waitForFunction((want) => Module.sceneDump().objects
    .find((o) => o.path === '/DataManager').state.deckNum === want,
                             { timeout: 30000, polling: 50 }, n - 1);
  // Saved once the page's copy to the browser's database has finished.
  await page.waitForFunction((before) => !Module.storeSync.running &&
    Module.storeSync.done > before, { timeout: 30000, polling: 50 }, synced);
}
