// A static file server for the browser build: serves one folder on 127.0.0.1 (or a host given) with the types
// the page needs (application/wasm among them), revalidation by ETag, and a log of what it sent, which the
// benchmark reads. The web tests start one on a free port; by hand:
//
//     node tests/web/serve.mjs build/web [PORT] [--host 0.0.0.0]
//
// PORT 0 or none takes a free one. --host 0.0.0.0 serves the local network too (a phone on the same Wi-Fi).
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.jpeg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
  '.wav': 'audio/wav',
  '.ttf': 'font/ttf',
};

export function contentType(file) {
  return TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
}

// The file a request path names inside root, or null when it names none there (a bad escape, a NUL, or a path
// that climbs out of root).
export function fileFor(root, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file;
}

function reply(response, status, text, headers = {}) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...headers });
  response.end(text + '\n');
}

async function handle(root, request, response, log) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    reply(response, 405, 'method not allowed', { Allow: 'GET, HEAD' });
    return;
  }
  const url = new URL(request.url, 'http://localhost');
  let file = fileFor(root, url.pathname);
  if (file === null) {
    reply(response, 400, 'bad path');
    return;
  }
  let info = await stat(file).catch(() => null);
  if (info?.isDirectory()) {
    if (!url.pathname.endsWith('/')) {
      reply(response, 301, 'moved', { Location: url.pathname + '/' + url.search });
      return;
    }
    file = path.join(file, 'index.html');
    info = await stat(file).catch(() => null);
  }
  if (!info?.isFile()) {
    reply(response, 404, 'not found');
    return;
  }
  const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
  const headers = {
    'Content-Type': contentType(file),
    'Cache-Control': 'no-cache',
    ETag: etag,
    'Last-Modified': info.mtime.toUTCString(),
  };
  if (request.headers['if-none-match'] === etag) {
    response.writeHead(304, headers);
    response.end();
    log.push({ path: url.pathname, status: 304, bytes: 0 });
    return;
  }
  response.writeHead(200, { ...headers, 'Content-Length': info.size });
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  log.push({ path: url.pathname, status: 200, bytes: info.size });
  createReadStream(file)
    .on('error', () => response.destroy())
    .pipe(response);
}

// Serves root until close() is called. Resolves once listening, with the address and the log of files sent.
export async function serve(root, { port = 0, host = '127.0.0.1' } = {}) {
  const folder = path.resolve(root);
  const log = [];
  const sockets = new Set();
  const server = createServer((request, response) => {
    handle(folder, request, response, log).catch((error) => {
      if (!response.headersSent) reply(response, 500, 'server error: ' + error.message);
      else response.destroy();
    });
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const address = server.address();
  const shownHost = host === '0.0.0.0' || host === '::' ? '127.0.0.1' : host;
  return {
    url: `http://${shownHost}:${address.port}/`,
    port: address.port,
    log,
    // Stops listening and drops the open connections, so a browser sees the network gone.
    close() {
      for (const socket of sockets) socket.destroy();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}

function usage(message) {
  console.error(`serve.mjs: ${message}\nusage: node tests/web/serve.mjs FOLDER [PORT] [--host HOST]`);
  process.exit(2);
}

async function main(argv) {
  const positional = [];
  let host = '127.0.0.1';
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--host') {
      host = argv[++i];
      if (!host) usage('--host needs a host');
    } else if (argv[i] === '--help' || argv[i] === '-h') {
      usage('serves FOLDER over HTTP');
    } else {
      positional.push(argv[i]);
    }
  }
  if (positional.length < 1 || positional.length > 2) usage('expected a folder and an optional port');
  const [folder, portText = '0'] = positional;
  if (!/^[0-9]+$/.test(portText) || Number(portText) > 65535) usage(`port must be 0 to 65535, got '${portText}'`);
  const info = await stat(folder).catch(() => null);
  if (!info?.isDirectory()) usage(`no folder '${folder}'`);
  const server = await serve(folder, { port: Number(portText), host });
  const where = host === '0.0.0.0' ? ` (and on this machine's network addresses, port ${server.port})` : '';
  console.log(`Serving ${path.resolve(folder)} at ${server.url}${where}`);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2)).catch((error) => {
    console.error('serve.mjs: ' + error.message);
    process.exit(1);
  });
}
