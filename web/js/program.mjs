// The program in the page: one instance of the WebAssembly module
// (korventa.js, korventa.wasm, korventa.data) for the whole visit. Each run
// of a command line is a call of its entry point (src/web/page_run.h): the
// reports (facts, lists, the path) run at once while the show sleeps
// between its pictures; one show runs at a time, until it ends or is
// stopped.
'use strict';

let instance = null;  // the module, once loaded
let loading = null;
let capture = null;   // where the run now running prints: { out: [], err: [] }
let showCapture = null;
let show = null;      // the show running: a promise of its result
let ephemeris = null; // the precise mode's files: a promise of whether they answer
let locale = 'C.UTF-8';  // the program's language, the page's (setLanguage)

// What a run prints goes to the run that is running; a show prints only
// while it runs, which is never while a report does.
const printer = stream => line => {
  const to = capture || showCapture;
  if (to) to[stream].push(line);
};

// Loads the module once; resolves with it.
export function load(view) {
  if (loading === null) {
    loading = new Promise((resolve, reject) => {
      /* global createKorventa */
      createKorventa({
        print: printer('out'),
        printErr: printer('err'),
        onAbort: what => reject(new Error(String(what))),
        korventaView: view,
      }).then(module => {
        instance = module;
        resolve(module);
      }, reject);
    });
  }
  return loading;
}

export const module = () => instance;

const catalogs = {};  // language: a promise of its catalog in the module's file system

// The program's messages in the page's language ('en' or 'ru'), from the
// next run on; resolves once the language's catalog is in the module's
// file system, where the program looks for it (without it, it speaks
// English).
export function setLanguage(language) {
  locale = language === 'ru' ? 'ru_RU.UTF-8' : 'C.UTF-8';
  if (language === 'en') return Promise.resolve();
  if (!catalogs[language]) {
    catalogs[language] = fetch(`locale/${language}/korventa.mo`).then(response => {
      if (!response.ok) throw new Error(`${language}: ${response.status}`);
      return response.arrayBuffer();
    }).then(bytes => {
      instance.FS.mkdirTree(`/locale/${language}/LC_MESSAGES`);
      instance.FS.writeFile(`/locale/${language}/LC_MESSAGES/korventa.mo`, new Uint8Array(bytes));
    }).catch(() => {});
  }
  return catalogs[language];
}

// The locale a run starts in: the program sets up its language from LANG
// at each run, as it does from the environment on the desktop.
function applyLanguage() {
  withString('LANG', name => withString(locale, value => instance._setenv(name, value, 1)));
}

// argv in the module's memory: the pointers and a function to free them.
function allocateWords(words) {
  const all = ['korventa', ...words];
  const argv = instance._malloc(4 * (all.length + 1));
  const strings = all.map(word => {
    const size = instance.lengthBytesUTF8(word) + 1;
    const p = instance._malloc(size);
    instance.stringToUTF8(word, p, size);
    return p;
  });
  strings.forEach((p, i) => { instance.HEAP32[(argv >> 2) + i] = p; });
  instance.HEAP32[(argv >> 2) + all.length] = 0;
  return { argc: all.length, argv, free: () => { strings.forEach(p => instance._free(p)); instance._free(argv); } };
}

// The status an exit of the program left (the runtime's ExitStatus), or
// the error itself when it was none.
function exitStatus(error) {
  if (error && error.name === 'ExitStatus') return error.status & 255;
  throw error;
}

// Runs a report (no window): resolves at once with { status, out, err }.
export function run(words) {
  applyLanguage();
  const result = { status: null, out: [], err: [] };
  const saved = capture;
  capture = result;
  const { argc, argv, free } = allocateWords(words);
  const stack = instance.stackSave();
  try {
    result.status = instance._korventa_page_run(argc, argv) & 255;
  } catch (error) {
    result.status = exitStatus(error);
    instance.stackRestore(stack);
  } finally {
    instance._korventa_page_tidy();
    capture = saved;
    free();
  }
  return result;
}

