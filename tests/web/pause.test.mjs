// A hidden page is a paused game: the game says so on the console, and says it resumed when the page is back.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openGame, readStatus, requireGameBuild, setPageHidden, waitForConsole, withPhone } from './harness.mjs';

requireGameBuild();

test('hiding the page pauses the game and showing it resumes it', async () => {
  await withPhone({}, async ({ page, server, consoleLines }) => {
    await openGame(page, server.url + '?noads=1');
    assert.ok(!consoleLines.some((line) => /sandcove: paused/.test(line)), 'paused before the page was hidden');
    await setPageHidden(page, true);
    await waitForConsole(consoleLines, /sandcove: paused/, 'the pause');
    assert.equal((await readStatus(page)).paused, true);
    await setPageHidden(page, false);
    await waitForConsole(consoleLines, /sandcove: resumed/, 'the resume');
    assert.equal((await readStatus(page)).paused, false);
  });
});
