// A game that cannot load says so on the page, whichever of its files arrives broken, instead of loading forever.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { requireGameBuild, withPhone } from './harness.mjs';

requireGameBuild();

test('a broken download of the game is reported on the page', async (t) => {
  const broken = [
    ['code that is not WebAssembly', '**/sandcove.wasm', { status: 200, contentType: 'application/wasm', body: 'not wasm' }],
    ['packaged files missing', '**/sandcove.data', { status: 404, body: 'not found' }],
  ];
  for (const [name, pattern, answer] of broken) {
    await t.test(name, async () => {
      await withPhone({}, async ({ page, server }) => {
        await page.route(pattern, (route) => route.fulfill(answer));
        await page.goto(server.url);
        await page.locator('#failure').waitFor({ state: 'visible', timeout: 15000 });
        assert.match(await page.locator('#failure-text').textContent(), /could not be loaded/);
        assert.equal(await page.evaluate(() => window.sandcove.status()), null);
      });
    });
  }
});
