// A tap on SPIN: the balance shown drops by the total bet at once, then rises by the win once the reels stop.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import {
  groupedInteger,
  openGame,
  requireGameBuild,
  spin,
  totalBet,
  waitUntilSettled,
  withPhone,
} from './harness.mjs';

requireGameBuild();

const MOST_SPINS = 15;

test('each tap on SPIN takes one total bet, and a win is added to the balance shown', async () => {
  await withPhone({}, async ({ page, server }) => {
    let before = await openGame(page, server.url + '?seed=7&noads=1');
    const wins = [];
    for (let number = 1; number <= MOST_SPINS && wins.length === 0; number++) {
      const charged = before.credits - totalBet(before);
      const tapped = await spin(page);
      assert.equal(tapped.charged.credits, charged, `spin ${number}: one tap takes one total bet`);
      const after = await waitUntilSettled(page);
      if (after.creditsText !== undefined) {
        assert.equal(after.creditsText, groupedInteger(after.credits), 'the readout shows the balance');
      }
      assert.ok(after.credits >= charged, `spin ${number}: the balance fell below the bet taken`);
      if (after.credits > charged) wins.push(after.credits - charged);
      before = after;
    }
    assert.ok(wins.length > 0, `no win in ${MOST_SPINS} spins`);
    console.log(`won ${wins[0]} after ${MOST_SPINS} spins at most`);
  });
});
