// Writes the files of the browser site that the build derives from others:
//   index.html  the page, with its script in it, so that the script needs no request of its own
//               and always comes with its page. The script is the page's modules
//               (platform/host/web/site/page/, from its entry PAGE_ENTRY) bundled by esbuild
//               into one, with two modules the build writes beside them: generated.js, the
//               numbers the page shares with the program under their C++ names (read from the
//               headers), the site's version and the hash of each of the program's files, so that
//               it runs only the program it was built with; and translations.js, the English
//               texts that have translations, in the order of the language files, with the file
//               and hash of each language;
//   texts/LANG.json  the page's texts in one language, each at the place of its English text in
//               translations.js (null where the catalogue has none): the page carries only its
//               English and fetches the language it words its texts in;
//   keep.js     the page's side of the kept game, given the answers it shares with the program;
//   sw.js       the service worker, given the name of its cache (the site's version and the
//               files' hashes) and the hash of every file it keeps.
// Every other file of the site must be in SITE_FOLDER already.
//   node tools/web/build_site.mjs --root SOURCE_ROOT --site SITE_FOLDER --version VERSION
//        --translations PAGE_TRANSLATIONS --program FILE... --files FILE...
// --translations: the page's texts in every language of po/ (the module that exports
// TRANSLATIONS, written by tools/lang/make_catalogues.py).
// --program: the program's files, which the page loads; --files: the others that the service
// worker keeps (it keeps the page and keep.js too, never itself). Paths are relative to
// SITE_FOLDER.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const SOURCES = {
  html: 'platform/host/web/site/index.html',
  page: 'platform/host/web/site/page',
  keep: 'platform/host/web/site/keep.js',
  worker: 'platform/host/web/site/sw.js',
  events: 'platform/host/web/web_host.h',
  answers: 'platform/host/web/web_store.h',
  host: 'platform/host/host.h',
  keys: 'platform/core/win_types.h',
  layout: 'src/gfx/assets.h',
};
// The screen's three buttons, each a bitmap of its two states stacked, the up state on top.
const BUTTON_BITMAPS = {
  newGame: ['res/BITMAP_135_new_button.bmp', 'kNewButtonX'],
  pass: ['res/BITMAP_134_pass_button.bmp', 'kPassButtonX'],
  exit: ['res/BITMAP_136_exit_button.bmp', 'kExitButtonX'],
};
// The module the page's script starts from; it imports the others.
const PAGE_ENTRY = 'loading.js';
// The bundler: Debian's esbuild (scripts/setup.sh installs it), or the one KORVALO_ESBUILD names.
const ESBUILD = process.env.KORVALO_ESBUILD || 'esbuild';
// Where a source file takes the generated declarations.
const MARKER = /^([ \t]*)\/\* @generated@ \*\/$/m;

function parseArguments(argv) {
  const options = { program: [], files: [] };
  for (let i = 0; i < argv.length; ++i) {
    const name = argv[i].replace(/^--/, '');
    if (name === 'program' || name === 'files') {
      while (i + 1 < argv.length && !argv[i + 1].startsWith('--')) options[name].push(argv[++i]);
    } else if (['root', 'site', 'version', 'translations'].includes(name) && i + 1 < argv.length) {
      options[name] = argv[++i];
    } else {
      throw new Error(`unexpected argument: ${argv[i]}`);
    }
  }
  for (const name of ['root', 'site', 'version', 'translations']) {
    if (!options[name]) throw new Error(`--${name} is missing`);
  }
  if (options.program.length === 0) throw new Error('--program names no file');
  return options;
}

// The enumerators of the first enum in `text` for which `wanted(head, names)` holds, each
// written NAME = NUMBER; anything else in that enum is an error, never a guess.
function readEnum(text, file, wanted) {
  const plain = text.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\/\/.*$/gm, '');
  for (const [, head, body] of plain.matchAll(/\benum\b([^{;]*)\{([^}]*)\}/g)) {
    const entries = body.split(',').map((e) => e.trim()).filter((e) => e !== '');
    const names = entries.map((e) => e.split('=')[0].trim());
    if (!wanted(head.trim(), names)) continue;
    return entries.map((entry) => {
      const m = /^([A-Za-z_]\w*)\s*=\s*(0x[0-9A-Fa-f]+|-?\d+)[uU]?$/.exec(entry);
      if (!m) throw new Error(`${file}: cannot read the enumerator "${entry}" (write NAME = NUMBER)`);
      return [m[1], m[2]];
    });
  }
  throw new Error(`${file}: the enum the page needs was not found`);
}

