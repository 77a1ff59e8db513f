// Reports, without judging them, the page's figures on a phone of 390 x 844 at 3 device pixels per CSS pixel:
// what a first visit downloads (as served, and as gzip -9 would send it), the time from navigation to the game's
// first presented frame and how long the loading card stays after it, and at rest and while the reels spin: the
// page's CPU time per frame (its scripts and WebAssembly, and everything its main thread did), the frames a second,
// and the game's own figure (a running mean of update and draw). The figures are printed and written to
// build/web-test/benchmark.json. Older builds are measured the same way: SANDCOVE_WEB_DIR names their folder.
import { readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { gzipSync } from 'node:zlib';

import { WEB_DIR, openGame, readStatus, requireGameBuild, screenshotPath, sleep, spin, withPhone } from './harness.mjs';

requireGameBuild();

const MEGABYTE = 1024 * 1024;

// What the page itself downloaded (not its service worker filling the cache afterwards), with each file's gzip size.
async function transfer(log, pagePaths) {
  const files = new Map();
  for (const entry of log) {
    if (entry.status === 200 && pagePaths.has(entry.path) && !files.has(entry.path)) files.set(entry.path, entry.bytes);
  }
  let bytes = 0;
  let gzipBytes = 0;
  for (const [requestPath, size] of files) {
    const file = path.join(WEB_DIR, requestPath.endsWith('/') ? requestPath + 'index.html' : requestPath);
    bytes += size;
    gzipBytes += gzipSync(await readFile(file), { level: 9 }).length;
  }
  return { files: files.size, bytes, gzipBytes };
}

// When the loading card is taken away, on the page's clock.
function watchLoadingCard() {
  document.addEventListener('DOMContentLoaded', () => {
    const card = document.getElementById('loading');
    new MutationObserver(() => {
      if (card.hidden && window.loadingCardGoneMs === undefined) window.loadingCardGoneMs = performance.now();
    }).observe(card, { attributes: true, attributeFilter: ['hidden'] });
  });
}

// The browser's own account of its main thread: the time in scripts (JavaScript and WebAssembly) and in all tasks.
async function mainThreadSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  const named = Object.fromEntries(metrics.map((metric) => [metric.name, metric.value]));
  return { script: named.ScriptDuration, task: named.TaskDuration };
}

// Over the time given: the main thread's CPU time per game frame and the frames a second, from the browser's counters
// and the game's frame count, and the game's own reported frame time, sampled every 100 ms.
async function frameCosts(page, cdp, ms) {
  const startedAt = Date.now();
  const firstFrame = (await readStatus(page)).frame;
  const before = await mainThreadSeconds(cdp);
  const samples = [];
  for (const end = startedAt + ms; Date.now() < end; ) {
    const status = await readStatus(page);
    if (typeof status?.frameMs === 'number') samples.push(status.frameMs);
    await sleep(100);
  }
  const after = await mainThreadSeconds(cdp);
  const frames = (await readStatus(page)).frame - firstFrame;
  const seconds = (Date.now() - startedAt) / 1000;
  if (frames <= 0) return null;
  const perFrame = (key) => ((after[key] - before[key]) * 1000) / frames;
  return {
    frames,
    framesPerSecond: frames / seconds,
    scriptMsPerFrame: perFrame('script'),
    mainThreadMsPerFrame: perFrame('task'),
    gameMeanMs: samples.reduce((sum, value) => sum + value, 0) / Math.max(1, samples.length),
    gameWorstMs: Math.max(...samples),
  };
}

test('the page reports its size, its first frame and its time per frame', async () => {
  await withPhone({}, async ({ page, context, server }) => {
    const pagePaths = new Set();
    page.on('request', (request) => pagePaths.add(new URL(request.url()).pathname));
    await page.addInitScript(watchLoadingCard);
    await openGame(page, server.url + '?seed=7&noads=1');
    const sent = await transfer(server.log, pagePaths);
    await page.waitForFunction(() => window.loadingCardGoneMs !== undefined, null, { timeout: 30000 });
    const { firstFrameMs, cardGoneMs } = await page.evaluate(() => ({
      firstFrameMs: window.sandcove.firstFrameMs,
      cardGoneMs: window.loadingCardGoneMs,
    }));
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    // Past the start's own work, which the game's mean of its last frames would still hold.
    await sleep(3000);
    const resting = await frameCosts(page, cdp, 3000);
    const spun = await spin(page).then(() => true, () => false);
    const spinning = spun ? await frameCosts(page, cdp, 2000) : null;
    const figures = {
      viewport: '390x844@3',
      transfer: sent,
      firstFrameMs,
      loadingCardAfterFirstFrameMs: cardGoneMs - firstFrameMs,
      resting,
      spinning,
    };
    await writeFile(await screenshotPath('benchmark.json'), JSON.stringify(figures, null, 2) + '\n');
    const cpu = (costs) =>
      costs
        ? `${costs.scriptMsPerFrame.toFixed(2)} ms in scripts, ${costs.mainThreadMsPerFrame.toFixed(1)} ms on the ` +
          `main thread, ${costs.framesPerSecond.toFixed(1)} frames a second`
        : 'not measured';
    const game = (costs) =>
      costs ? `${costs.gameMeanMs.toFixed(2)} ms mean, ${costs.gameWorstMs.toFixed(2)} ms worst` : 'not measured';
    const notSpun = 'not measured: the tap on SPIN took no bet';
    console.log(`page transfer: ${sent.files} files, ${(sent.bytes / MEGABYTE).toFixed(2)} MB as served, ` +
      `${(sent.gzipBytes / MEGABYTE).toFixed(2)} MB with gzip -9`);
    console.log(`first drawn frame: ${Math.round(firstFrameMs)} ms after navigation; ` +
      `the loading card gone ${Math.round(cardGoneMs - firstFrameMs)} ms after it`);
    console.log(`page CPU per frame: at rest ${cpu(resting)}; spinning ${spun ? cpu(spinning) : notSpun}`);
    console.log(`game time per frame: at rest ${game(resting)}; spinning ${spun ? game(spinning) : notSpun}`);
  });
});
