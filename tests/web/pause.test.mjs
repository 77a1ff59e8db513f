// A hidden page is a paused game: the game says so on the console, and says it resumed when the page is back.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openGame, readStatus, requireGameBuild, setPageHidden, waitForConsole, withPhone } from './harness.mjs';

requireGameBuild();

test('hiding the page pauses the game and showing it resumes it', async () => {
  await withPhone({}, async ({ page, server, consoleLines }) => {
    await openGame(page, server.url + '?noads=1');
    // A page the browser opens in the background is paused until it shows: only what follows the hiding counts.
    assert.equal((await readStatus(page)).paused, false, 'paused before the page was hidden');
    const hiddenFrom = consoleLines.length;
    await setPageHidden(page, true);
    await waitForConsole(consoleLines, /sandcove: paused/, 'the pause', { from: hiddenFrom });
    assert.equal((await readStatus(page)).paused, true);
    const shownFrom = consoleLines.length;
    await setPageHidden(page, false);
    await waitForConsole(consoleLines, /sandcove: resumed/, 'the resume', { from: shownFrom });
    assert.equal((await readStatus(page)).paused, false);
  });
});
