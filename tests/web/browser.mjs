// Headless Debian Chromium for the browser test and the figures: found on PATH or through NORIX_CHROMIUM, with
// software WebGL (SwiftShader), a fresh empty profile per launch, and touch. Shared by tests/web and bench/web.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

export const siteDir = fileURLToPath(new URL('../../build-web/site/', import.meta.url));

export const phonePortrait = { width: 390, height: 844, deviceScaleFactor: 3 };
export const phoneLandscape = { width: 844, height: 390, deviceScaleFactor: 3 };

// The browser named by NORIX_CHROMIUM, else the first of Debian's names on PATH.
export function findChromium() {
  const candidates = process.env.NORIX_CHROMIUM
    ? [process.env.NORIX_CHROMIUM]
    : (process.env.PATH || '').split(delimiter).flatMap((folder) =>
      ['chromium', 'chromium-browser'].map((name) => join(folder, name)));
  for (const file of candidates) {
    try {
      accessSync(file, constants.X_OK);
      return file;
    } catch {
      // not this one
    }
  }
  throw new Error('No Chromium found: install Debian\'s chromium package or set NORIX_CHROMIUM');
}

// Playwright gives every launch a new empty --user-data-dir and adds --no-sandbox unless asked for the sandbox,
// which works for the project's users but not for root.
export async function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: process.getuid?.() !== 0,
    args: ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
      '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
}

// A phone-like page: the viewport, touch, and the page's console kept for failure messages.
export async function openPhone(browser, viewport, url) {
  const context = await browser.newContext({ viewport: { width: viewport.width, height: viewport.height },
    deviceScaleFactor: viewport.deviceScaleFactor, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  page.consoleLines = [];
  page.on('console', (message) => page.consoleLines.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => page.consoleLines.push(`pageerror: ${error.message}`));
  if (url) await page.goto(url);
  return { context, page };
}

// window.norix.snapshot() of the page, or null before the program has installed it.
export function snapshot(page) {
  return page.evaluate(() => (window.norix ? window.norix.snapshot() : null));
}

// Polls the snapshot until `test(snapshot)` holds; fails with the last snapshot and the console after `timeout`.
export async function waitFor(page, what, test, timeout = 60000) {
  const until = Date.now() + timeout;
  let last = null;
  for (;;) {
    last = await snapshot(page).catch(() => null);
    if (last && test(last)) return last;
    if (Date.now() > until) {
      throw new Error(`Timed out waiting for ${what}; last snapshot: ${JSON.stringify(last)}\n` +
        (page.consoleLines || []).slice(-20).join('\n'));
    }
    await new Promise((done) => setTimeout(done, 100));
  }
}

// How many distinct colours a screenshot holds (sampled on a grid), and the share of its most common one.
export function colourSpread(pngBuffer) {
  const image = PNG.sync.read(pngBuffer);
  const counts = new Map();
  let samples = 0;
  for (let y = 0; y < image.height; y += 7) {
    for (let x = 0; x < image.width; x += 7) {
      const at = (y * image.width + x) * 4;
      const key = (image.data[at] >> 3) << 10 | (image.data[at + 1] >> 3) << 5 | image.data[at + 2] >> 3;
      counts.set(key, (counts.get(key) || 0) + 1);
      ++samples;
    }
  }
  const largest = Math.max(...counts.values());
  return { width: image.width, height: image.height, colours: counts.size, dominantShare: largest / samples };
}
