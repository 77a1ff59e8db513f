// A hidden page is a paused game: the game says so on the console, and says it resumed when the page is back.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openGame, readStatus, requireGameBuild, setPageHidden, sleep, waitForConsole, withPhone } from './harness.mjs';

requireGameBuild();

test('hiding the page pauses the game and showing it resumes it', async () => {
  await withPhone({}, async ({ page, server, consoleLines }) => {
    await openGame(page, server.url + '?noads=1');
    await sleep(500);
    assert.equal((await readStatus(page)).paused, false);
    // Only what comes after the page is hidden counts: the game may note its own start.
    const from = consoleLines.length;
    await setPageHidden(page, true);
    await waitForConsole(consoleLines, /sandcove: paused/, 'the pause', { from });
    assert.equal((await readStatus(page)).paused, true);
    await setPageHidden(page, false);
    await waitForConsole(consoleLines, /sandcove: resumed/, 'the resume', { from });
    assert.equal((await readStatus(page)).paused, false);
  });
});
