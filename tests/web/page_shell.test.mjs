// The page without the game: the command line a link can ask for, the messages when the game cannot load, the
// canvas and the page's touch rules, sound started by the first tap, the manifest and its icons, and the service
// worker's caches. The game's loader is replaced by a fixture where one is needed, so these run before any build.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';

import { LANDSCAPE, PORTRAIT, REPO, sleep, waitForStatus, withPhone } from './harness.mjs';

const PAGE_SOURCE = path.join(REPO, 'web');

// The page's files with the fixture loader and placeholder game files, and the service worker named for `build`.
async function fakeBuild(build) {
  const folder = await mkdtemp(path.join(tmpdir(), 'sandcove-web-page-'));
  await cp(PAGE_SOURCE, folder, { recursive: true });
  await cp(path.join(REPO, 'tests', 'web', 'fixtures', 'fake-loader.js'), path.join(folder, 'sandcove.js'));
  await writeFile(path.join(folder, 'sandcove.wasm'), 'wasm of ' + build);
  await writeFile(path.join(folder, 'sandcove.data'), 'data of ' + build);
  await nameServiceWorker(folder, build);
  return folder;
}

async function nameServiceWorker(folder, build) {
  const source = await readFile(path.join(PAGE_SOURCE, 'service-worker.js'), 'utf8');
  await writeFile(path.join(folder, 'service-worker.js'), source.replace('__SANDCOVE_BUILD__', build));
}

test('a link passes the game only the whitelisted options', async () => {
  const cases = [
    ['', []],
    ['?seed=42', ['--seed', '42']],
    ['?seed=-1', []],
    ['?seed=4%202', []],
    ['?seed=12345678901234567890123', []],
    ['?seed=7&noads=1&demo=1&debug=1', ['--seed', '7', '--no-ads', '--demo', '--debug-panel']],
    ['?noads=true&demo=0&debug=yes', []],
    ['?data-dir=/tmp&--data-dir=/tmp&arguments=--demo', []],
    ['?seed=--data-dir&seed=3', []],
  ];
  await withPhone({ folder: PAGE_SOURCE }, async ({ page, server }) => {
    await page.goto(server.url + '?seed=9&debug=1&extra=--demo');
    const fixed = ['play', '--data-dir', '/sandcove/data'];
    assert.deepEqual(await page.evaluate(() => window.Module.arguments), [...fixed, '--seed', '9', '--debug-panel']);
    for (const [query, options] of cases) {
      const args = await page.evaluate((search) => window.sandcove.gameArguments(search), query);
      assert.deepEqual(args, [...fixed, ...options], `the query '${query}'`);
    }
  });
});

test('a page that cannot load the game says so instead of loading forever', async (t) => {
  const failures = [
    // The source folder has the page but no loader: as when the connection drops.
    ['a missing loader', null, /could not be downloaded/],
    ['no WebAssembly', () => delete window.WebAssembly, /cannot run WebAssembly/],
  ];
  for (const [name, before, message] of failures) {
    await t.test(name, async () => {
      await withPhone({ folder: PAGE_SOURCE }, async ({ page, server }) => {
        if (before) await page.addInitScript(before);
        await page.goto(server.url);
        await page.locator('#failure').waitFor({ state: 'visible', timeout: 5000 });
        assert.match(await page.locator('#failure-text').textContent(), message);
        assert.equal(await page.locator('#loading').isVisible(), false);
      });
    });
  }
});

