// Serves a page folder as a phone would want it: each file's precompressed .br or .gz when
// the browser takes it (and the file is there), with its content type; nothing outside the
// folder and no folder listings.
//   node web/tools/serve.mjs [PAGE_DIR] [PORT] [HOST]   (build/web-page/page, 8080, 127.0.0.1)
// A phone on the same network needs HOST 0.0.0.0; over plain HTTP to another machine its
// browser gives the page no service worker and no locks (those need a secure origin).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.json': 'application/json',
};

// The response for `pathname` in `root`: the file, its type and its coding, or null.
function pick(root, pathname, acceptEncoding) {
  const name = pathname.endsWith('/') ? `${pathname}index.html` : pathname;
  const file = path.join(root, decodeURIComponent(name));
  if (!file.startsWith(root + path.sep))
    return null;
  if (!fs.existsSync(file) || !fs.statSync(file).isFile())
    return null;
  const type = types[path.extname(file)] || 'application/octet-stream';
  const accepts = (coding) => new RegExp(`\\b${coding}\\b`).test(acceptEncoding || '');
  for (const [coding, extension] of [['br', '.br'], ['gzip', '.gz']]) {
    if (accepts(coding) && fs.existsSync(file + extension))
      return { file: file + extension, type, coding };
  }
  return { file, type, coding: null };
}

// A slow link shared by every response: each chunk leaves when the link is free, and each
// response starts a round trip after its request.
function throttled(link, file, res) {
  const stream = fs.createReadStream(file, { highWaterMark: 16384 });
  stream.pause();
  // Each chunk after the one before; the end after the last chunk has gone.
  let sending = new Promise((resolve) => setTimeout(resolve, link.latencyMs));
  stream.on('data', (chunk) => {
    stream.pause();
    sending = sending.then(() => new Promise((resolve) => {
      const now = Date.now();
      link.free = Math.max(link.free || 0, now) + chunk.length * 1000 / link.bytesPerSecond;
      setTimeout(() => res.write(chunk, () => {
        stream.resume();
        resolve();
      }), link.free - now);
    }));
  });
  stream.on('end', () => sending.then(() => res.end()));
  sending.then(() => stream.resume());
}

// Starts serving `root`; resolves to the server once it listens (port 0: any free port).
// `options.noStore` sends every file uncacheable (tests that change files between loads);
// `options.link` ({ bytesPerSecond, latencyMs }) sends them over a slow link. `server.sent`
// counts what went out whole per path: the file's size, the bytes sent, their coding and how
// many times.
export function servePage(root, port = 0, options = {}) {
  const resolved = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://page');
    const found = req.method === 'GET' || req.method === 'HEAD'
      ? pick(resolved, url.pathname, req.headers['accept-encoding']) : null;
    if (!found) {
      res.writeHead(404).end();
      return;
    }
    const stat = fs.statSync(found.file);
    const tag = `"${stat.size.toString(16)}-${Math.round(stat.mtimeMs).toString(16)}"`;
    const headers = {
      'Content-Type': found.type,
      'Content-Length': stat.size,
      'Vary': 'Accept-Encoding',
      // Asked for anew each time, answered "not modified" while unchanged: the service
      // worker's copy of a file the page has just fetched costs no second download.
      'Cache-Control': options.noStore ? 'no-store' : 'no-cache',
      'ETag': tag,
    };
    if (!options.noStore && req.headers['if-none-match'] === tag) {
      res.writeHead(304, { 'ETag': tag, 'Vary': 'Accept-Encoding' }).end();
      return;
    }
    if (found.coding)
      headers['Content-Encoding'] = found.coding;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    const raw = found.coding ? fs.statSync(found.file.slice(0, -3)).size : headers['Content-Length'];
    const before = server.sent[url.pathname];
    server.sent[url.pathname] = { raw, bytes: headers['Content-Length'], coding: found.coding,
                                  times: (before ? before.times : 0) + 1 };
    if (options.link)
      throttled(options.link, found.file, res);
    else
      fs.createReadStream(found.file).pipe(res);
  });
  server.sent = {};
  return new Promise((resolve) => server.listen(port, options.host || '127.0.0.1', () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || 'build/web-page/page';
  const port = Number(process.argv[3] || 8080);
  const host = process.argv[4] || '127.0.0.1';
  const server = await servePage(root, port, { host });
  console.log(`serving ${path.resolve(root)} at http://${host}:${server.address().port}/`);
}