// A BMP's width and height, from its header.
function bitmapSize(root, file) {
  const bytes = readFileSync(join(root, file));
  if (bytes.toString('latin1', 0, 2) !== 'BM') throw new Error(`${file}: not a BMP`);
  return [bytes.readInt32LE(18), Math.abs(bytes.readInt32LE(22))];
}

function source(root, name) {
  return readFileSync(join(root, SOURCES[name]), 'utf8');
}

function integrity(bytes) {
  return 'sha256-' + createHash('sha256').update(bytes).digest('base64');
}

function objectLiteral(entries) {
  return `Object.freeze({\n${entries.map(([k, v]) => `  ${JSON.stringify(k)}: ${v},`).join('\n')}\n})`;
}

// Puts the declarations in place of the marker, at its indentation.
function fill(text, file, lines) {
  const m = MARKER.exec(text);
  if (!m) throw new Error(`${file}: no line "/* @generated@ */" to fill`);
  const indent = m[1];
  const block = lines.join('\n').split('\n').map((l) => (l === '' ? l : indent + l)).join('\n');
  return text.slice(0, m.index) + block + text.slice(m.index + m[0].length);
}

const GENERATED = '// Written by the build (tools/web/build_site.mjs); edit the sources it names.';

const fileHash = (site, name) => integrity(readFileSync(join(site, name)));

// The module of the numbers the page shares with the program, the site's version and the
// hashes of the program's files.
function generatedModule(options) {
  const { root, site } = options;
  const header = source(root, 'events');
  const enumOf = (name) => readEnum(header, SOURCES.events, (head) => new RegExp(`\\b${name}\\b`).test(head));
  const numbers = ['WebEvent', 'WebStateFlag', 'WebSettingsFlag'].flatMap(enumOf);
  const mods = readEnum(source(root, 'host'), SOURCES.host, (head) => /\bMods\b/.test(head));
  const intents = readEnum(source(root, 'host'), SOURCES.host, (head) => /\bHostIntent\b/.test(head));
  const keys = readEnum(source(root, 'keys'), SOURCES.keys,
    (head, names) => names.length > 0 && names.every((n) => n.startsWith('VK_')));
  const layout = readEnum(source(root, 'layout'), SOURCES.layout,
    (head, names) => names.includes('kBoardOrigin'));
  const at = Object.fromEntries(layout.map(([name, value]) => [name, Number(value)]));
  const buttons = Object.entries(BUTTON_BITMAPS).map(([name, [file, x]]) => {
    const [width, height] = bitmapSize(root, file);
    return [name, `[${at[x]}, ${at.kButtonY}, ${width}, ${height / 2}]`];
  });
  return [
    GENERATED,
    '// The numbers shared with the program keep their C++ names: the page\'s events, the flags of',
    `// the game's state and of the settings (${SOURCES.events}), the modifier bits of HostEvent`,
    `// and what the player means, HostIntent (${SOURCES.host}), and the virtual-key codes`,
    `// (${SOURCES.keys}).`,
    ...numbers.map(([name, value]) => `export const ${name} = ${value};`),
    `export const HostEvent = ${objectLiteral(mods)};`,
    `export const HostIntent = ${objectLiteral(intents)};`,
    ...keys.map(([name, value]) => `export const ${name} = ${value};`),
    `// The screen's layout (${SOURCES.layout}), and where its buttons lie: x, y, width, height.`,
    `export const SCREEN_LAYOUT = ${objectLiteral(layout)};`,
    `export const SCREEN_BUTTONS = ${objectLiteral(buttons)};`,
    '// The site\'s version, which the About box shows.',
    `export const SITE_VERSION = ${JSON.stringify(options.version)};`,
    '// The program\'s files this page runs, each with its hash.',
    `export const PROGRAM_FILES = ${objectLiteral(options.program.map((f) => [f, JSON.stringify(fileHash(site, f))]))};`,
    '',
  ].join('\n');
}

