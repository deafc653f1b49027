// Usage: tools/web.sh figures — the browser build's figures beside the desktop build's, on this machine in one run:
// what a player downloads (raw, gzip -9, brotli 11), the time to the first frame in headless Chromium, and the
// frame times of level 1 with the autoplay bot driving, in headless Chromium (SwiftShader's software WebGL) and in
// the desktop window under Xvfb (Mesa's llvmpipe) at the same pixel sizes.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { startServer } from '../../web/serve.mjs';
import { launchBrowser, openPhone, siteDir, waitFor } from '../../tests/web/browser.mjs';

const repository = fileURLToPath(new URL('../../', import.meta.url));
const benchFrames = 600;
const firstFrameRuns = 3;
// CSS size and pixel ratio in the browser, the same pixels for the desktop window.
const sizes = [
  { name: 'phone 390x844 at 3x', viewport: { width: 390, height: 844, deviceScaleFactor: 3 } },
  { name: 'window 360x640 at 2x', viewport: { width: 360, height: 640, deviceScaleFactor: 2 } },
];

const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function downloadSizes() {
  return ['tractor.wasm', 'tractor.data', 'tractor.js', 'index.html'].map((name) => {
    const bytes = readFileSync(join(siteDir, name));
    return {
      name,
      raw: bytes.length,
      gzip: gzipSync(bytes, { level: 9 }).length,
      brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
  });
}

async function firstFrameTimes(browser, url) {
  const times = [];
  for (let run = 0; run < firstFrameRuns; ++run) {
    const { context, page } = await openPhone(browser, sizes[0].viewport, url);
    times.push((await waitFor(page, 'the first frame', (s) => s.frames > 0)).firstFrameMs);
    await context.close();
  }
  return times;
}

async function browserFrames(browser, url, viewport) {
  const { context, page } = await openPhone(browser, viewport, `${url}?autoplay&bench-frames=${benchFrames}`);
  const done = await waitFor(page, 'the benchmark', (s) => s.bench && s.bench.done, 180000);
  await context.close();
  return done.bench.report;
}

function desktopFrames(viewport) {
  const width = viewport.width * viewport.deviceScaleFactor;
  const height = viewport.height * viewport.deviceScaleFactor;
  const data = mkdtempSync(join(tmpdir(), 'norix-figures-'));
  const run = spawnSync('xvfb-run', ['-a', '-s', `-screen 0 ${width + 64}x${height + 64}x24`,
    join(repository, 'build/app/tractor'), '--autoplay', '--bench-frames', String(benchFrames),
    '--size', `${width}x${height}`, '--data-dir', data], { encoding: 'utf8' });
  rmSync(data, { recursive: true, force: true });
  const report = run.stdout.slice(run.stdout.indexOf('Renderer:'));
  return run.status === 0 && report ? report : `desktop run failed: ${run.stderr}`;
}

const server = await startServer({ root: siteDir });
const browser = await launchBrowser();
try {
  console.log(`Browser build of ${statSync(join(siteDir, 'tractor.wasm')).mtime.toISOString()}\n`);
  console.log('Download        raw        gzip -9    brotli 11');
  let total = { raw: 0, gzip: 0, brotli: 0 };
  for (const file of downloadSizes()) {
    console.log(`${file.name.padEnd(14)}  ${kib(file.raw).padEnd(9)}  ${kib(file.gzip).padEnd(9)}  ${kib(file.brotli)}`);
    total = { raw: total.raw + file.raw, gzip: total.gzip + file.gzip, brotli: total.brotli + file.brotli };
  }
  console.log(`${'total'.padEnd(14)}  ${kib(total.raw).padEnd(9)}  ${kib(total.gzip).padEnd(9)}  ${kib(total.brotli)}\n`);

  const times = await firstFrameTimes(browser, server.url);
  console.log(`Time to first frame (${sizes[0].name}, fresh profile, served from 127.0.0.1): median ` +
    `${median(times).toFixed(0)} ms of ${times.map((t) => t.toFixed(0)).join(', ')} ms\n`);

  for (const { name, viewport } of sizes) {
    console.log(`Level 1, autoplay, ${benchFrames} frames after a warm-up, ${name}:`);
    console.log(`-- headless Chromium\n${await browserFrames(browser, server.url, viewport)}`);
    console.log(`-- desktop under Xvfb\n${desktopFrames(viewport)}`);
  }
} finally {
  await browser.close();
  await server.close();
}
