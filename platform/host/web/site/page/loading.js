// Starting: the checks, the service worker, then the program, fetched and run.

import './calls.js';
import { sharedMemoryWorks, simdWorks } from './checks.js';
import { body, mark } from './elements.js';
import { PROGRAM_FILES } from './generated.js';
import { fillHelp } from './help.js';
import { startLanguage } from './language.js';
import { fail, fillTexts, MESSAGES } from './messages.js';
import { isolate, keep, RELOADED } from './offline.js';
import { Module } from './program.js';

// One of the program's files, exactly as this page was built to run it: the browser checks it
// against its hash, so that the page never runs a program of another version (a copy the
// browser's cache kept, or a site updated while the page loads). A copy that fails is fetched
// once more past the browser's cache.
function programFile(name) {
  const get = (cache) => fetch(name, { integrity: PROGRAM_FILES[name], cache }).then((answer) => {
    if (!answer.ok) throw new Error(`${name}: ${answer.status} ${answer.statusText}`);
    return answer;
  });
  return get('default').catch(() => get('reload'));
}

// The program starts as soon as its parts allow: the page's head asked for its files already,
// its WebAssembly is compiled while the rest loads (while it downloads, where the server names
// its type), and its workers get the program's JavaScript from the page, which fetched it once.
async function loadProgram() {
  // A part of the program that cannot be fetched or compiled ends in an error that nobody
  // handles; before the first frame that means the program cannot start.
  const failedToLoad = (event) => {
    if (body.dataset.state === 'loading') fail(MESSAGES.failed, event.reason || event.message);
  };
  window.addEventListener('unhandledrejection', failedToLoad);
  window.addEventListener('error', failedToLoad);

  const compiled = programFile('korvalo.wasm').then((answer) =>
    (/^application\/wasm\b/.test(answer.headers.get('Content-Type') || '') ?
      WebAssembly.compileStreaming(answer) :
      answer.arrayBuffer().then((bytes) => WebAssembly.compile(bytes))));
  compiled.then(() => mark('WebAssembly compiled'), (error) => fail(MESSAGES.failed, error));
  Module.instantiateWasm = (imports, receive) => {
    compiled.then((module) => WebAssembly.instantiate(module, imports)
      .then((instance) => receive(instance, module)))
      .catch((error) => fail(MESSAGES.failed, error));
    return {};
  };
  const text = (name) => programFile(name).then((answer) => answer.text());
  const [main, worker] = await Promise.all([text('korvalo.js'), text('korvalo.worker.js')]);
  mark('JavaScript fetched');
  const workerUrl = URL.createObjectURL(new Blob([worker], { type: 'text/javascript' }));
  Module.locateFile = (path) => (path === 'korvalo.worker.js' ? workerUrl : path);
  Module.mainScriptUrlOrBlob = new Blob([main], { type: 'text/javascript' });
  // Run from the page's copy, at once: the program makes its pool of workers while it runs.
  const element = document.createElement('script');
  element.text = main;
  document.body.appendChild(element);
  mark('JavaScript run');
}

async function start() {
  mark('page script');
  fillTexts();
  fillHelp();
  if (typeof WebAssembly !== 'object') return fail(MESSAGES.noWasm);
  if (!simdWorks()) return fail(MESSAGES.noSimd);
  if (!window.crossOriginIsolated) return isolate();
  keep('sessionStorage', RELOADED, null);
  if (!sharedMemoryWorks()) return fail(MESSAGES.noThreads);
  await loadProgram();
}

startLanguage();
start().catch((error) => fail(MESSAGES.failed, error));
