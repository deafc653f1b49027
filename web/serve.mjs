#!/usr/bin/env node
// Usage: node web/serve.mjs [SITE_DIR] [--port N] — serves the built page (build-web/site by default) on
// 127.0.0.1 only, and prints its address. Files are sent compressed (brotli or gzip) when the browser accepts it,
// as a web host would, so the sizes a player downloads can be seen in the browser. Only GET and HEAD of files
// inside the folder are answered. Also imported by the browser test and the figures script.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
};

// The file under `root` that a request's path names, or null when it names nothing inside it.
export function fileFor(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0') || decoded.includes('\\')) return null;
  const relative = decoded.endsWith('/') ? decoded + 'index.html' : decoded;
  const base = resolve(root);
  const file = resolve(base, '.' + (relative.startsWith('/') ? relative : '/' + relative));
  return file.startsWith(base + sep) ? file : null;
}

// Compressed copies are made once per file version and kept.
const compressed = new Map();

function encode(file, version, body, encoding) {
  const key = `${file}\n${version}\n${encoding}`;
  if (!compressed.has(key)) {
    const packed = encoding === 'br'
      ? brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } })
      : gzipSync(body, { level: 9 });
    compressed.set(key, packed);
  }
  return compressed.get(key);
}

function chooseEncoding(request, type) {
  if (type === types['.png']) return null;
  const accepted = String(request.headers['accept-encoding'] || '');
  if (/\bbr\b/.test(accepted)) return 'br';
  if (/\bgzip\b/.test(accepted)) return 'gzip';
  return null;
}

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  const file = fileFor(root, request.url || '/');
  let info = null;
  if (file) info = await stat(file).catch(() => null);
  if (!info || !info.isFile()) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
    return;
  }
  const version = `${info.size}-${Math.trunc(info.mtimeMs)}`;
  const tag = `"${version}"`;
  const type = types[extname(file)] || 'application/octet-stream';
  const headers = {
    'Content-Type': type,
    'Cache-Control': 'no-cache',
    ETag: tag,
    'X-Content-Type-Options': 'nosniff',
    Vary: 'Accept-Encoding',
  };
  if (request.headers['if-none-match'] === tag) {
    response.writeHead(304, headers).end();
    return;
  }
  let body = await readFile(file);
  const encoding = chooseEncoding(request, type);
  if (encoding) {
    body = encode(file, version, body, encoding);
    headers['Content-Encoding'] = encoding;
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

// Starts serving `root`; resolves to { url, close } once listening. Port 0 takes any free port.
export function startServer({ root, port = 0 }) {
  const server = createServer((request, response) => {
    answer(root, request, response).catch((error) => {
      if (!response.headersSent) response.writeHead(500).end();
      console.error(`serve: ${request.url}: ${error.message}`);
    });
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      resolvePromise({ url, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const portAt = args.indexOf('--port');
  const port = portAt >= 0 ? Number(args.splice(portAt, 2)[1]) : 8080;
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('Usage: node web/serve.mjs [SITE_DIR] [--port N]');
    process.exit(2);
  }
  const root = args[0] || join(fileURLToPath(new URL('..', import.meta.url)), 'build-web', 'site');
  try {
    const { url } = await startServer({ root, port });
    console.log(`Serving ${root} at ${url} (Ctrl+C stops)`);
  } catch (error) {
    console.error(error.code === 'EADDRINUSE' ? `Port ${port} is in use; choose another with --port N.`
      : `Cannot serve: ${error.message}`);
    process.exit(1);
  }
}
