// What the page's tests stand on: the page served on 127.0.0.1, a headless
// Chromium with a fresh profile, and the desktop program to compare with.
// The browser and the server are stopped and every temporary directory
// removed when the tests end, however they end.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';

import puppeteer from 'puppeteer-core';

import { serve } from '../serve.mjs';

// A program's path: as given when it names a directory, else found on PATH.
function onPath(name) {
  if (name.includes('/')) return path.resolve(name);
  for (const dir of (process.env.PATH || '').split(':')) {
    const file = path.join(dir || '.', name);
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return file;
    } catch {
      // not in this directory
    }
  }
  throw new Error(`${name} is not on PATH`);
}

// --site: the page (make web); --korventa and --run-dir: the desktop program
// and the directory it runs from; --chromium: the browser (a path, or a name
// to find on PATH).
export const options = parseArgs({
  options: {
    site: { type: 'string' },
    korventa: { type: 'string' },
    'run-dir': { type: 'string' },
    chromium: { type: 'string' },
  },
}).values;

for (const name of ['site', 'korventa', 'run-dir', 'chromium']) {
  if (!options[name]) throw new Error(`--${name} is required`);
  options[name] = name === 'chromium' ? onPath(options[name]) : path.resolve(options[name]);
}
if (!fs.existsSync(path.join(options.site, 'korventa.wasm'))) {
  throw new Error(`no page in ${options.site}: make web builds it`);
}

const temporaries = [];

// A directory of its own, removed when the tests end.
export function tempDir(label) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `korventa-${label}-`));
  temporaries.push(dir);
  return dir;
}

let browser = null;
let server = null;

function removeTemporaries() {
  for (const dir of temporaries.splice(0)) fs.rmSync(dir, { recursive: true, force: true, maxRetries: 10 });
}

// At exit by any path the browser goes first, with every process it started
// (its process group: it writes to its profile until then), then the
// directories.
process.on('exit', () => {
  const child = browser && browser.process();
  if (child && child.exitCode === null && child.signalCode === null) {
    try {
      process.kill(-child.pid, 'SIGKILL');
    } catch {
      child.kill('SIGKILL');
    }
  }
  removeTemporaries();
});
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => process.exit(128 + os.constants.signals[signal]));
}

export async function start() {
  server = await serve(options.site, 0);
  const args = [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--force-color-profile=srgb',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({
    executablePath: options.chromium,
    headless: true,
    pipe: true,
    userDataDir: tempDir('profile'),
    args,
    defaultViewport: { width: 1400, height: 800 },
    // A wait for the page runs as one call of the browser's protocol: no
    // shorter bound on it than on the waits themselves (setDefaultTimeout).
    protocolTimeout: 600000,
    handleSIGINT: false,
    handleSIGTERM: false,
    handleSIGHUP: false,
  });
}

export async function stop() {
  if (browser) await browser.close();
  browser = null;
  if (server) await new Promise(resolve => server.close(resolve));
  server = null;
  removeTemporaries();
}

export const pageUrl = query => `http://127.0.0.1:${server.address().port}/${query ? '?' + query : ''}`;

// What the server sent since the last call: each answer's path, bytes and
// encoding.
export function takeSent() {
  return server.sent.splice(0);
}

// A new tab on `query`; `errors` collects what the browser's console reports
// as an error, the page's uncaught exceptions and failed requests. Options:
// `viewport` ({ width, height }, a phone's when `mobile`), `media` (CSS
// media features to emulate, such as prefers-reduced-motion), `languages`
// (the browser's, as navigator.languages gives them), `timezone` (the
// browser's time zone, an IANA name; else the machine's).
export async function openPage(query, { viewport = null, media = null, languages = null, timezone = null } = {}) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  if (timezone) await page.emulateTimezone(timezone);
  if (media) await page.emulateMediaFeatures(media);
  if (languages) {
    await page.evaluateOnNewDocument(list => {
      Object.defineProperty(navigator, 'languages', { get: () => list });
    }, languages);
  }
  const errors = [];
  page.on('console', message => {
    if (message.type() === 'error') errors.push(`console: ${message.text()}`);
  });
  page.on('pageerror', error => errors.push(`page: ${error.message}`));
  page.on('requestfailed', request => errors.push(`request: ${request.url()} ${request.failure().errorText}`));
  page.on('response', response => {
    if (response.status() >= 400) errors.push(`response: ${response.url()} ${response.status()}`);
  });
  page.setDefaultTimeout(300000);  // a loaded machine's worst, not a bound on anything
  await page.goto(pageUrl(query));
  // The tab in front, so that it is not hidden (a hidden page pauses its show)
  // behind a tab that an earlier test left open.
  await page.bringToFront();
  return { page, errors };
}

// Where the tab's downloads go: a directory of its own; `file(name)`
// resolves with a download's bytes once it is whole.
export async function downloadsOf(page) {
  const dir = tempDir('downloads');
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
  return {
    async file(name) {
      const file = path.join(dir, name);
      while (!fs.existsSync(file)) await new Promise(resolve => setTimeout(resolve, 100));
      return fs.readFileSync(file);
    },
    detach: () => session.detach(),
  };
}

// Waits until the page's program is in `phase` (body[data-phase]).
export function phase(page, ...phases) {
  return page.waitForFunction(wanted => wanted.includes(document.body.dataset.phase), {}, phases);
}

// The desktop program with `args` from its run directory, as in a UTF-8
// terminal without a display.
export function desktop(args) {
  // In English, the language of the page the tests open, whatever
  // LANGUAGE the tests were started with.
  const env = { ...process.env, LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8' };
  delete env.LANGUAGE;
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const result = spawnSync(options.korventa, args, { cwd: options['run-dir'], env, encoding: 'utf8' });
  if (result.error) throw result.error;
  return { status: result.status, out: result.stdout, err: result.stderr };
}

// The desktop program's last screen for `args`, as a PNG.
export function desktopLastScreen(args) {
  const file = path.join(tempDir('screen'), 'last.png');
  const run = desktop([...args, '--headless', '--fps', '0', '--record', file]);
  if (run.status !== 0) throw new Error(`korventa ${args.join(' ')}: ${run.status} ${run.err}`);
  return fs.readFileSync(file);
}
