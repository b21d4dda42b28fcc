// Serves the browser site from one folder on 127.0.0.1, with the two headers that isolate the
// page (or, with --plain, without them, as a plain static file host would).
//   node tools/web/serve.mjs FOLDER [PORT] [--plain]
// PORT 0 picks a free port. The first line printed is the address to open.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
};

const args = process.argv.slice(2);
const plain = args.includes('--plain');
const [folder, portText = '8080'] = args.filter((a) => !a.startsWith('--'));
if (!folder) {
  console.error('usage: node tools/web/serve.mjs FOLDER [PORT] [--plain]');
  process.exit(2);
}
const root = resolve(folder);
const port = Number(portText);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: not a port: ${portText}`);
  process.exit(2);
}

async function fileFor(urlPath) {
  let path;
  try {
    path = normalize(join(root, decodeURIComponent(urlPath)));
  } catch {
    return null;
  }
  // Nothing outside the site's folder is served.
  if (path !== root && !path.startsWith(root + sep)) return null;
  try {
    const info = await stat(path);
    if (info.isDirectory()) path = join(path, 'index.html');
    return { path, body: await readFile(path) };
  } catch {
    return null;
  }
}

const server = createServer(async (request, response) => {
  const headers = { 'Cache-Control': 'no-cache' };
  if (!plain) {
    headers['Cross-Origin-Opener-Policy'] = 'same-origin';
    headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
  }
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, headers).end();
    return;
  }
  const url = new URL(request.url, 'http://localhost');
  const file = await fileFor(url.pathname);
  if (file === null) {
    response.writeHead(404, { ...headers, 'Content-Type': 'text/plain' }).end('Not found\n');
    return;
  }
  headers['Content-Type'] = TYPES[extname(file.path)] || 'application/octet-stream';
  headers['Content-Length'] = file.body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : file.body);
});

server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
