// The page around the game: one tab at a time, the game's files downloaded with a true
// progress bar, the store on the browser's persistent file system, the back gesture given to
// the game, audio resumed on the first touch, and the scene dump and frame figures for the
// page's own scripts.
'use strict';

// The desktop game's data folder, as the store finds it from HOME.
const storeFolder = '/home/web_user/.local/share/mergekeep';
const canvas = document.getElementById('canvas');
const loading = document.getElementById('loading');
const fill = document.getElementById('fill');
const status = document.getElementById('status');
// The game's files and their sizes in bytes, written into index.html when the page is made.
const gameFiles = window.pageFiles ||
  { 'mergekeep.js': 0, 'mergekeep.wasm': 0, 'mergekeep.data': 0 };

function showStatus(text) {
  status.textContent = text;
}

// A fault of the page the player must know about (progress that will not be kept).
function showNote(text) {
  const note = document.getElementById('note');
  note.textContent = text;
  note.classList.add('shown');
}

// The drawn bar: bytes of the game's files in hand over all of them. Files come compressed
// or not; the bytes counted are the unpacked ones, which are the sizes above.
const received = {};
function showProgress() {
  let have = 0;
  let all = 0;
  for (const [name, size] of Object.entries(gameFiles)) {
    have += Math.min(received[name] || 0, size);
    all += size;
  }
  const share = all > 0 ? have / all : 0;
  fill.style.width = `${(share * 100).toFixed(1)}%`;
  loading.setAttribute('aria-valuenow', String(Math.round(share * 100)));
  showStatus(share < 1 ? `Loading… ${(have / 1e6).toFixed(1)} of ${(all / 1e6).toFixed(1)} MB`
                       : 'Starting…');
}

// One of the game's files, its bytes counted into the bar as they come.
async function download(name) {
  const response = await fetch(name);
  if (!response.ok)
    throw new Error(`${name}: ${response.status}`);
  if (!response.body) {
    const whole = new Uint8Array(await response.arrayBuffer());
    received[name] = whole.length;
    showProgress();
    return whole;
  }
  const reader = response.body.getReader();
  const parts = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done)
      break;
    parts.push(value);
    length += value.length;
    received[name] = length;
    showProgress();
  }
  const whole = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return whole;
}

// Copies of the store to the browser's database: one at a time, and one more after it when
// writes came in meanwhile, so the last committed write always reaches it.
const saveFault = 'Progress cannot be saved in this browser window.';
const storeSync = { running: false, again: false, done: 0, failed: 0, lastMs: 0 };
function syncStore() {
  if (!storeSync.mounted)
    return;
  if (storeSync.running) {
    storeSync.again = true;
    return;
  }
  storeSync.running = true;
  const start = performance.now();
  FS.syncfs(false, (error) => {
    storeSync.running = false;
    storeSync.lastMs = performance.now() - start;
    if (error) {
      storeSync.failed++;
      console.error('the progress store could not be saved', error);
      showNote(saveFault);
    } else {
      storeSync.done++;
      const note = document.getElementById('note');
      if (note.textContent === saveFault)
        note.classList.remove('shown');
      askToKeepProgress();
    }
    if (storeSync.again) {
      storeSync.again = false;
      syncStore();
    }
  });
}

// Once the player has cleared a stage there is progress worth keeping: the page asks the
// browser not to evict its storage under pressure (once; the browser may say no).
let persistAsked = false;
function askToKeepProgress() {
  if (persistAsked || !navigator.storage || !navigator.storage.persist)
    return;
  const dump = Module.sceneDump();
  const data = dump && dump.objects.find((o) => o.path === '/DataManager');
  const stages = data && data.state && data.state.clearStage;
  if (!stages || !stages.some((chapter) => chapter.includes(2)))
    return;
  persistAsked = true;
  navigator.storage.persist().then((kept) => { Module.storagePersisted = kept; });
}

// The game draws its 9:16 board at most this many pixels high (720 x 1280): a phone's own
// pixel ratio would give a backing store of up to 1080 x 2400 that costs four times the
// drawing for a board the browser scales to the screen anyway. The game and SDL read the
// ratio from here, so its touches and sizes stay consistent with the canvas.
const maxBoardPixels = 1280;
const screenRatio = window.devicePixelRatio || 1;
Object.defineProperty(window, 'devicePixelRatio', {
  configurable: true,
  get: () => {
    const board = Math.min(innerHeight, innerWidth * 16 / 9);
    return board > 0 ? Math.min(screenRatio, maxBoardPixels / board) : screenRatio;
  },
});

