// The web build in headless Chromium as a phone: the page draws the game, touch drives the tractor, progress
// saved at a pause survives the tab going away, the headless autoplay completes level 1, and a browser without
// WebGL 2 gets a clear message. Run by `tools/web.sh test` (node's test runner).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { startServer } from '../../web/serve.mjs';
import {
  colourSpread, launchBrowser, openPhone, phoneLandscape, phonePortrait, siteDir, snapshot, waitFor,
} from './browser.mjs';

let browser;
let server;
let siteUrl;

before(async () => {
  server = await startServer({ root: siteDir });
  siteUrl = server.url;
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const playing = (s) => s.game.gameState === 1 && s.game.tractor !== undefined && s.game.stages.length > 0;

// A finger put down at (x, y) in CSS pixels, moved `dy` up in steps, held, then lifted.
async function dragUp(context, page, x, y, dy, holdMs) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  for (let step = 1; step <= 10; ++step) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y: y - (dy * step) / 10 }] });
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(holdMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// The page as the program sees it when the browser hides it: headless Chromium keeps its pages visible, so the
// document reports itself hidden and raises the event a hidden tab raises.
async function hidePage(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

// Every file the page's storage keeps, by path, as text.
function storedFiles(page) {
  return page.evaluate(async () => {
    const files = {};
    for (const { name } of await indexedDB.databases()) {
      const db = await new Promise((done, fail) => {
        const request = indexedDB.open(name);
        request.onsuccess = () => done(request.result);
        request.onerror = () => fail(request.error);
      });
      const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
      const [keys, values] = await Promise.all(['getAllKeys', 'getAll'].map((call) => new Promise((done) => {
        store[call]().onsuccess = (event) => done(event.target.result);
      })));
      keys.forEach((key, i) => {
        if (values[i].contents) files[key] = new TextDecoder().decode(values[i].contents);
      });
      db.close();
    }
    return files;
  });
}

// The log file at `path` once the storage keeps it with at least one message in it.
async function waitForStoredMessage(page, path, timeout) {
  const until = Date.now() + timeout;
  for (;;) {
    const log = (await storedFiles(page))[path];
    if (log && /\n\d\d\/\d\d\/\d{4} \d\d:\d\d:\d\d (Log|Warning)\n/.test(log)) return log;
    if (Date.now() > until) throw new Error(`Timed out waiting for a message kept in ${path}: ${JSON.stringify(log)}`);
    await new Promise((done) => setTimeout(done, 200));
  }
}

// The player's folder: the game's identity names it, in the page's file system as on the desktop.
const playerFolder = '/home/web_user/.local/share/Tolvane/Tractor';

const progressOf = (s) => ({ level: s.game.level, coins: s.game.coins, bodyCount: s.game.bodyCount,
  stages: s.game.stages });

describe('the game on a phone', () => {
  for (const [name, viewport] of [['portrait', phonePortrait], ['landscape', phoneLandscape]]) {
    test(`${name}: the frame fills the screen and its safe area, and touch drives the tractor`, async () => {
      const { context, page } = await openPhone(browser, viewport, siteUrl);
      try {
        const first = await waitFor(page, 'the first frame', (s) => s.frames > 0);
        assert.equal(first.state, 'running');
        assert.ok(first.firstFrameMs > 0);
        assert.deepEqual(first.screen, { width: viewport.width * viewport.deviceScaleFactor,
          height: viewport.height * viewport.deviceScaleFactor });
        await waitFor(page, 'the level to start', playing);
        assert.equal(await page.locator('#loading').evaluate((e) => getComputedStyle(e).opacity), '0');

        const picture = colourSpread(await page.screenshot());
        assert.ok(picture.colours >= 8 && picture.dominantShare < 0.9,
          `the frame looks blank: ${JSON.stringify(picture)}`);

        const start = (await snapshot(page)).game.tractor;
        await dragUp(context, page, viewport.width / 2, viewport.height * 0.7, viewport.height * 0.15, 1200);
        const moved = (await snapshot(page)).game.tractor;
        const distance = Math.hypot(moved.x - start.x, moved.z - start.z);
        assert.ok(distance > 1, `the tractor moved only ${distance} from ${JSON.stringify(start)}`);
        // Every finger is a pointer of its own.
        const cdp = await context.newCDPSession(page);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
          touchPoints: [{ x: 60, y: 120, id: 1 }, { x: viewport.width - 60, y: 120, id: 2 }] });
        await waitFor(page, 'two fingers', (s) => s.touches === 2, 5000);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await waitFor(page, 'no fingers', (s) => s.touches === 0, 5000);
        await cdp.detach();

        // Touch neither scrolled nor zoomed the page.
        assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1]);

        // A notch and a home indicator, as a phone's browser reports them, narrow the screen's safe area.
        await page.addStyleTag({ content: '#safe-area { padding: 10px 47px 21px 30px !important; }' });
        await page.evaluate(() => window.dispatchEvent(new Event('resize')));
        const scale = viewport.deviceScaleFactor;
        await waitFor(page, 'the safe area', (s) => JSON.stringify(s.safeArea) === JSON.stringify({
          x: 30 * scale, y: 21 * scale, width: (viewport.width - 77) * scale, height: (viewport.height - 31) * scale,
        }), 5000);
      } finally {
        await context.close();
      }
    });
  }

  test('the HUD\'s pause button pauses under the pause screen, and a tap resumes', async () => {
    const { context, page } = await openPhone(browser, phonePortrait, siteUrl);
    try {
      const shown = await waitFor(page, 'the pause button', (s) => playing(s) && s.game.pauseButton);
      const scale = phonePortrait.deviceScaleFactor;
      const tap = async (x, y) => {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
        await page.waitForTimeout(100);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await cdp.detach();
      };
      const button = shown.game.pauseButton;
      await tap(button.x / scale, (shown.screen.height - button.y) / scale);
      const paused = await waitFor(page, 'the pause', (s) => s.state === 'paused', 10000);
      const picture = colourSpread(await page.screenshot());
      const frames = paused.frames;
      // The pause screen is drawn, and the game stands still under it.
      await waitFor(page, 'frames under the pause screen', (s) => s.frames > frames + 5, 10000);
      assert.deepEqual((await snapshot(page)).game.tractor, paused.game.tractor);
      assert.ok(picture.colours >= 8, `the pause screen looks blank: ${JSON.stringify(picture)}`);

      await tap(phonePortrait.width / 2, phonePortrait.height / 2);
      await waitFor(page, 'the game to resume', (s) => s.state === 'running', 10000);
    } finally {
      await context.close();
    }
  });

  test('the autoplay keeps nothing in the browser\'s storage unless given a folder', async () => {
    const { page, context } = await openPhone(browser, phonePortrait, `${siteUrl}?autoplay`);
    try {
      await waitFor(page, 'the bot to make progress', (s) => playing(s) && s.game.stages.some((stage) => stage > 0),
        90000);
      await hidePage(page);
      const paused = await waitFor(page, 'the pause', (s) => s.state === 'paused', 5000);
      assert.equal(paused.dataFolder.kept, false);
      assert.match(paused.dataFolder.path, /^\/tmp\/tractor-run-/);
      assert.deepEqual(await storedFiles(page), {});
    } finally {
      await context.close();
    }
  });

  test('progress saved at a pause survives the tab going away right after', async () => {
    // The autoplay plays in the player's own folder, which a person's page then opens by default.
    const { context, page } = await openPhone(browser, phonePortrait,
      `${siteUrl}?autoplay&data-dir=${encodeURIComponent(playerFolder)}`);
    try {
      await waitFor(page, 'the bot to make progress', (s) => playing(s) &&
        (s.game.coins > 0 || s.game.bodyCount > 0 || s.game.stages.some((stage) => stage > 0)), 90000);
      await hidePage(page);
      const paused = await snapshot(page);
      assert.equal(paused.state, 'paused');
      // Nothing runs after the pause: the renderer is killed, so no quit can save again.
      const crashed = new Promise((done) => page.once('crash', done));
      const cdp = await context.newCDPSession(page);
      cdp.send('Page.crash').catch(() => {});  // answered only when the context closes
      await crashed;

      const reopened = await context.newPage();
      await reopened.goto(siteUrl);
      const saved = JSON.stringify(progressOf(paused));
      await waitFor(reopened, `the saved progress ${saved}`,
        (s) => playing(s) && JSON.stringify(progressOf(s)) === saved, 30000);

      const person = await snapshot(reopened);
      assert.deepEqual(person.dataFolder, { path: playerFolder, kept: true });
      const files = await storedFiles(reopened);
      const names = Object.keys(files).map((path) => path.split('/').pop());
      assert.ok(names.includes('norixconfig.slsy'), `stored: ${names}`);
      // The log file is kept as it is written: its header names the game, then come the messages. The game
      // writes it at its first message, which the bot's game may not have logged before the pause; the
      // reopened game logs one within seconds ("Resource to send is zero."), a slow machine's later.
      const log = await waitForStoredMessage(reopened, `${playerFolder}/Debugger.txt`, 60000);
      assert.match(log, /TractorTolvane manual/);
      const analytics = Object.entries(files).find(([path]) => path.endsWith('/Analytics.jsonl'));
      assert.ok(analytics, `stored: ${names}`);
      assert.match(analytics[1].split('\n')[0], /^\{"event":"levelStarted","time":"[^"]+","level":"1"\}$/);

      // The GPU taking the context away and giving it back starts the page again from the same progress.
      const reloaded = reopened.waitForEvent('load');
      await reopened.evaluate(() => {
        const lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
        lose.loseContext();
        setTimeout(() => lose.restoreContext(), 200);
      });
      await reloaded;
      await waitFor(reopened, `the saved progress ${saved} after the context came back`,
        (s) => playing(s) && JSON.stringify(progressOf(s)) === saved, 30000);
    } finally {
      await context.close();
    }
  });

  test('the headless autoplay completes level 1 and the next start resumes at level 2', async () => {
    const { context, page } = await openPhone(browser, phonePortrait,
      `${siteUrl}?headless&autoplay&levels=1&data-dir=/progress`);
    try {
      const done = await waitFor(page, 'the autoplay to finish', (s) => s.autoplay && s.autoplay.done, 120000);
      assert.deepEqual(done.autoplay.errors, []);
      assert.equal(done.autoplay.stuck, false);
      assert.deepEqual(done.autoplay.levels.map((level) => level.level), [1]);
      assert.ok(done.autoplay.levels[0].trunksSold > 0);

      await page.goto(`${siteUrl}?data-dir=/progress`);
      const coins = done.autoplay.levels[0].coins;
      await waitFor(page, `level 2 with ${coins} coins`,
        (s) => playing(s) && s.game.level === 2 && s.game.coins === coins, 30000);
    } finally {
      await context.close();
    }
  });

  test('flags the game cannot follow are refused on the page, as the command line refuses them', async () => {
    const { context, page } = await openPhone(browser, phonePortrait);
    try {
      for (const [flags, refusal] of [
        ['levels=2', '--levels counts the levels the autoplay completes: add --autoplay'],
        ['headless&scene=showcase', '--scene needs a window, and --headless runs without one'],
        ['screenshot=a.png', '--screenshot is for the desktop\'s window'],
        ['fast', 'unknown option "--fast"'],
      ]) {
        await page.goto(`${siteUrl}?${flags}`);
        await page.locator('#message').waitFor({ state: 'visible' });
        const message = await page.locator('#message').innerText();
        assert.ok(message.includes(refusal), `${flags}: ${message}`);
      }
    } finally {
      await context.close();
    }
  });

  test('a browser without WebGL 2 is told so and nothing is downloaded', async () => {
    const { context, page } = await openPhone(browser, phonePortrait);
    try {
      await page.addInitScript(() => {
        const original = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
        };
      });
      const requests = [];
      page.on('request', (request) => requests.push(new URL(request.url()).pathname));
      await page.goto(siteUrl);
      await page.locator('#message').waitFor({ state: 'visible' });
      assert.match(await page.locator('#message').innerText(), /needs WebGL 2/);
      assert.deepEqual(requests, ['/']);
    } finally {
      await context.close();
    }
  });
});
