// The stored settings across reloads. A reload after play keeps the balance and the bet. A reload at any moment of
// a spin, or of the wheel's prize being counted, neither loses coins nor pays a prize twice, by the rule of the
// desktop kill tests: the balance after it is one the game stores at some moment of the play (before the bet,
// after the bet, after the win; a spin whose bet was stored is paid by the next start), and a wheel prize left
// pending is paid by the next visit's collect, once.
//
// Every start on the same seed draws the same first spin, so one run to the end in a profile of its own gives the
// bet and the win; the reloads then each start the game again and spin its first spin again.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import {
  balanceOf,
  openGame,
  pressUntil,
  REPO,
  readStatus,
  reloadGame,
  requireGameBuild,
  sleep,
  spin,
  tap,
  totalBet,
  waitForStatus,
  waitUntilSettled,
  withPhone,
} from './harness.mjs';

requireGameBuild();

// Seed 9's first spin wins, so a reload can land before the bet, after it, and after the win.
const QUERY = '?seed=9&noads=1';
// Longer than the game's own write-out after a change (within a second) and IndexedDB's write after it: a balance
// held that long before a reload is one the reload must keep.
const WRITE_OUT_MS = 1500;

// Each save is copied to IndexedDB once its file is in place: a temporary file on its way there is never copied
// (copying it, and deleting it again a moment later, held the frame that saved for a second copy).
test('the saves of a spin reach IndexedDB without their temporary files', async () => {
  await withPhone({}, async ({ page, server }) => {
    await page.addInitScript(() => {
      window.storedKeys = [];
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (value, key, ...rest) {
        window.storedKeys.push(String(key));
        return put.call(this, value, key, ...rest);
      };
    });
    await openGame(page, server.url + QUERY);
    await spin(page);
    await waitUntilSettled(page);
    await sleep(WRITE_OUT_MS);
    const keys = await page.evaluate(() => window.storedKeys);
    assert.ok(keys.some((key) => key.startsWith('/sandcove/data/')), `nothing of the data folder stored: ${keys}`);
    assert.deepEqual(keys.filter((key) => key.endsWith('.tmp')), []);
  });
});

// A copy IndexedDB refuses leaves the save unfinished: the game says so and tries again, and the next copy that goes
// through stores it.
test('a save IndexedDB refuses is reported and made again once it takes copies', async () => {
  await withPhone({}, async ({ page, server, consoleLines }) => {
    await openGame(page, server.url + QUERY);
    await waitUntilSettled(page);
    await page.evaluate(() => {
      window.realPut = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = () => {
        throw new DOMException('the disk is full', 'QuotaExceededError');
      };
    });
    await spin(page);
    await waitForStatus(page, () => consoleLines.some((line) => /Autosave failed: .*directory/.test(line)),
      'the failed autosave to be reported');
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = window.realPut;
    });
    await waitForStatus(page, () => consoleLines.some((line) => /autosaved .* after earlier failures/.test(line)),
      'the autosave to go through', { timeout: 30000 });
    const settled = await waitUntilSettled(page);
    await sleep(WRITE_OUT_MS);
    const reloaded = await reloadGame(page);
    assert.equal(balanceOf(reloaded), balanceOf(settled), 'the balance stored after the refusal');
  });
});

test('a reload after play keeps the balance and the bet', async () => {
  await withPhone({}, async ({ page, server }) => {
    const first = await openGame(page, server.url + QUERY);
    await pressUntil(page, 'bet', (now) => now.bet !== first.bet, 'the bet to change');
    await spin(page);
    const played = await waitUntilSettled(page);
    await sleep(WRITE_OUT_MS);
    const reloaded = await reloadGame(page);
    assert.deepEqual([reloaded.credits, reloaded.bet, reloaded.lines], [played.credits, played.bet, played.lines]);
  });
});

