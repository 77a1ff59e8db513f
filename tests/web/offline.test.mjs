// Once the page has loaded, its service worker holds the game: with the server gone and the browser offline, a
// reload still starts the game.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openGame, reloadGame, requireGameBuild, withPhone } from './harness.mjs';

requireGameBuild();

test('a reload with the network off starts the game from the cache', async () => {
  await withPhone({}, async ({ page, context, server }) => {
    await openGame(page, server.url + '?noads=1');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    const served = server.log.length;
    await server.close();
    await context.setOffline(true);
    const status = await reloadGame(page);
    assert.equal(status.scene, 'slot');
    assert.equal(server.log.length, served, 'nothing came from the server');
  });
});
