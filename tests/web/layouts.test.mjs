// The game drawn on a phone in both layouts, with the wheel, the debug panel and the demo shell beside them: each
// screenshot is written under build/web-test/ and must look like the game, not a blank or an error page.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { test } from 'node:test';

import {
  DEVICE_SCALE,
  LANDSCAPE,
  PORTRAIT,
  colourSpread,
  openGame,
  requireGameBuild,
  screenshotPath,
  sleep,
  tap,
  waitForStatus,
  withPhone,
} from './harness.mjs';

requireGameBuild();

// What of the page lies over the game: the loading card, or a failure's message.
function coverOf(page) {
  return page.evaluate(() => ({
    loading: !document.getElementById('loading').hidden,
    failure: document.getElementById('failure').hidden ? null : document.getElementById('failure-text').textContent,
  }));
}

// A drawn scene has many colours and no single one covering most of the screen. The loading card fades out a moment
// after the first frame, later while the first frames are slow: it is waited for, up to ten seconds.
async function checkDrawn(context, page, name) {
  await sleep(700);
  let covered = await coverOf(page);
  for (let waited = 0; covered.loading && !covered.failure && waited < 10000; waited += 100) {
    await sleep(100);
    covered = await coverOf(page);
  }
  assert.deepEqual(covered, { loading: false, failure: null }, `${name}: the page covers the game`);
  const png = await page.screenshot();
  await writeFile(await screenshotPath(name + '.png'), png);
  const spread = await colourSpread(context, png);
  assert.ok(spread.colours >= 64, `${name}: only ${spread.colours} colours`);
  assert.ok(spread.commonest < 0.6, `${name}: one colour covers ${Math.round(spread.commonest * 100)}%`);
  return spread;
}

for (const [layout, viewport] of [['portrait', PORTRAIT], ['landscape', LANDSCAPE]]) {
  test(`the ${layout} phone shows the slot and the wheel in its own layout`, async () => {
    await withPhone({ viewport }, async ({ page, context, server }) => {
      const status = await openGame(page, server.url + '?noads=1');
      assert.equal(status.orientation, layout);
      const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
      assert.deepEqual(canvas, [viewport.width * DEVICE_SCALE, viewport.height * DEVICE_SCALE]);
      const spread = await checkDrawn(context, page, `slot-${layout}`);
      assert.deepEqual([spread.width, spread.height], canvas);
      for (const [name, button] of Object.entries(status.buttons)) {
        const inside = button.x >= 0 && button.y >= 0 && button.x + button.w <= viewport.width &&
          button.y + button.h <= viewport.height;
        assert.ok(inside, `the ${name} button lies off the screen: ${JSON.stringify(button)}`);
      }
      await tap(page, 'wheel');
      await waitForStatus(page, (now) => now.scene === 'wheel', 'the wheel scene');
      await checkDrawn(context, page, `wheel-${layout}`);
    });
  });
}

test('the debug panel and the demo shell draw in the page', async () => {
  for (const [name, query] of [['debug-panel', '?debug=1&noads=1'], ['demo', '?demo=1&noads=1']]) {
    await withPhone({ viewport: PORTRAIT }, async ({ page, context, server }) => {
      await page.goto(server.url + query);
      await waitForStatus(page, (status) => status.frame >= 1, `the first frame of ${name}`, { timeout: 30000 });
      await checkDrawn(context, page, `${name}-portrait`);
    });
  }
});