test('a visit that cannot read the stored game plays without writing over it', async () => {
  await withPhone({}, async ({ page, server }) => {
    await openGame(page, server.url + QUERY);
    await spin(page);
    const played = await waitUntilSettled(page);
    await sleep(WRITE_OUT_MS);
    // The next visit's first open of IndexedDB fails, as a read can; its later ones (the writes) work.
    await page.addInitScript(() => {
      if (sessionStorage.getItem('broken-read-done')) return;
      sessionStorage.setItem('broken-read-done', '1');
      const open = IDBFactory.prototype.open;
      let opened = 0;
      IDBFactory.prototype.open = function (...args) {
        if (opened++ === 0) throw new DOMException('the test refuses the first open', 'UnknownError');
        return open.apply(this, args);
      };
    });
    const unread = await reloadGame(page);
    assert.match(await page.locator('#notice').textContent(), /could not be read/);
    assert.notEqual(unread.credits, played.credits, 'the visit played without the stored game');
    // Play that stores another bet and balance than the stored game's.
    await pressUntil(page, 'bet', (now) => now.bet !== played.bet, 'the bet to change');
    await spin(page);
    await waitUntilSettled(page);
    await sleep(WRITE_OUT_MS);
    const restored = await reloadGame(page);
    assert.deepEqual([restored.credits, restored.bet], [played.credits, played.bet],
      'the stored game is as the last visit that read it left it');
  });
});

// The first spin of a fresh start, played to its end: the balance before it, its total bet and its win.
async function firstSpinOutcome() {
  return withPhone({}, async ({ page, server }) => {
    await openGame(page, server.url + QUERY);
    const { before } = await spin(page);
    const started = Date.now();
    await waitForStatus(page, (now) => !now.spinning, 'the reels to stop');
    const stoppedMs = Date.now() - started;
    const after = await waitUntilSettled(page);
    const bet = totalBet(before);
    const win = after.credits - before.credits + bet;
    return { start: before.credits, bet, win, stoppedMs, ms: Date.now() - started };
  });
}

// Reload moments spread from just after the bet is taken to past the end of the win's count-up.
function momentsOver(durationMs, count) {
  return Array.from({ length: count }, (_, i) => Math.round(50 + ((durationMs + 500) * i) / (count - 1)));
}

// The coins of the levels reached after `from` up to `to`, paid beside the spins' wins.
const PER_LEVEL = JSON.parse(readFileSync(path.join(REPO, 'assets', 'coins.json'), 'utf8')).levelRewardPerLevel;
function levelRewards(from, to) {
  let coins = 0;
  for (let level = from + 1; level <= to; level++) coins += PER_LEVEL * level;
  return coins;
}

test('a reload at any moment of a spin keeps a balance the spin stores', async () => {
  const outcome = await firstSpinOutcome();
  // On to well past the win's count-up, so the last reloads come after the win is stored.
  const moments = momentsOver(outcome.ms + WRITE_OUT_MS, 8);
  await withPhone({}, async ({ page, server }) => {
    const opened = await openGame(page, server.url + QUERY);
    let balance = opened.credits;
    let rewarded = opened.levelRewarded;
    assert.equal(balance, outcome.start);
    const seen = [];
    for (const delay of moments) {
      await spin(page);
      await sleep(delay);
      // A spin left in play by the reload is landed and paid by the next start: the balance is taken once it settles.
      await reloadGame(page);
      const restarted = await waitUntilSettled(page);
      // A level the spin's bet reaches is rewarded once the spin has landed: after the pay, in its own write.
      const reward = levelRewards(rewarded, restarted.levelRewarded);
      const stored = { before: balance, charged: balance - outcome.bet, paid: balance - outcome.bet + outcome.win + reward };
      // Every stored balance the shown one may be: a spin that wins nothing stores the same after the bet as after it.
      const which = Object.keys(stored).filter((name) => stored[name] === restarted.credits);
      assert.ok(which.length > 0,
        `a reload ${delay} ms into a spin shows ${restarted.credits}; the spin stores ${JSON.stringify(stored)}`);
      // The bet is taken at the tap and the win once it is counted in: held long enough, each must have been kept.
      const kept = delay >= outcome.ms + WRITE_OUT_MS ? ['paid'] : delay >= WRITE_OUT_MS ? ['charged', 'paid'] : null;
      if (kept) {
        assert.ok(which.some((name) => kept.includes(name)), `a reload ${delay} ms into a spin lost what it had stored: ${which}`);
      }
      seen.push(`${delay} ms: ${which.join(' = ')}`);
      balance = restarted.credits;
      rewarded = restarted.levelRewarded;
    }
    console.log(`spin of bet ${outcome.bet} winning ${outcome.win}; reloads: ${seen.join(', ')}`);
  });
});

// The wheel scene, once its welcome popup (START, over the wheel's hub) has been tapped away: it stays until then.
// What a wheel spin can pay. The prize is drawn when the spin is charged and stored with the charge; on the real
// clock of a page the draw differs from run to run, so a reload is checked against every prize the wheel holds.
const PRIZES = new Set(
  JSON.parse(readFileSync(path.join(REPO, 'assets', 'wheel', 'prizes.json'), 'utf8')).prizeList.map((p) => p.quant));