test('the canvas covers the viewport in device pixels through rotations, and the page neither scrolls nor zooms', async () => {
  const folder = await fakeBuild('canvas');
  try {
    await withPhone({ folder }, async ({ page, server }) => {
      await page.goto(server.url);
      await waitForStatus(page, (status) => status.scene === 'fake', 'the fixture loader');
      const measure = () =>
        page.evaluate(() => {
          const canvas = document.getElementById('canvas');
          const rect = canvas.getBoundingClientRect();
          const root = document.scrollingElement;
          return {
            device: [canvas.width, canvas.height],
            css: [rect.width, rect.height],
            viewport: [window.innerWidth, window.innerHeight],
            scrolls: root.scrollWidth > window.innerWidth || root.scrollHeight > window.innerHeight,
            touchAction: getComputedStyle(canvas).touchAction,
            userSelect: getComputedStyle(document.body).userSelect,
            viewportMeta: document.querySelector('meta[name=viewport]').content,
            loadingShown: !document.getElementById('loading').hidden,
          };
        });
      for (const viewport of [PORTRAIT, LANDSCAPE, PORTRAIT]) {
        await page.setViewportSize(viewport);
        await sleep(100);
        const seen = await measure();
        assert.deepEqual(seen.device, [viewport.width * 3, viewport.height * 3], `device pixels at ${viewport.width}`);
        assert.deepEqual(seen.css, [viewport.width, viewport.height]);
        assert.equal(seen.scrolls, false);
        assert.equal(seen.touchAction, 'none');
        assert.equal(seen.userSelect, 'none');
        assert.match(seen.viewportMeta, /user-scalable=no/);
      }
      await sleep(500);
      assert.equal((await measure()).loadingShown, false, 'the loading card goes once the game draws');
    });
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});

test('the loading card stays over the canvas until the game has presented a frame', async () => {
  const folder = await fakeBuild('card');
  try {
    await withPhone({ folder }, async ({ page, server }) => {
      const cardShown = () => page.evaluate(() => !document.getElementById('loading').hidden);
      // The game counts its first frame before it has drawn it, and may hand the page control in between.
      await page.goto(server.url + '#unpresented');
      await waitForStatus(page, (status) => status.frame === 1, 'the fixture loader');
      await sleep(1000);
      assert.equal(await cardShown(), true, 'the card went before anything was drawn');
      assert.equal(await page.evaluate(() => window.sandcove.firstFrameMs), null);
      await page.evaluate(() => window.presentFakeFrame());
      await sleep(700);
      assert.equal(await cardShown(), false, 'the card stayed after the first frame was presented');
      assert.equal(typeof (await page.evaluate(() => window.sandcove.firstFrameMs)), 'number');
    });
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});

test('the first tap starts sound that the browser kept suspended', async () => {
  const folder = await fakeBuild('sound');
  try {
    await withPhone({ folder }, async ({ page, server }) => {
      await page.goto(server.url);
      await waitForStatus(page, (status) => status.scene === 'fake', 'the fixture loader');
      // One context made as a sound library makes its own, one handed over as the game's SDL audio does; both
      // suspended as a phone's browser starts them before the player has touched the page.
      await page.evaluate(async () => {
        window.ownContext = new AudioContext();
        window.Module.SDL2 = { audioContext: new window.AudioContext() };
        await window.ownContext.suspend();
        await window.Module.SDL2.audioContext.suspend();
      });
      const states = () =>
        page.evaluate(() => [window.ownContext.state, window.Module.SDL2.audioContext.state]);
      assert.deepEqual(await states(), ['suspended', 'suspended']);
      await page.touchscreen.tap(200, 400);
      await page.waitForFunction(
        () => window.ownContext.state === 'running' && window.Module.SDL2.audioContext.state === 'running',
        null,
        { timeout: 3000 },
      );
    });
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});

function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG', 'a PNG file');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('the manifest makes the page installable with the icons drawn for it', async () => {
  const manifest = JSON.parse(await readFile(path.join(PAGE_SOURCE, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'Sandcove');
  assert.ok(manifest.short_name);
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait-primary');
  assert.equal(manifest.start_url, './');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
  const icons = [...manifest.icons, { src: 'icons/apple-touch-icon.png', sizes: '180x180', purpose: 'any' }];
  for (const icon of icons) {
    const [width, height] = pngSize(await readFile(path.join(PAGE_SOURCE, icon.src)));
    assert.equal(`${width}x${height}`, icon.sizes, icon.src);
  }
  const sizes = (purpose) => manifest.icons.filter((icon) => icon.purpose === purpose).map((icon) => icon.sizes);
  assert.deepEqual(sizes('any'), ['192x192', '512x512']);
  assert.deepEqual(sizes('maskable'), ['512x512']);
  const page = await readFile(path.join(PAGE_SOURCE, 'index.html'), 'utf8');
  assert.match(page, /<link rel="manifest" href="manifest.webmanifest">/);
  assert.match(page, /<link rel="apple-touch-icon" sizes="180x180" href="icons\/apple-touch-icon.png">/);
});

// The names of the caches, and what the build's cache holds of the game's data.
function cachesSeen(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const files = {};
    for (const name of names) {
      const cache = await caches.open(name);
      files[name] = (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
    }
    const data = await caches.match('sandcove.data');
    return { names, files, data: data ? await data.text() : null };
  });
}

test('the service worker keeps one cache per build, replaces it with the next build, and starts the page offline', async () => {
  const folder = await fakeBuild('first');
  try {
    await withPhone({ folder }, async ({ page, context, server }) => {
      await page.goto(server.url);
      await waitForStatus(page, (status) => status.scene === 'fake', 'the fixture loader');
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 5000 });
      const first = await cachesSeen(page);
      assert.deepEqual(first.names, ['sandcove-first']);
      assert.deepEqual(first.files['sandcove-first'], [
        '/',
        '/icons/apple-touch-icon.png',
        '/icons/icon-192.png',
        '/icons/icon-512.png',
        '/icons/icon-maskable-512.png',
        '/index.html',
        '/manifest.webmanifest',
        '/sandcove-page.css',
        '/sandcove-page.js',
        '/sandcove.data',
        '/sandcove.js',
        '/sandcove.wasm',
      ]);
      assert.equal(first.data, 'data of first');

      // A new build: the page still starts from the first one's cache while the next worker fills its own.
      await writeFile(path.join(folder, 'sandcove.data'), 'data of second');
      await nameServiceWorker(folder, 'second');
      await page.reload();
      const deadline = Date.now() + 10000;
      let next = await cachesSeen(page);
      while (next.names.join() !== 'sandcove-second' && Date.now() < deadline) {
        await sleep(100);
        next = await cachesSeen(page);
      }
      assert.deepEqual(next.names, ['sandcove-second'], 'the first build\'s cache goes once the next one is filled');
      assert.equal(next.data, 'data of second');

      await server.close();
      await context.setOffline(true);
      await page.reload();
      await waitForStatus(page, (status) => status.scene === 'fake', 'the page started offline');
    });
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});