// The page's texts of each language, as a file of the site; and the module that names them.
async function writeLanguages(options) {
  const { TRANSLATIONS } = await import(pathToFileURL(options.translations).href);
  const english = [...new Set(Object.values(TRANSLATIONS).flatMap(Object.keys))].sort();
  mkdirSync(join(options.site, 'texts'), { recursive: true });
  const files = Object.keys(TRANSLATIONS).sort().map((code) => {
    const file = `texts/${code}.json`;
    const texts = english.map((text) => (Object.hasOwn(TRANSLATIONS[code], text) ? TRANSLATIONS[code][text] : null));
    writeFileSync(join(options.site, file), JSON.stringify(texts));
    return [code, file];
  });
  options.languageFiles = files.map(([, file]) => file);
  return [
    GENERATED,
    '// The English texts that have translations, in the order of the language files, and each',
    '// language\'s file with its hash.',
    `export const PAGE_TEXTS = ${JSON.stringify(english)};`,
    `export const LANGUAGE_FILES = ${objectLiteral(files.map(([code, file]) =>
      [code, JSON.stringify({ file, integrity: fileHash(options.site, file) })]))};`,
    '',
  ].join('\n');
}

// The page's script: its modules with the two the build writes, bundled into one script that
// runs at once (no module loading, no request), minified: the site is read on slow phones.
function pageScript(options, languages) {
  const folder = mkdtempSync(join(tmpdir(), 'korvalo-page-'));
  try {
    cpSync(join(options.root, SOURCES.page), folder, { recursive: true });
    writeFileSync(join(folder, 'generated.js'), generatedModule(options));
    writeFileSync(join(folder, 'translations.js'), languages);
    // Run in the folder, so that the script names each module by its file's name alone and comes
    // out the same on every build.
    return execFileSync(ESBUILD, [PAGE_ENTRY, '--bundle', '--format=iife', '--minify', '--charset=utf8',
      '--log-level=warning'], { cwd: folder, encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'] });
  } catch (error) {
    throw new Error(error.code === 'ENOENT' ? `no ${ESBUILD}: install Debian's esbuild (bash scripts/setup.sh web)` :
      `${SOURCES.page}: esbuild could not bundle the page's modules`);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The page, with its script in it. The program's files are asked for as soon as the page's head
// is read, before its script runs; the script's requests take them over and check their hashes.
function writeIndex(options, languages) {
  const { root, site } = options;
  const page = pageScript(options, languages);
  const html = source(root, 'html');
  const tag = '<script src="page.js"></script>';
  const preload = '<!-- @preload@ -->';
  for (const t of [tag, preload]) {
    if (!html.includes(t)) throw new Error(`${SOURCES.html}: no ${t} to fill`);
  }
  if (/<\/script|<!--/i.test(page)) throw new Error(`${SOURCES.page}: cannot stand inside <script>`);
  const links = options.program.map((f) =>
    `<link rel="preload" href="${f}" as="fetch" crossorigin>`);
  writeFileSync(join(site, 'index.html'), html.replace(preload, () => links.join('\n'))
    .replace(tag, () => `<script>\n${page}</script>`));
}

// The page's side of the kept game, given the answers it shares with the program.
function writeKeep({ root, site }) {
  const answers = readEnum(source(root, 'answers'), SOURCES.answers, (head) => /\bWebKeepAnswer\b/.test(head));
  writeFileSync(join(site, 'keep.js'), fill(source(root, 'keep'), SOURCES.keep, [
    GENERATED,
    `// The answers of the korvalo_web_keep_* functions (${SOURCES.answers}).`,
    ...answers.map(([name, value]) => `const ${name} = ${value};`),
  ]));
}

// The service worker keeps every file but itself; the page is also asked for as "./". Written
// last: it keeps the hashes of the page and keep.js.
function writeServiceWorker({ root, site, version, files, program, languageFiles }) {
  const kept = [...new Set([...files, ...languageFiles, ...program, 'index.html', 'keep.js'])].sort()
    .map((f) => [f, fileHash(site, f)]);
  kept.unshift(['./', fileHash(site, 'index.html')]);
  const hashes = createHash('sha256').update(kept.map(([f, h]) => `${f} ${h}\n`).join('')).digest('hex');
  writeFileSync(join(site, 'sw.js'), fill(source(root, 'worker'), SOURCES.worker, [
    GENERATED,
    '// The cache, named after the site\'s version and its files\' hashes, and every file it keeps,',
    '// with its hash.',
    `const CACHE = ${JSON.stringify(`korvalo-${version}-${hashes.slice(0, 12)}`)};`,
    `const SITE = ${objectLiteral(kept.map(([f, h]) => [f, JSON.stringify(h)]))};`,
  ]));
}

try {
  const options = parseArguments(process.argv.slice(2));
  writeIndex(options, await writeLanguages(options));
  writeKeep(options);
  writeServiceWorker(options);
} catch (error) {
  console.error(`build_site: ${error.message}`);
  process.exit(1);
}