async function openWheel(page) {
  // A game that has just started may not take the first tap yet: WHEEL is tapped again while the slot stays.
  for (let attempt = 1; ; attempt++) {
    await tap(page, 'wheel');
    try {
      await waitForStatus(page, (now) => now.scene !== 'slot', 'the wheel scene to load', { timeout: 3000 });
      break;
    } catch (error) {
      if (attempt >= 5) throw error;
    }
  }
  await waitForStatus(page, (now) => now.scene === 'wheel' && now.buttons.start, 'the wheel scene');
  await sleep(500);
  // A prize left unpaid shows its popup over the welcome popup at once; it is collected first.
  if ((await readStatus(page)).buttons.collect) {
    await collect(page);
    await waitUntilSettled(page);
  }
  await pressUntil(page, 'start', (now) => !now.buttons.start, 'the welcome popup to take START');
  await sleep(1500);
  return readStatus(page);
}

// The prize popup, whose collect button is on show once the wheel has stopped.
function waitForPrizePopup(page) {
  return waitForStatus(page, (now) => now.buttons.collect, 'the prize popup', { timeout: 30000 });
}

// Taps COLLECT until the popup takes it: its button is on show a moment before it takes a tap. A tap taken closes the
// popup (or starts the count-up); one missed leaves the popup as it was, and is tried again.
async function collect(page) {
  for (let attempt = 1; ; attempt++) {
    const before = await tap(page, 'collect');
    try {
      return await waitForStatus(page, (now) => !now.buttons.collect || balanceOf(now) !== balanceOf(before),
        'the popup to take COLLECT', { timeout: 3000 });
    } catch (error) {
      if (attempt >= 5) throw error;
    }
  }
}

// Opens the wheel, collects the prize it shows again if a spin was left unpaid, and returns the settled status.
async function visitWheelAndCollect(page) {
  const status = await openWheel(page);
  if (status.buttons.collect) await collect(page);
  return waitUntilSettled(page);
}

// One free wheel spin to its prize popup, collected; the time from the tap to the popup.
async function wheelSpinOutcome() {
  return withPhone({}, async ({ page, server }) => {
    await openGame(page, server.url + QUERY);
    const before = await openWheel(page);
    const started = Date.now();
    await tap(page, 'wheelspin');
    await waitForPrizePopup(page);
    const popupMs = Date.now() - started;
    await collect(page);
    const after = await waitUntilSettled(page);
    return { start: balanceOf(before), prize: balanceOf(after) - balanceOf(before), popupMs };
  });
}

test('a reload while the wheel turns or counts its prize pays the prize exactly once', async () => {
  const outcome = await wheelSpinOutcome();
  assert.ok(outcome.prize > 0, 'the free spin pays a prize');
  // The fresh start's five free spins: a reload inside the turn, at the popup, and twice in the count-up.
  const moments = [
    ['turning', 600, false],
    ['at the popup', outcome.popupMs + 300, false],
    ['counting', 200, true],
    ['counting', 1000, true],
  ];
  await withPhone({}, async ({ page, server }) => {
    await openGame(page, server.url + QUERY);
    let balance = outcome.start;
    const seen = [];
    for (const [name, delay, afterCollect] of moments) {
      await openWheel(page);
      await tap(page, 'wheelspin');
      if (afterCollect) {
        await waitForPrizePopup(page);
        await collect(page);
      }
      await sleep(delay);
      await reloadGame(page);
      const collected = await visitWheelAndCollect(page);
      const coins = balanceOf(collected);
      const won = coins - balance;
      assert.ok(won === 0 || PRIZES.has(won), `reloaded ${name} (${delay} ms): ${coins} coins, ${won} more than ${balance}`);
      // A spin charged before the reload is always paid by the visit after it, once.
      if (afterCollect || name === 'at the popup') assert.ok(PRIZES.has(won), `reloaded ${name}: the prize was not paid`);
      seen.push(`${name} ${delay} ms: ${won ? `paid ${won}` : 'not charged'}`);
      balance = coins;
      await tap(page, 'home');
      await waitForStatus(page, (now) => now.scene === 'slot', 'the slot scene');
    }
    console.log(`wheel prize ${outcome.prize}; reloads: ${seen.join(', ')}`);
  });
});