// Starts the show with `words`: the program opens its window on the view
// the module was given. Resolves with { status, out, err, stopped } when
// the program ends, however it ends; `stopped` when the page stopped it to
// start another. A show still running is stopped first.
export async function runShow(words, view) {
  await stopShow(view);
  applyLanguage();
  const result = { status: null, out: [], err: [], stopped: false };
  showCapture = result;
  const { argc, argv, free } = allocateWords(words);
  const stack = instance.stackSave();
  const ended = status => {
    result.status = status;
    result.stopped = view.stopAsked;
    view.endAsked = false;
    instance._korventa_page_tidy();
    showCapture = null;
    free();
    return result;
  };
  // The show counts as running from before its first picture.
  let begin;
  const mine = new Promise(resolve => { begin = resolve; }).then(async () => {
    try {
      const status = await instance.ccall('korventa_page_run', 'number', ['number', 'number'], [argc, argv],
                                          { async: true });
      return ended(status & 255);
    } catch (error) {
      instance.stackRestore(stack);
      return ended(exitStatus(error));
    }
  });
  show = mine;
  begin();
  const done = await mine;
  if (show === mine) show = null;
  return done;
}

// Stops the show running, if one is: resolves once it has ended.
export async function stopShow(view) {
  if (show === null) return;
  view.stopAsked = true;
  await show.catch(() => {});
  view.stopAsked = false;
}

export const showRunning = () => show !== null;

// Makes the precise mode's data files answer: fetched once (only when the
// precise mode is first wanted) and written into the module's file system.
// Resolves with true when the files answer, false when they could not be
// had (the library's analytical theory stands in).
export function ensureEphemeris(names = ['semo_18.se1', 'sepl_18.se1']) {
  if (ephemeris === null) {
    ephemeris = Promise.all(names.map(name => fetch(`ephe/${name}`).then(response => {
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      return response.arrayBuffer().then(bytes => [name, new Uint8Array(bytes)]);
    }))).then(files => {
      if (!instance.FS.analyzePath('/ephe').exists) instance.FS.mkdir('/ephe');
      for (const [name, bytes] of files) instance.FS.writeFile(`/ephe/${name}`, bytes);
      return withString('/ephe', p => instance._korventa_page_use_ephemeris_files(p)) === 1;
    }).catch(() => false);
  }
  return ephemeris;
}

// Calls `f` with a C string of `text`, freed after.
function withString(text, f) {
  const size = instance.lengthBytesUTF8(text) + 1;
  const p = instance._malloc(size);
  instance.stringToUTF8(text, p, size);
  try {
    return f(p);
  } finally {
    instance._free(p);
  }
}

// A file the program wrote, as text, removed after; null when it is not there.
export function takeFile(path, binary = false) {
  const FS = instance.FS;
  if (!FS.analyzePath(path).exists) return null;
  const content = FS.readFile(path, binary ? {} : { encoding: 'utf8' });
  FS.unlink(path);
  return content;
}

// The frame on show as the page's view keeps it (src/web/frame_geometry.h).
export function keepFrame() {
  return instance._korventa_page_keep_frame() === 1 ? instance.UTF8ToString(instance._korventa_page_frame_text()) : null;
}

// Two doubles out of a call that fills them: [result, a, b].
function withDoubles(f) {
  const p = instance._malloc(16);
  try {
    const result = f(p);
    return [result, instance.HEAPF64[p >> 3], instance.HEAPF64[(p >> 3) + 1]];
  } finally {
    instance._free(p);
  }
}

// The place under a pixel of the frame on show: { latitude, longitude } or null.
export function placeAtPixel(x, y) {
  const [on, latitude, longitude] = withDoubles(p => instance._korventa_page_place_at_pixel(x, y, p));
  return on === 1 ? { latitude, longitude } : null;
}

// The eclipse whose shadow the description follows.
export function followEclipse(lunation, precise) {
  return instance._korventa_page_eclipse(lunation, precise ? 1 : 0) === 1;
}

// The frames of the Moon's show of lunation `lunation`, as the program's
// run draws them; 0 when that full moon brings no eclipse.
export function lunarFrames(lunation, precise) {
  return instance._korventa_page_lunar_frames(lunation, precise ? 1 : 0);
}

// Where the shadow is at the frame on show: { on: 2|1|0, latitude, longitude }.
export function shadowNow() {
  const [on, latitude, longitude] = withDoubles(p => instance._korventa_page_shadow(p));
  return { on, latitude, longitude };
}
