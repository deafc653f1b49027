// The page's static server answers only with files inside its folder, whatever the request's path says.
import assert from 'node:assert/strict';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileFor, startServer } from '../../web/serve.mjs';

let root;
let server;

before(async () => {
  root = await mkdtemp(join(tmpdir(), 'norix-serve-'));
  await mkdir(join(root, 'site'));
  await writeFile(join(root, 'site', 'index.html'), '<p>page</p>');
  await writeFile(join(root, 'site', 'tractor.wasm'), Buffer.alloc(4096, 7));
  await writeFile(join(root, 'secret.txt'), 'outside');
  server = await startServer({ root: join(root, 'site') });
});

after(async () => {
  await server?.close();
  await rm(root, { recursive: true, force: true });
});

test('paths that reach outside the folder name no file', () => {
  const site = join(root, 'site');
  for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/a/../../secret.txt', '/%00', '/..%5csecret.txt',
    '/%E0%A4%A']) {
    assert.equal(fileFor(site, path), null, path);
  }
  assert.equal(fileFor(site, '/'), join(site, 'index.html'));
  assert.equal(fileFor(site, '/tractor.wasm?v=2'), join(site, 'tractor.wasm'));
});

test('files are served with their type, compressed when accepted, and nothing else is', async () => {
  const wasm = await fetch(`${server.url}tractor.wasm`, { headers: { 'Accept-Encoding': 'gzip' } });
  assert.equal(wasm.status, 200);
  assert.equal(wasm.headers.get('content-type'), 'application/wasm');
  assert.equal(wasm.headers.get('content-encoding'), 'gzip');
  assert.deepEqual(Buffer.from(await wasm.arrayBuffer()), Buffer.alloc(4096, 7));

  const page = await fetch(server.url);
  assert.equal(page.status, 200);
  assert.equal(await page.text(), '<p>page</p>');
  const again = await fetch(server.url, { headers: { 'If-None-Match': page.headers.get('etag') } });
  assert.equal(again.status, 304);

  assert.equal((await fetch(`${server.url}missing.js`)).status, 404);
  assert.equal((await fetch(server.url, { method: 'POST', body: 'x' })).status, 405);
});
