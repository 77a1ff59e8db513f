// Reports, without judging them, the page's figures on a phone of 390 x 844 at 3 device pixels per CSS pixel:
// what a first visit downloads (as served, and as gzip -9 would send it), the time from navigation to the game's
// first drawn frame, and the game's own time per frame (update and draw) at rest and while the reels spin. The
// figures are printed and written to build/web-test/benchmark.json.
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

// The game's reported frame time, sampled every 100 ms for the time given.
async function frameTimes(page, ms) {
  const samples = [];
  for (const end = Date.now() + ms; Date.now() < end; ) {
    const status = await readStatus(page);
    if (typeof status?.frameMs === 'number') samples.push(status.frameMs);
    await sleep(100);
  }
  if (samples.length === 0) return null;
  return { meanMs: samples.reduce((sum, value) => sum + value, 0) / samples.length, worstMs: Math.max(...samples) };
}

test('the page reports its size, its first frame and its time per frame', async () => {
  await withPhone({}, async ({ page, server }) => {
    const pagePaths = new Set();
    page.on('request', (request) => pagePaths.add(new URL(request.url()).pathname));
    await openGame(page, server.url + '?seed=7&noads=1');
    const sent = await transfer(server.log, pagePaths);
    const firstFrameMs = await page.evaluate(() => window.sandcove.firstFrameMs);
    // Past the start's own work, which the game's mean of its last frames would still hold.
    await sleep(3000);
    const resting = await frameTimes(page, 3000);
    const spun = await spin(page).then(() => true, () => false);
    const spinning = spun ? await frameTimes(page, 2000) : null;
    const figures = { viewport: '390x844@3', transfer: sent, firstFrameMs, resting, spinning };
    await writeFile(await screenshotPath('benchmark.json'), JSON.stringify(figures, null, 2) + '\n');
    const ms = (frames) => (frames ? `${frames.meanMs.toFixed(2)} ms mean, ${frames.worstMs.toFixed(2)} ms worst` : 'not measured');
    console.log(`page transfer: ${sent.files} files, ${(sent.bytes / MEGABYTE).toFixed(2)} MB as served, ` +
      `${(sent.gzipBytes / MEGABYTE).toFixed(2)} MB with gzip -9`);
    console.log(`first drawn frame: ${Math.round(firstFrameMs)} ms after navigation`);
    console.log(`game time per frame: at rest ${ms(resting)}; spinning ${spun ? ms(spinning) : 'not measured: the tap on SPIN took no bet'}`);
  });
});