// index.html?count-draws counts the WebGL draw calls and texture binds the game asks for
// (window.glCalls), for the frame figures; without it the context is left as it is.
if (new URLSearchParams(location.search).has('count-draws')) {
  const calls = { draws: 0, binds: 0 };
  window.glCalls = calls;
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...args) {
    const gl = getContext.apply(this, args);
    if (gl)
      calls.context = args[0]; // "webgl2", "webgl", or "2d" where SDL draws in software
    if (gl && typeof gl.drawArrays === 'function' && !gl.mergekeepCounted) {
      gl.mergekeepCounted = true;
      for (const [name, counter] of [['drawArrays', 'draws'], ['drawElements', 'draws'],
                                     ['bindTexture', 'binds']]) {
        const call = gl[name].bind(gl);
        gl[name] = (...callArgs) => {
          calls[counter]++;
          return call(...callArgs);
        };
      }
    }
    return gl;
  };
}

// The frame figures of the last `frameWindow` frames the game showed: the game's own work
// (its update and the queueing of its pictures) and the handing of the pictures to the
// browser's drawing, in ms, and the time between shown frames.
const frameWindow = 120;
const frameStats = { game: [], present: [], interval: [], lastAt: 0 };
function average(list) {
  return list.length ? list.reduce((a, b) => a + b, 0) / list.length : 0;
}

var Module = {
  canvas,
  // index.html?arg=--scene&arg=10 passes "--scene 10" to the game, as on the desktop.
  arguments: new URLSearchParams(location.search).getAll('arg'),
  syncStore,
  storeSync,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  locateFile: (name) => name,
  preRun: [() => {
    FS.mkdirTree(storeFolder);
    try {
      FS.mount(IDBFS, {}, storeFolder);
    } catch (error) {
      // No database (a private window of some browsers): the game runs, nothing is kept.
      console.error('the progress store cannot be kept in this browser', error);
      Module.storeProblem = 'Progress cannot be kept in this browser window.';
      showNote(Module.storeProblem);
      return;
    }
    // The game starts only once the stored progress is back in place.
    addRunDependency('progress-store');
    FS.syncfs(true, (error) => {
      if (error) {
        console.error('the progress store could not be read', error);
        Module.storeProblem = 'Progress cannot be read in this browser window; nothing is saved.';
        showNote(Module.storeProblem);
      } else {
        storeSync.mounted = true;
      }
      removeRunDependency('progress-store');
    });
  }],
  // When the script, the .wasm and the resources were in place (ms since the page opened).
  readyAt: null,
  onRuntimeInitialized: () => {
    Module.readyAt = performance.now();
  },
  // When the game's first frame was shown (ms since the page opened).
  firstFrameAt: null,
  setStatus: () => {}, // the page draws its own progress
  // Frames the game has shown, and its frame rate over `seconds`.
  frames: 0,
  frameShown: (gameMs, presentMs) => {
    const now = performance.now();
    if (Module.frames++ === 0) {
      Module.firstFrameAt = now;
      coverGame(); // a battle started while the phone is sideways waits for it
      loading.classList.add('done');
      setTimeout(() => loading.remove(), 300);
    } else {
      frameStats.interval.push(now - frameStats.lastAt);
    }
    frameStats.lastAt = now;
    frameStats.game.push(gameMs);
    frameStats.present.push(presentMs);
    for (const list of [frameStats.game, frameStats.present, frameStats.interval]) {
      if (list.length > frameWindow)
        list.shift();
    }
  },
  // Averages over the last frames shown, in ms: the game's work, the hand-over of its
  // pictures to the browser, and the time from one shown frame to the next.
  frameWork: () => ({ game: average(frameStats.game), present: average(frameStats.present),
                      interval: average(frameStats.interval) }),
  framesPerSecond: (seconds = 5) => new Promise((resolve) => {
    const start = [Module.frames, performance.now()];
    setTimeout(() => resolve((Module.frames - start[0]) * 1000 / (performance.now() - start[1])),
               seconds * 1000);
  }),
  // The scene as the game dumps it (null before the game runs).
  sceneDump: () => {
    if (typeof _MergeKeepSceneDump !== 'function' || !Module.readyAt)
      return null;
    const text = UTF8ToString(_MergeKeepSceneDump());
    return text ? JSON.parse(text) : null;
  },
};

// Web audio may start only after a touch: resume it on the first one (and after any
// suspension the browser makes, e.g. on returning to the tab).
function resumeAudio() {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state === 'suspended')
    context.resume();
}
for (const type of ['touchstart', 'touchend', 'mousedown', 'keydown'])
  window.addEventListener(type, resumeAudio, { capture: true, passive: true });

// The page never scrolls, zooms or opens a menu by itself; every touch goes to the game.
for (const type of ['touchmove', 'gesturestart', 'dblclick', 'contextmenu', 'selectstart'])
  document.addEventListener(type, (e) => e.preventDefault(), { passive: false });

