// The page around the game: the store on the browser's persistent file system, audio
// resumed on the first touch, and the scene dump for the page's own scripts.
'use strict';

// The desktop game's data folder, as the store finds it from HOME.
const storeFolder = '/home/web_user/.local/share/mergekeep';
const canvas = document.getElementById('canvas');
const status = document.getElementById('status');

// Copies of the store to the browser's database: one at a time, and one more after it when
// writes came in meanwhile, so the last committed write always reaches it.
const storeSync = { running: false, again: false, done: 0, failed: 0 };
function syncStore() {
  if (storeSync.running) {
    storeSync.again = true;
    return;
  }
  storeSync.running = true;
  FS.syncfs(false, (error) => {
    storeSync.running = false;
    if (error) {
      storeSync.failed++;
      console.error('the progress store could not be saved', error);
    } else {
      storeSync.done++;
    }
    if (storeSync.again) {
      storeSync.again = false;
      syncStore();
    }
  });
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

var Module = {
  canvas,
  // index.html?arg=--scene&arg=10 passes "--scene 10" to the game, as on the desktop.
  arguments: new URLSearchParams(location.search).getAll('arg'),
  syncStore,
  storeSync,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  preRun: [() => {
    FS.mkdirTree(storeFolder);
    FS.mount(IDBFS, {}, storeFolder);
    // The game starts only once the stored progress is back in place.
    addRunDependency('progress-store');
    FS.syncfs(true, (error) => {
      if (error)
        console.error('the progress store could not be read', error);
      removeRunDependency('progress-store');
    });
  }],
  // When the script, the .wasm and the resources were in place (ms since the page opened).
  readyAt: null,
  onRuntimeInitialized: () => {
    Module.readyAt = performance.now();
    status.remove();
  },
  setStatus: (text) => { if (status.isConnected) status.textContent = text || 'Loading…'; },
  // Frames the game has shown (counted by its frame loop), and its frame rate over `seconds`.
  frames: 0,
  framesPerSecond: (seconds = 5) => new Promise((resolve) => {
    const start = [Module.frames, performance.now()];
    setTimeout(() => resolve((Module.frames - start[0]) * 1000 / (performance.now() - start[1])),
               seconds * 1000);
  }),
  // The scene as the game dumps it (null before the game runs).
  sceneDump: () => {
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

// The page never scrolls or zooms by itself; every touch goes to the game.
for (const type of ['touchmove', 'gesturestart', 'dblclick'])
  document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
