// The game's page. It builds the `Module` object the game's loader (sandcove.js) reads, then loads the loader:
// the command line from a fixed part and a few whitelisted query options, the canvas kept at the viewport's size
// in device pixels, the loader's progress shown as a bar and a line of text, the stored settings mounted from
// IndexedDB before the game starts and written back when the page is hidden, sound started on the first tap,
// a clear message when the game cannot load or stops, and the service worker that lets a second start work
// offline. `window.sandcove` gives tests and the console the game's status.
'use strict';

(function () {
  const STORE_ROOT = '/sandcove';
  const DATA_DIR = STORE_ROOT + '/data';
  const LOADER = 'sandcove.js';

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingFill = document.getElementById('loading-fill');
  const loadingText = document.getElementById('loading-text');
  const failure = document.getElementById('failure');
  const failureText = document.getElementById('failure-text');

  // The game's command line: always the same start, plus the few options a link may ask for. Nothing else in
  // the query reaches the game, so a link can never hand it arbitrary options or paths.
  function gameArguments(search) {
    const query = new URLSearchParams(search);
    const args = ['play', '--data-dir', DATA_DIR];
    const seed = query.get('seed');
    if (seed !== null && /^[0-9]{1,20}$/.test(seed)) args.push('--seed', seed);
    if (query.get('noads') === '1') args.push('--no-ads');
    if (query.get('demo') === '1') args.push('--demo');
    if (query.get('debug') === '1') args.push('--debug-panel');
    return args;
  }

  // ---- The canvas: the whole viewport, drawn at the device's pixel ratio.

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const cssWidth = window.innerWidth;
    const cssHeight = window.innerHeight;
    const width = Math.round(cssWidth * ratio);
    const height = Math.round(cssHeight * ratio);
    // Setting a size clears the drawing, so only a real change sets it.
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
  }

  function watchViewport() {
    fitCanvas();
    window.addEventListener('resize', fitCanvas);
    // Some phones report the new size only a moment after the rotation event.
    window.addEventListener('orientationchange', () => {
      fitCanvas();
      setTimeout(fitCanvas, 250);
    });
    if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);
  }

  // Every touch belongs to the game: no callout menu on a long press, no pinch gesture of the page.
  function keepTouchesForTheGame() {
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    for (const type of ['gesturestart', 'gesturechange', 'gestureend']) {
      document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
    }
  }

  // ---- Loading progress and failures.

  // True from the end of the game's main: its status can be read, and errors are no longer loading's.
  let started = false;
  let dependenciesSeen = 0;
  let downloadFraction = 0;

  function showProgress(fraction, text) {
    loadingFill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) loadingText.textContent = text;
  }

  function megabytes(bytes) {
    return (bytes / (1024 * 1024)).toFixed(1);
  }

  // The loader reports its download as "Text... (loaded/total)" and other stages as plain text.
  function setStatus(text) {
    if (!text || started) return;
    const download = /^(.*?)\s*\((\d+(?:\.\d+)?)\/(\d+)\)\s*$/.exec(text);
    if (download) {
      const loaded = Number(download[2]);
      const total = Number(download[3]);
      downloadFraction = total > 0 ? loaded / total : 0;
      showProgress(downloadFraction, `Downloading the game… ${megabytes(loaded)} of ${megabytes(total)} MB`);
    } else if (/^Running/.test(text)) {
      showProgress(1, 'Starting…');
    }
  }

  // Called with the number of things the loader still waits for (the code, the packaged files, the store).
  function monitorRunDependencies(left) {
    dependenciesSeen = Math.max(dependenciesSeen, left);
    if (left === 0) showProgress(1, 'Starting…');
    else if (downloadFraction === 0) showProgress((dependenciesSeen - left) / dependenciesSeen, 'Preparing the game…');
  }

  let failed = false;

  function fail(reason) {
    if (failed) return;
    failed = true;
    window.sandcove.failure = reason;
    console.error('sandcove: ' + reason);
    failureText.textContent = reason;
    loading.hidden = true;
    failure.hidden = false;
  }

  function describe(error) {
    if (error === undefined || error === null) return 'unknown error';
    if (typeof error === 'string') return error;
    return error.message || String(error);
  }

  function loadFailed(error) {
    fail(`The game could not be loaded (${describe(error)}). Check the connection and try again.`);
  }

  function watchForLoadFailures() {
    // Until the game's main has run, any uncaught error belongs to loading (a file the loader could not fetch throws).
    window.addEventListener('error', (event) => {
      if (!started) loadFailed(event.error || event.message);
    });
    window.addEventListener('unhandledrejection', (event) => {
      if (!started) loadFailed(event.reason);
    });
    document.getElementById('failure-retry').addEventListener('click', () => window.location.reload());
  }

  function webAssemblyAvailable() {
    return typeof WebAssembly === 'object' && typeof WebAssembly.instantiate === 'function';
  }

  // ---- The stored settings: IndexedDB mounted at the store's root and read back before the game's main runs.

  let fileSystem = null;
  let storeMounted = false;

  function runtimeGlobal(name) {
    if (Module[name]) return Module[name];
    return typeof window[name] !== 'undefined' ? window[name] : undefined;
  }

  function makeDirectory(path) {
    try {
      fileSystem.mkdir(path);
    } catch (error) {
      // It exists already when the store read it back from IndexedDB.
      if (!fileSystem.analyzePath(path).exists) throw error;
    }
  }

  // A line over the game that goes by itself: for what the player should know but need not act on.
  function showNotice(text) {
    const notice = document.getElementById('notice');
    notice.textContent = text;
    notice.hidden = false;
    setTimeout(() => {
      notice.hidden = true;
    }, 10000);
  }

  function mountStore() {
    fileSystem = runtimeGlobal('FS');
    const indexedStore = runtimeGlobal('IDBFS');
    makeDirectory(STORE_ROOT);
    if (!indexedStore) {
      console.error('sandcove: IndexedDB storage is not built into the game; settings last only this visit');
      makeDirectory(DATA_DIR);
      showNotice('Your game cannot be saved in this browser: coins and settings last only this visit.');
      return;
    }
    fileSystem.mount(indexedStore, {}, STORE_ROOT);
    Module.addRunDependency('sandcove-store');
    fileSystem.syncfs(true, (error) => {
      if (error) keepStoreUntouched(error);
      makeDirectory(DATA_DIR);
      storeMounted = !error;
      Module.removeRunDependency('sandcove-store');
    });
  }

  // The stored game could not be read back: the game starts from its defaults, and writing those out would put
  // them over the player's stored coins. The store is left as it is and this visit plays in memory only.
  function keepStoreUntouched(error) {
    console.error('sandcove: the stored settings could not be read back: ' + describe(error));
    fileSystem.unmount(STORE_ROOT);
    showNotice('Your saved game could not be read, so this visit starts afresh and is not saved.');
  }

  // Writes the store out to IndexedDB: after each of the game's saves (engine/backend/web/indexed_db_storage.cpp calls
  // Module.sandcoveWriteStoreOut) and when the page goes away. One asked for while another runs is made once that one
  // ends, so the last change is always copied and two never overlap.
  let writing = false;
  let writeAgain = false;
  function writeStoreOut() {
    if (!storeMounted) return;
    if (writing) {
      writeAgain = true;
      return;
    }
    writing = true;
    const write = () =>
      fileSystem.syncfs(false, (error) => {
        if (error) console.error('sandcove: the settings could not be written out: ' + describe(error));
        if (writeAgain) {
          writeAgain = false;
          write();
        } else {
          writing = false;
        }
      });
    write();
  }

  // Added once the game runs, after the game's own pause handlers, so the write-out carries what they stored.
  function writeOutWhenHidden() {
    window.addEventListener('pagehide', writeStoreOut);
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') writeStoreOut();
    });
  }

  // ---- Sound: browsers keep audio suspended until the player has touched the page.

  const audioContexts = new Set();

  // Remembers every audio context made on this page, whoever makes it, so the first tap can start them all.
  function trackAudioContexts() {
    for (const name of ['AudioContext', 'webkitAudioContext']) {
      const Native = window[name];
      if (typeof Native !== 'function') continue;
      const Tracked = class extends Native {
        constructor(...options) {
          super(...options);
          audioContexts.add(this);
        }
      };
      window[name] = Tracked;
    }
  }

  function resumeAudio() {
    const contexts = new Set(audioContexts);
    const sdlContext = Module.SDL2 && Module.SDL2.audioContext;
    if (sdlContext) contexts.add(sdlContext);
    for (const context of contexts) {
      if (context.state === 'suspended') context.resume().catch(() => {});
    }
  }

  // Every gesture resumes what is suspended: the game may open its sound only after the first tap.
  function startSoundOnGestures() {
    for (const type of ['pointerdown', 'touchend', 'keydown']) {
      window.addEventListener(type, resumeAudio, { capture: true, passive: true });
    }
  }

  // ---- The game running: its status, its first frame, and what starts once it draws.

  function status() {
    const read = Module._sandcove_status;
    const toText = runtimeGlobal('UTF8ToString');
    if (!started || typeof read !== 'function' || !toText) return null;
    try {
      return JSON.parse(toText(read()));
    } catch (error) {
      return null;
    }
  }

  // The game's first presented frame (engine/backend/web/animation_frames.cpp calls Module.sandcoveFramePresented
  // after each): the loading card goes, the rest of the page starts. The game's frame counter is no sign of it: the
  // first frame's work hands the page control before that frame is drawn (a stored file's copy to IndexedDB waits
  // inside it), and a card gone then would uncover an empty canvas.
  let firstFramePresented = false;
  function framePresented() {
    if (firstFramePresented) return;
    firstFramePresented = true;
    Module.sandcoveFramePresented = null;
    window.sandcove.firstFrameMs = performance.now();
    console.log(`sandcove: first frame after ${Math.round(window.sandcove.firstFrameMs)} ms`);
    if (started) showTheGame();
  }

  // The card fades out over the game (sandcove-page.css) and is taken away when the fade ends, or at the latest
  // a moment after, should the page run no transitions.
  function showTheGame() {
    const takeAway = () => {
      loading.hidden = true;
    };
    loading.addEventListener('transitionend', takeAway, { once: true });
    setTimeout(takeAway, 400);
    loading.classList.add('done');
    writeOutWhenHidden();
    registerServiceWorker();
  }

  function gameStarted() {
    if (failed) return;
    started = true;
    if (firstFramePresented) showTheGame();
  }

  // Only pages served over http(s) can have one; registered once the game draws, so it does not compete with it.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || !/^https?:$/.test(window.location.protocol)) return;
    navigator.serviceWorker.register('service-worker.js').catch((error) => {
      console.warn('sandcove: offline start unavailable: ' + describe(error));
    });
  }

  // ---- Start.

  const Module = {
    canvas,
    arguments: gameArguments(window.location.search),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus,
    monitorRunDependencies,
    preRun: [mountStore],
    sandcoveWriteStoreOut: writeStoreOut,
    sandcoveFramePresented: framePresented,
    postRun: [gameStarted],
    onAbort: (what) => (started ? fail('The game stopped: ' + describe(what)) : loadFailed(what)),
  };
  window.Module = Module;
  window.sandcove = {
    arguments: Module.arguments,
    gameArguments,
    status,
    firstFrameMs: null,
    failure: null,
  };

  watchViewport();
  keepTouchesForTheGame();
  watchForLoadFailures();
  trackAudioContexts();
  startSoundOnGestures();

  if (!webAssemblyAvailable()) {
    fail('This browser cannot run WebAssembly, which the game needs. Try an up-to-date browser.');
    return;
  }
  const loader = document.createElement('script');
  loader.src = LOADER;
  loader.async = true;
  loader.onerror = () => fail("The game's files could not be downloaded. Check the connection and try again.");
  document.body.appendChild(loader);
})();
