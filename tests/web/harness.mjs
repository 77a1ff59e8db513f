// What the browser tests share: where the build and the screenshots live, Debian's Chromium through
// playwright-core with a fresh profile and a phone's viewport each time, the page's server, and the game's status
// read, waited for and tapped through `window.sandcove`.
import { existsSync } from 'node:fs';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from './serve.mjs';

export const REPO = path.resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const WEB_DIR = path.resolve(process.env.SANDCOVE_WEB_DIR ?? path.join(REPO, 'build', 'web'));
export const SHOTS_DIR = path.resolve(process.env.SANDCOVE_WEB_TEST_OUT ?? path.join(REPO, 'build', 'web-test'));
// ctest reads this exit code as a skipped test.
export const SKIP_CODE = 77;

export const PORTRAIT = { width: 390, height: 844 };
export const LANDSCAPE = { width: 844, height: 390 };
export const DEVICE_SCALE = 3;

// The tests that need the game end here, skipped, when the build has not been made.
// scripts/test.sh builds it first and sets SANDCOVE_WEB_REQUIRED, so there a missing build fails instead.
export function requireGameBuild() {
  if (!existsSync(path.join(WEB_DIR, 'sandcove.wasm'))) {
    const required = process.env.SANDCOVE_WEB_REQUIRED === '1';
    console.log(`${required ? 'failed' : 'skipped'}: ${WEB_DIR} holds no sandcove.wasm; scripts/web.sh builds it`);
    process.exit(required ? 1 : SKIP_CODE);
  }
}

function chromiumPath() {
  const candidates = [process.env.SANDCOVE_CHROMIUM];
  for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) candidates.push(path.join(folder, name));
  }
  const found = candidates.find((candidate) => candidate && existsSync(candidate));
  if (!found) {
    throw new Error('no chromium on PATH and SANDCOVE_CHROMIUM unset: scripts/setup.sh installs Debian\'s chromium');
  }
  return found;
}

async function playwrightChromium() {
  try {
    return (await import('playwright-core')).chromium;
  } catch (error) {
    throw new Error(`playwright-core could not be loaded (${error.message}): scripts/setup.sh runs npm ci`);
  }
}

// The machine's network is closed: nothing in the browser may try to reach out on its own.
function browserArguments(extra) {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return [...args, ...extra];
}

// A browser with a profile of its own, removed again on close(), showing pages as a phone of that viewport does.
export async function launchPhone({ viewport = PORTRAIT, args = [] } = {}) {
  const chromium = await playwrightChromium();
  const profile = await mkdtemp(path.join(tmpdir(), 'sandcove-web-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    viewport,
    deviceScaleFactor: DEVICE_SCALE,
    hasTouch: true,
    isMobile: true,
    serviceWorkers: 'allow',
    args: browserArguments(args),
  });
  const close = context.close.bind(context);
  context.close = async () => {
    await close().catch(() => {});
    await rm(profile, { recursive: true, force: true });
  };
  return context;
}

// The build served on a free port for one test; close() when done.
export function serveBuild(folder = WEB_DIR) {
  return serve(folder);
}

// Every console line and uncaught error of a page, for checks and for failure messages.
export function recordConsole(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push('uncaught: ' + error.message));
  return lines;
}

