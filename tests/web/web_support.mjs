// What the browser tests and the browser figures share: Chromium's switches and the site's server.
import { spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const SITE = join(ROOT, 'build-web', 'site');

// The closed test network refuses the connections that Chromium makes of its own accord.
export const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// Serves the built site on a free port, with the isolation headers unless plain.
export function serve(plain = false) {
  const child = spawn(process.execPath, [join(ROOT, 'tools', 'web', 'serve.mjs'), SITE, '0',
    ...(plain ? ['--plain'] : [])], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    child.once('error', reject);
    child.stdout.once('data', (line) => resolve({ url: String(line).trim(), stop: () => child.kill() }));
  });
}

