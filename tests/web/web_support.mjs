// What the browser tests and the browser figures share: Chromium's switches, the site's server,
// a front for it whose network can be made slow or silent, and the board as the screen shows it.
import { spawn } from 'node:child_process';
import { request as httpRequest, createServer } from 'node:http';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
// KORVALO_SITE names another build of the site to test.
export const SITE = process.env.KORVALO_SITE || join(ROOT, 'build-web', 'site');

// The closed test network refuses the connections that Chromium makes of its own accord.
export const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// Serves a site folder (the built one unless given) on a free port, with the isolation headers
// unless plain.
export function serve(plain = false, folder = SITE) {
  const child = spawn(process.execPath, [join(ROOT, 'tools', 'web', 'serve.mjs'), folder, '0',
    ...(plain ? ['--plain'] : [])], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    child.once('error', reject);
    child.stdout.once('data', (line) => resolve({ url: String(line).trim(), pid: child.pid, stop: () => child.kill() }));
  });
}

// A server in front of another, on an address of its own that stays while what is behind it
// changes: `upstream` is the server it passes requests to, `silent` makes it take requests and
// never answer (a connection that neither answers nor fails), and `delays` holds answers back
// by path: { '/korvalo.wasm': 12000 }.
export async function front(upstream) {
  const state = { upstream, silent: false, delays: {} };
  const sockets = new Set();
  const server = createServer((request, response) => {
    if (state.silent) return;
    const path = new URL(request.url, 'http://localhost').pathname;
    const target = new URL(request.url, state.upstream.url);
    setTimeout(() => {
      const ahead = httpRequest(target, { method: request.method, headers: request.headers }, (answer) => {
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
      });
      ahead.on('error', () => response.destroy());
      request.pipe(ahead);
    }, state.delays[path] || 0);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return Object.assign(state, {
    url: `http://127.0.0.1:${server.address().port}/`,
    stop() {
      for (const socket of sockets) socket.destroy();
      server.close();
    },
  });
}

// What the centre of each square shows: X black, O white, . empty, * hint dot. The disc of the
// last move is tinted (white's pinkish, black's bluish), so only the red channel tells white.
// centres: RGBA of the 64 centres, row by row.
function boardOf(centres) {
  let text = '';
  for (let i = 0; i < 64; ++i) {
    const [r, g, b] = centres.slice(4 * i, 4 * i + 3);
    if (r > 170) text += 'O';
    else if (r < 100 && g < 100) text += 'X';
    else if (b > 200) text += '*';
    else text += '.';
    if (i % 8 === 7 && i < 63) text += '/';
  }
  return text;
}

// The board as the page shows it now, read in the page (cheaper than the whole screen).
export async function boardNow(page) {
  return boardOf(await page.evaluate(() => {
    const context = document.getElementById('screen').getContext('2d');
    const out = [];
    for (let row = 0; row < 8; ++row) {
      for (let column = 0; column < 8; ++column) {
        out.push(...context.getImageData(22 + 28 * column, 22 + 28 * row, 1, 1).data);
      }
    }
    return out;
  }));
}