// Back means back in the game: while it runs the page keeps one history entry of its own,
// so the back gesture comes here instead of leaving. The game takes it as its back key
// (closes a popup, pauses a battle); from the lobby with nothing open the page goes back for
// real. Browsers skip entries that a page adds without a touch, so the entry is added (and
// added again after each back) on the player's next touch.
let historyArmed = false;
function armHistory() {
  if (historyArmed || !Module.readyAt)
    return;
  historyArmed = true;
  history.pushState({ mergekeep: true }, '');
}
for (const type of ['touchend', 'mouseup', 'keyup'])
  window.addEventListener(type, armHistory, { capture: true, passive: true });
window.addEventListener('popstate', () => {
  if (!historyArmed)
    return;
  historyArmed = false;
  if (typeof _MergeKeepBack === 'function' && _MergeKeepBack() === 1)
    history.back();
});

// A phone held sideways (its primary pointer a finger, the screen wider than tall and too
// short for the board) would show the 9:16 board too small to play: the page covers the game
// with a drawn hint to turn the phone upright, gone once it is. The covered game is as when
// the player looks away: a battle pauses (its pause popup stays up after turning back, for
// the player to resume) and touches are cancelled; the lobby keeps running under the hint.
const turnHint = document.getElementById('turn');
const fingerPointer = matchMedia('(pointer: coarse)');
const sideways = matchMedia('(orientation: landscape)');
// CSS pixels of height below which a sideways screen is too short (a tablet's is not).
const shortestSidewaysPlay = 600;
function coverGame() {
  if (Module.turnHintShown && Module.readyAt && typeof _MergeKeepCover === 'function')
    _MergeKeepCover();
}
function showTurnHint() {
  const shown = fingerPointer.matches && sideways.matches && innerHeight < shortestSidewaysPlay;
  if (shown === !!Module.turnHintShown)
    return;
  Module.turnHintShown = shown;
  turnHint.classList.toggle('shown', shown);
  coverGame();
}
for (const query of [fingerPointer, sideways])
  query.addEventListener('change', showTurnHint);
window.addEventListener('resize', showTurnHint);
showTurnHint();

// The game's files are kept by a service worker for offline play, once the page has them.
function keepOffline() {
  if (!('serviceWorker' in navigator))
    return;
  navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn('the page cannot be kept for offline play', error);
  });
}
// A new build's worker took over while this page was still fetching the old build's files
// through the old worker: load again, whole, from the new one.
let filesInHand = false;
if ('serviceWorker' in navigator && navigator.serviceWorker.controller) {
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (!filesInHand)
      location.reload();
  });
}

// Downloads the game's files, then starts the game from them.
async function startGame() {
  showProgress();
  const wasmBytes = download('mergekeep.wasm');
  // Compiled as soon as it is in, while the others may still come.
  const wasm = wasmBytes.then((bytes) => WebAssembly.compile(bytes));
  const [script, data] = await Promise.all([download('mergekeep.js'), download('mergekeep.data'),
                                            wasmBytes]);
  filesInHand = true;
  Module.getPreloadedPackage = () => data.buffer;
  Module.instantiateWasm = (imports, receive) => {
    wasm.then((module) => WebAssembly.instantiate(module, imports))
      .then((instance) => receive(instance, null))
      .catch((error) => showFault('The game could not start', error));
    return {};
  };
  const tag = document.createElement('script');
  tag.src = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
  document.body.appendChild(tag);
  await wasm;
  // Now that the browser holds the files, the worker's copies of them cost no download.
  keepOffline();
}

function showFault(what, error) {
  console.error(what, error);
  showStatus(navigator.onLine === false ? `${what}: the phone is offline.`
                                        : `${what}. Reload to try again.`);
}

// One tab writes the store: a second tab of the game waits, saying so, and starts only when
// the first one closes (it then reads the progress the first one kept). Where the browser
// has no locks (a page not served securely), the game starts at once.
const storeLock = 'mergekeep-progress-store';
function withStoreLock(start) {
  if (!navigator.locks) {
    start();
    return;
  }
  navigator.locks.request(storeLock, { ifAvailable: true }, (lock) => {
    if (lock)
      return new Promise(() => start()); // held as long as the page lives
    Module.waitingForTab = true;
    showStatus('MergeKeep is open in another tab.');
    fill.parentElement.style.visibility = 'hidden';
    return navigator.locks.request(storeLock, () => {
      Module.waitingForTab = false;
      fill.parentElement.style.visibility = '';
      start();
      return new Promise(() => {});
    });
  });
}

withStoreLock(() => {
  startGame().catch((error) => showFault('The game could not load', error));
});