export async function readStatus(page) {
  return page.evaluate(() => (window.sandcove ? window.sandcove.status() : null));
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Polls the game's status until `accepts(status)` holds; fails naming what was awaited and the last status seen.
export async function waitForStatus(page, accepts, what, { timeout = 20000 } = {}) {
  const deadline = Date.now() + timeout;
  let last = null;
  for (;;) {
    const failure = await page.evaluate(() => window.sandcove?.failure ?? null).catch(() => null);
    if (failure) throw new Error(`the page failed while waiting for ${what}: ${failure}`);
    last = await readStatus(page).catch(() => null);
    if (last && accepts(last)) return last;
    if (Date.now() > deadline) {
      throw new Error(`timed out after ${timeout} ms waiting for ${what}; last status: ${JSON.stringify(last)}`);
    }
    await sleep(50);
  }
}

// The scene drawn, with its buttons on show.
function sceneOnShow(scene) {
  return (status) => status.frame >= 1 && status.scene === scene && Object.keys(status.buttons ?? {}).length > 0;
}

// Opens the page and waits for the game's first frames in the scene given, its buttons on show.
export async function openGame(page, url, { scene = 'slot', timeout = 30000 } = {}) {
  await page.goto(url);
  return waitForStatus(page, sceneOnShow(scene), `the ${scene} scene`, { timeout });
}

// A reload, waited for as far as the scene given with its buttons on show.
export async function reloadGame(page, { scene = 'slot', timeout = 30000 } = {}) {
  await page.reload();
  return waitForStatus(page, sceneOnShow(scene), `the ${scene} scene after a reload`, { timeout });
}

// A tap in the middle of the named button of the status; fails listing the buttons there are.
export async function tap(page, name) {
  const status = await readStatus(page);
  const button = status?.buttons?.[name];
  if (!button) {
    const names = Object.keys(status?.buttons ?? {}).join(', ');
    throw new Error(`no button '${name}' in the ${status?.scene} scene (there are: ${names})`);
  }
  await page.touchscreen.tap(button.x + button.w / 2, button.y + button.h / 2);
  return status;
}

// Taps the named button until the status shows its effect (`accepts`): a game that has just started may not take
// the first tap yet. Returns the status that shows it.
export async function pressUntil(page, name, accepts, what, { tries = 5 } = {}) {
  for (let attempt = 1; ; attempt++) {
    await tap(page, name);
    try {
      return await waitForStatus(page, accepts, what, { timeout: 1000 });
    } catch (error) {
      if (attempt >= tries) throw error;
    }
  }
}

// A tap on SPIN, waited for until the bet is taken; returns the status from before the tap and the one after.
export async function spin(page) {
  const before = await readStatus(page);
  const charged = await pressUntil(page, 'spin', (now) => now.credits !== before.credits, 'the spin to take the bet');
  return { before, charged };
}

export function totalBet(status) {
  return status.bet * status.lines;
}

// The coins the player owns: the slot's purse (a win being counted up included) where a machine is loaded, the
// stored balance elsewhere (the wheel).
export function balanceOf(status) {
  return status.credits ?? status.storedCredits;
}

// Waits until nothing moves: no spin, the balance unchanged for a second, and the readout, where the status gives
// it, showing the whole balance.
export async function waitUntilSettled(page, { timeout = 30000 } = {}) {
  const deadline = Date.now() + timeout;
  let steadySince = null;
  let previous = null;
  for (;;) {
    const status = await readStatus(page);
    const steady =
      status &&
      !status.spinning &&
      (status.creditsText === undefined || status.creditsText === groupedInteger(balanceOf(status))) &&
      previous !== null &&
      balanceOf(previous) === balanceOf(status);
    steadySince = steady ? (steadySince ?? Date.now()) : null;
    if (steadySince !== null && Date.now() - steadySince >= 1000) return status;
    if (Date.now() > deadline) throw new Error(`the game did not settle: ${JSON.stringify(status)}`);
    previous = status;
    await sleep(100);
  }
}

// The readout's en-US form of a balance: 1,000.
export function groupedInteger(value) {
  return new Intl.NumberFormat('en-US', { maximumFractionDigits: 0 }).format(value);
}

// How much a picture looks like a drawn game rather than a blank or an error page: the number of distinct colours
// (at 4 bits a channel) and the share of the picture in its most common one. Decoded by the browser itself.
export async function colourSpread(context, png) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async (base64) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + base64;
      await image.decode();
      const canvas = new OffscreenCanvas(image.naturalWidth, image.naturalHeight);
      const context2d = canvas.getContext('2d');
      context2d.drawImage(image, 0, 0);
      const pixels = context2d.getImageData(0, 0, canvas.width, canvas.height).data;
      const counts = new Map();
      for (let i = 0; i < pixels.length; i += 4) {
        const key = ((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4);
        counts.set(key, (counts.get(key) ?? 0) + 1);
      }
      const largest = Math.max(...counts.values());
      return { colours: counts.size, commonest: largest / (pixels.length / 4), width: canvas.width, height: canvas.height };
    }, png.toString('base64'));
  } finally {
    await page.close();
  }
}

export async function screenshotPath(name) {
  await mkdir(SHOTS_DIR, { recursive: true });
  return path.join(SHOTS_DIR, name);
}

// Runs body with a fresh phone browser and a server of the build, closing both whatever happens. A failure
// carries the page's console, which usually says why.
export async function withPhone(options, body) {
  const server = await serveBuild(options.folder);
  const context = await launchPhone(options);
  const page = context.pages()[0] ?? (await context.newPage());
  const consoleLines = recordConsole(page);
  try {
    return await body({ page, context, server, consoleLines });
  } catch (error) {
    error.message += `\n--- the page's console:\n${consoleLines.slice(-40).join('\n')}`;
    throw error;
  } finally {
    await context.close();
    await server.close();
  }
}

// Hides or shows the page as a phone does when the player switches away: the window loses the focus and the
// document turns hidden, and the reverse. Pages driven by playwright count as visible foreground tabs whatever
// happens, so the document's visibility is set here and its events sent as the browser sends them.
export async function setPageHidden(page, hidden) {
  await page.evaluate((hide) => {
    const state = hide ? 'hidden' : 'visible';
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => state });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hide });
    if (hide) window.dispatchEvent(new Event('blur'));
    document.dispatchEvent(new Event('visibilitychange'));
    if (!hide) window.dispatchEvent(new Event('focus'));
  }, hidden);
}

// Waits for a console line matching pattern among those from index `from` on (all of them by default).
export async function waitForConsole(lines, pattern, what, { timeout = 5000, from = 0 } = {}) {
  const deadline = Date.now() + timeout;
  while (!lines.slice(from).some((line) => pattern.test(line))) {
    if (Date.now() > deadline) throw new Error(`no console line of ${what} within ${timeout} ms`);
    await sleep(50);
  }
}
