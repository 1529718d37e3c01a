// The page of the demonstration. It runs the program itself (korventa.js and
// korventa.wasm, built from the desktop program's sources) with the words of
// a command line taken from the page's state: the show on the stage's
// canvas, the eclipse's facts, the view from the user's place, the path on
// a map and a list of eclipses beside it. Every control writes the state
// into the address (address.mjs), so that a link opens the same view, and
// Back and Forward go through the views as they were.
import { kFrames, readAddress, writeAddress, sameEclipse, sameRun, readPlace, placeWord, emptyState,
         frameRefusal } from './address.mjs';
import { civilSeconds, instantSeconds } from './calendar.mjs';
import { readCsv, showEclipseFacts, showLocalFacts, showLunarLocalFacts, placeText, kContacts, kLunarContacts,
         clockOf } from './facts.mjs';
import { kindsOf, listRows, listWords, rowDateWord, showList, kUpcomingYears } from './list.mjs';
import { WorldMap } from './map.mjs';
import { Playback, runningText } from './playback.mjs';
import * as program from './program.mjs';
import { ScreenView, download } from './show.mjs';
import { chooseLanguage, textsFor } from './texts.mjs';

const $ = id => document.getElementById(id);
const stage = $('stage');
const statusLine = $('status');

let state = emptyState();  // what the page shows
let t = textsFor('en');
let language = 'en';
// What the program answered for the state shown.
// `frames`: of its show (the Moon's has as many as its eclipse lasts).
const known = { lunation: null, facts: null, report: '', local: null, path: null, year: null, refused: null,
                frames: kFrames };
let announced = new Set(); // the contacts said in the live region this show

// --- The texts -----------------------------------------------------------

function applyTexts() {
  document.documentElement.lang = language;
  document.title = t.title;
  for (const e of document.querySelectorAll('[data-text]')) e.textContent = t[e.dataset.text];
  for (const e of document.querySelectorAll('[data-label]')) e.setAttribute('aria-label', t[e.dataset.label]);
  for (const e of document.querySelectorAll('[data-placeholder]')) e.placeholder = t[e.dataset.placeholder];
  for (const e of document.querySelectorAll('[data-kind]')) e.textContent = t.kindFilter[e.dataset.kind];
  const keys = $('help-keys');
  keys.replaceChildren(...t.helpKeys.map(([key, what]) => {
    const row = document.createElement('tr');
    const k = document.createElement('th');
    k.scope = 'row';
    k.textContent = key;
    const w = document.createElement('td');
    w.textContent = what;
    row.append(k, w);
    return row;
  }));
  playback.texts(t);
  setPhase(document.body.dataset.phase);
}

function say(text) {
  statusLine.textContent = text;
}

function setPhase(phase) {
  document.body.dataset.phase = phase;
  const words = { running: playback && playback.view.paused ? t.paused : runningText(t), waiting: t.waiting,
                  ended: t.ended, refused: t.refused, loading: t.loading };
  if (words[phase]) say(words[phase]);
  // A show refused, or none yet: nothing to record.
  $('get-gif').disabled = $('get-video').disabled = phase === 'refused' || phase === 'loading';
}

// The program's own words on the stage, where the picture would be.
function showNotice(text, again) {
  $('notice-text').textContent = text;
  $('notice').classList.toggle('refusal', !again);
  $('again').hidden = !again;
  $('again').href = location.href;
  $('notice').hidden = false;
}

const hideNotice = () => { $('notice').hidden = true; };

// --- The program's words ---------------------------------------------------

const eclipseWords = s => [...(s.lunar ? ['--lunar'] : []),
  ...(s.lunation !== null ? [s.lunation] : s.date !== null ? ['--date', s.date] : [])];
const preciseWords = s => (s.precise ? ['--precise'] : []);
const printed = result => result.out.concat(result.err).join('\n');

// The show's command line for a state.
export function showWords(s) {
  const words = [...eclipseWords(s), ...preciseWords(s)];
  if (s.adapter !== null) words.push('--adapter', s.adapter);
  if (s.fps !== null) words.push('--fps', s.fps);
  if (s.at !== null) words.push('--at', s.at);
  if (s.track && !s.lunar) words.push('--track');  // no path on the Earth for the Moon's
  return words;
}

// The facts: the program's report (--info), its lunation and year, and the
// eclipse's row of the table of eclipses of that year.
function runFacts(s) {
  const info = program.run([...eclipseWords(s), ...preciseWords(s), '--info']);
  known.report = printed(info);
  known.refused = info.status === 0 ? null : known.report;
  known.lunation = null;
  known.facts = null;
  if (info.status === 0) {
    const lunation = /(-?\d+)/.exec(info.out[0] || '');
    const year = /(-?\d+)\/\d\d\/\d\d/.exec(info.out.join('\n'));
    known.lunation = lunation ? lunation[1] : null;
    known.year = year ? Number(year[1]) : null;
    // The report's first date is greatest eclipse in TT, which can fall in
    // the year beside that of the table's UT: that year is looked in next.
    for (const year of known.year === null ? [] : [known.year, known.year - 1, known.year + 1]) {
      const table = program.run(['--list', String(year), String(year), '--csv', s.precise ? '--precise' : '--facts',
                                 ...(s.lunar ? ['--lunar'] : [])]);
      known.facts = readCsv(table.out).find(row => row.lunation === known.lunation) || null;
      if (known.facts || table.status !== 0) break;
    }
  }
  // The Moon's show's frames, counted as its run will draw them.
  const lunarFrames = s.lunar && known.lunation !== null ? program.lunarFrames(Number(known.lunation), s.precise) : 0;
  known.frames = lunarFrames || kFrames;
  $('report').textContent = known.report;
  showEclipseFacts($('facts'), known.facts, t, language);
}

function runLocal(s) {
  known.local = null;
  if (s.at !== null && known.lunation !== null) {
    const lunar = s.lunar ? ['--lunar'] : [];
    const local = program.run([...lunar, known.lunation, ...preciseWords(s), '--info', '--at', s.at, '--csv']);
    known.local = local.status === 0 ? readCsv(local.out)[0] || null : null;
  }
  showLocal(s);
}

function showLocal(s) {
  const box = $('local');
  if (s.at === null || known.lunation === null) {
    box.replaceChildren();
    return;
  }
  const place = readPlace(s.at);
  const caption = t.local(placeText(place.latitude, place.longitude, t));
  (s.lunar ? showLunarLocalFacts : showLocalFacts)(box, known.local, caption, t, language);
}

// Nothing on show: no eclipse, its facts, its path or its place's view,
// so that no download or replay acts on one; the next view runs afresh.
function forgetEclipse() {
  Object.assign(known, { lunation: null, facts: null, report: '', local: null, path: null, year: null, refused: null,
                         frames: kFrames });
  $('report').textContent = '';
  showEclipseFacts($('facts'), null, t, language);
  $('local').replaceChildren();
  worldMap.setPath(null);
  $('get-geojson').disabled = true;
  afresh = true;
}

function runPath(s) {
  known.path = null;
  if (!s.lunar && known.lunation !== null && known.facts && known.facts.kind !== '-') {
    const result = program.run([known.lunation, ...preciseWords(s), '--path', '/korventa-path.geojson']);
    const text = program.takeFile('/korventa-path.geojson');
    if (result.status === 0 && text) known.path = text;
  }
  worldMap.setPath(known.path ? JSON.parse(known.path) : null);
  $('get-geojson').disabled = known.path === null;
}

// A run of the program for the list, kept while the words and the language
// it answers in stay the same.
const listRuns = new Map();
function listRun(words) {
  const key = JSON.stringify([language, words]);
  if (!listRuns.has(key)) {
    if (listRuns.size >= 8) listRuns.delete(listRuns.keys().next().value);
    listRuns.set(key, program.run(words));
  }
  return listRuns.get(key);
}

// The list: the years asked for, or from this year on with the eclipses
// before today left out. The list of a place has the kinds of the eclipses
// from the list of every eclipse of those years.
function runList(s) {
  const now = new Date();
  const thisYear = now.getUTCFullYear();
  const upcoming = s.from === null && s.to === null;
  const years = upcoming ? [thisYear, thisYear + kUpcomingYears]
    : [s.from !== null ? Number(s.from) : Number(s.to) - kUpcomingYears, s.to !== null ? Number(s.to) : Number(s.from) + kUpcomingYears];
  $('list-title').textContent = upcoming ? t.upcoming : t.list;
  $('range').elements.from.value = String(years[0]);
  $('range').elements.to.value = String(years[1]);
  const local = s.seen && s.at !== null;
  const message = $('list-message');
  message.hidden = true;
  const result = listRun(listWords(s, years));
  const everywhere = local ? listRun(listWords(s, years, false)) : null;
  const failed = [result, everywhere].find(r => r && r.status !== 0);
  if (failed) {
    message.textContent = printed(failed);
    message.hidden = false;
    $('list').replaceChildren();
    return;
  }
  if (s.seen && s.at === null) {
    message.textContent = t.seenNeedsPlace;
    message.hidden = false;
  }
  const today = upcoming ? now.toISOString().slice(0, 10) : null;
  const rows = listRows(result.out, { kinds: s.kinds, today, local, lunar: s.lunar,
                                      kindOf: everywhere ? kindsOf(everywhere.out) : null });
  showList($('list'), rows, {
    local, lunar: s.lunar, shown: known.lunation, t,
    addressOf: row => location.pathname + writeAddress(eclipseOf(row)),
    open: row => change(eclipseOf(row), { push: true }),
  });
}

// The state of an eclipse picked from the list: its civil date, as --date
// reads it, the rest kept.
function eclipseOf(row) {
  return { ...state, lunation: null, date: rowDateWord(row), frame: null };
}

// --- The show ----------------------------------------------------------------

const view = new ScreenView(stage, $('screen'), {
  onPhase: phase => {
    if (phase === 'closed') return;
    hideNotice();
    setPhase(phase);
    playback.refresh();
    // The show waits for a key on its closing screen, which the Moon's
    // draws under its last frame's date line.
    if (phase === 'waiting') describe(view.index, null);
  },
  onOpen: () => playback.showOpened(),
  onPicture: (index, frameText) => {
    playback.pictureShown();
    describe(index, frameText);
  },
  onSeekDone: () => playback.seekDone(),
});
window.korventaView = view;  // for the tests: pictures shown and when
window.korventaProgram = program;  // for the tests: the program's runs and its memory

const playback = new Playback(view, {
  restart: (seek, paused, forVideo) => startShow(state, { seek, paused, forVideo }),
  stateChanged: () => writeState({ ...state, ...playback.address() }, { push: false }),
  say,
});

// The description of the picture on show for screen readers, the caption
// under it and the contacts at the user's place in the live region.
function describe(index, frameText) {
  const canvas = $('screen');
  if (!frameText) {
    const text = index <= 2 ? t.titleScreen : t.closingScreen;
    canvas.setAttribute('aria-label', text);
    $('caption').textContent = '';
    return;
  }
  // The frame's instant (its date line is civil) on the count of the table's ISO instants.
  const now = civilSeconds(frameText);
  if (state.lunar) {
    canvas.setAttribute('aria-label', t.describedLunar(frameText, t.moonPhase[lunarPhase(known.facts, now)]));
  } else {
    const shadow = program.shadowNow();
    const where = shadow.on === 2 ? t.shadowAt(...placeText(shadow.latitude, shadow.longitude, t).split(', '))
      : shadow.on === 1 ? t.shadowPenumbra : t.shadowOff;
    canvas.setAttribute('aria-label', t.described(frameText, where));
  }
  $('caption').textContent = `${frameText} UT`;
  // A contact is said once, when the first frame at or after it is shown.
  if (known.local && state.at !== null) {
    const place = readPlace(state.at);
    const names = state.lunar ? t.lunarContacts : t.contacts;
    for (const contact of state.lunar ? kLunarContacts : kContacts) {
      const instant = known.local[`${contact}_ut`];
      if (!instant || announced.has(contact) || !(now >= instantSeconds(instant))) continue;
      announced.add(contact);
      $('announce').textContent = t.contactNow(names[contact], placeText(place.latitude, place.longitude, t),
                                              clockOf(instant));
    }
  }
}

// Where the Moon is at `now` (seconds, as instantSeconds counts them) by
// the contacts of its row of the table: 'total', 'partial', 'penumbral' or
// 'outside' (also without a row).
function lunarPhase(row, now) {
  const at = contact => instantSeconds(row ? row[`${contact}_ut`] : '');  // NaN where there is none
  const between = (a, b) => now >= at(a) && now < at(b);
  if (between('u2', 'u3')) return 'total';
  if (between('u1', 'u4')) return 'partial';
  if (between('p1', 'p4')) return 'penumbral';
  return 'outside';
}

// Pictures a second of a video of a show at fps=0, which has no pace of its
// own: the desktop's video's.
const kVideoFpsAtZero = '50';

// Starts the show of `s`: at picture `seek` (0: from the start), paused or
// not; `forVideo`, to be recorded, at a pace also where it has none.
async function startShow(s, { seek = 0, paused = false, forVideo = false } = {}) {
  hideNotice();
  announced = new Set();
  if (known.lunation !== null && !s.lunar) program.followEclipse(Number(known.lunation), s.precise);
  view.frames = known.frames;
  view.paused = paused;
  view.seek = seek;
  view.steps = 0;
  playback.started(seek);
  const result = await program.runShow(showWords(forVideo && s.fps === '0' ? { ...s, fps: kVideoFpsAtZero } : s), view);
  if (result.stopped) return;
  document.body.dataset.exitStatus = String(result.status);
  if (!view.hasPicture && view.index === 0) {
    setPhase('refused');
    showNotice(printed(result), false);
  } else {
    setPhase('ended');
    const text = printed(result);
    showNotice(text !== '' ? text : t.ended, true);
  }
  playback.refresh();
}

// --- The state and the address ------------------------------------------------

function writeState(next, { push }) {
  const address = location.pathname + writeAddress(next);
  if (address !== location.pathname + location.search) {
    history[push ? 'pushState' : 'replaceState'](null, '', address);
  }
  state = next;
}

// Shows `next`: runs again only what it changes. `push` for a new eclipse.
async function change(next, { push = false, fromHistory = false } = {}) {
  const before = state;
  if (!fromHistory) writeState(next, { push });
  else state = next;
  await show(before, next, false, false);
}

// Everything runs anew: on the first view, and on the first after a
// refused address, which left nothing on show. `fromAddress`: `next` is
// an address's, whose frame beyond the show's is refused; a control's is
// taken to the show's last.
let afresh = true;
async function show(before, next, refusalsShown, fromAddress) {
  const newLanguage = chooseLanguage(next.lang, navigator.languages);
  const languageChanged = newLanguage !== language;
  if (languageChanged || afresh) {
    language = newLanguage;
    await program.setLanguage(language);
    t = textsFor(language);
    worldMap.t = t;
    applyTexts();
  }
  fillForms(next);
  if (refusalsShown) return;
  if (next.precise) {
    say(t.ephemerisFetching);
    if (!(await program.ensureEphemeris())) say(t.ephemerisMissing);
  }
  const eclipseChanged = afresh || !sameEclipse(before, next);
  // The program writes its reports in the page's language: anew when it changes.
  if (eclipseChanged || languageChanged) runFacts(next);
  if (next.frame !== null && known.lunation !== null && Number(next.frame) > known.frames) {
    if (fromAddress) {
      await refuseAddress([frameRefusal(next.frame, known.frames, t)]);
      return;
    }
    next = { ...next, frame: String(known.frames) };
    writeState(next, { push: false });
  }
  if (eclipseChanged || languageChanged || before.at !== next.at) runLocal(next);
  else showLocal(next);
  if (eclipseChanged) runPath(next);
  worldMap.setPlace(next.at ? readPlace(next.at) : null);
  runList(next);
  playback.speedFrom(next.speed);
  if (afresh || !sameRun(before, next)) {
    afresh = false;
    const frame = next.frame !== null ? Number(next.frame) : 0;
    const reduced = window.matchMedia('(prefers-reduced-motion: reduce)').matches;
    const startFrame = frame || (reduced ? 1 : 0);
    startShow(next, { seek: startFrame ? startFrame + 2 : 0, paused: frame !== 0 || reduced });
  } else if (next.frame !== before.frame && next.frame !== null) {
    playback.seekFrame(Number(next.frame), true);
  }
}

function fillForms(s) {
  const form = $('choice').elements;
  form.lunation.value = s.lunation || '';
  form.date.value = s.date || '';
  form.adapter.value = s.adapter || 'ega';
  form.precise.checked = s.precise;
  form.track.checked = s.track;
  form.lunar.checked = s.lunar;
  const place = s.at ? readPlace(s.at) : null;
  $('place').elements.latitude.value = place ? String(place.latitude) : '';
  $('place').elements.longitude.value = place ? String(place.longitude) : '';
  const kinds = s.kinds ? s.kinds.split(',') : null;
  for (const box of $('kinds').querySelectorAll('input[value]')) box.checked = !kinds || kinds.includes(box.value);
  $('seen').checked = s.seen;
  $('lang').value = language;
}

// --- The controls --------------------------------------------------------------

function setPlace(latitude, longitude) {
  const at = placeWord(latitude, longitude);
  change({ ...state, at, ...playback.address() });
}

function setUpControls() {
  const form = $('choice');
  form.elements.lunation.addEventListener('input', () => { form.elements.date.value = ''; });
  form.elements.date.addEventListener('input', () => { form.elements.lunation.value = ''; });
  // A new eclipse is a new entry of the history; the options change the entry.
  form.addEventListener('submit', event => {
    event.preventDefault();
    goTo({ ...state, lunation: form.elements.lunation.value.trim() || null, date: form.elements.date.value.trim() || null,
           frame: null }, true);
  });
  for (const name of ['adapter', 'precise', 'track']) {
    form.elements[name].addEventListener('change', () => {
      const adapter = form.elements.adapter.value;
      change({ ...state, adapter: adapter === 'ega' ? null : adapter, precise: form.elements.precise.checked,
               track: form.elements.track.checked, ...playback.address() });
    });
  }
  // The Moon's or the Sun's eclipse of the lunation: another eclipse.
  form.elements.lunar.addEventListener('change', () => {
    change({ ...state, lunar: form.elements.lunar.checked, frame: null }, { push: true });
  });
  $('lang').addEventListener('change', () => change({ ...state, lang: $('lang').value }));

  const place = $('place');
  place.addEventListener('submit', event => {
    event.preventDefault();
    goTo({ ...state, at: `${place.elements.latitude.value.trim()},${place.elements.longitude.value.trim()}` }, false);
  });
  $('clear-place').addEventListener('click', () => change({ ...state, at: null, seen: false, ...playback.address() }));
  $('locate').addEventListener('click', () => {
    if (!navigator.geolocation) {
      say(t.locationRefused('—'));
      return;
    }
    say(t.locating);
    navigator.geolocation.getCurrentPosition(
      position => setPlace(position.coords.latitude, position.coords.longitude),
      error => say(t.locationRefused(error.message)), { timeout: 30000 });
  });
  // A click or a tap on the globe names the place under it.
  let down = null;
  stage.addEventListener('pointerdown', event => {
    stage.focus();
    down = [event.clientX, event.clientY];
  });
  stage.addEventListener('pointerup', event => {
    if (!down || Math.hypot(event.clientX - down[0], event.clientY - down[1]) > 6) return;
    down = null;
    const pixel = view.storedPixel(event.clientX, event.clientY);
    if (!pixel || !view.frameText) return;
    const where = program.placeAtPixel(pixel[0], pixel[1]);
    if (where) setPlace(where.latitude, where.longitude);
    else say(t.placeOffGlobe);
  });

  const range = $('range');
  range.addEventListener('submit', event => {
    event.preventDefault();
    goTo({ ...state, from: range.elements.from.value.trim() || null, to: range.elements.to.value.trim() || null }, false);
  });
  const filters = () => {
    const boxes = [...$('kinds').querySelectorAll('input[value]')];
    const kinds = boxes.filter(b => b.checked).map(b => b.value);
    change({ ...state, kinds: kinds.length === boxes.length ? null : kinds.join(','), seen: $('seen').checked });
  };
  for (const box of $('kinds').querySelectorAll('input')) box.addEventListener('change', filters);

  $('save').addEventListener('click', () => view.savePicture());
  $('full-screen').addEventListener('click', () => {
    view.toggleFullScreen();
    stage.focus();
  });
  $('copy-link').addEventListener('click', () => {
    const done = () => say(t.linkCopied);
    const failed = () => say(t.linkNotCopied);
    if (navigator.clipboard) navigator.clipboard.writeText(location.href).then(done, failed);
    else failed();
  });
  $('get-geojson').addEventListener('click', () => {
    if (known.path) download(new Blob([known.path], { type: 'application/geo+json' }), `korventa-${known.lunation}.geojson`);
  });
  $('get-gif').addEventListener('click', () => recordGif());
  $('get-video').addEventListener('click', () => playback.recordVideo(`korventa-${known.lunation}`));
  $('zoom-in').addEventListener('click', () => worldMap.zoomBy(1.6));
  $('zoom-out').addEventListener('click', () => worldMap.zoomBy(1 / 1.6));
  $('zoom-reset').addEventListener('click', () => worldMap.resetZoom());

  window.addEventListener('popstate', () => open(location.search, true));
}

// The state of a form, checked as an address is: refused in one line, or shown.
function goTo(next, push) {
  const { state: checked, refusals } = readAddress(writeAddress(next), t);
  if (refusals.length) {
    say(refusals.join('; '));
    return;
  }
  change(checked, { push });
}

// The show as a GIF: the desktop's recorder in the page, on a run of its
// own without a window; the show stops for it and goes on where it was.
async function recordGif() {
  say(t.recordingGif);
  const where = playback.address();
  await program.stopShow(view);
  await new Promise(resolve => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const s = state;
  const words = [...showWords(s), '--headless', '--record', '/korventa.gif'];
  if (s.fps === null) words.push('--fps', '25');
  const result = program.run(words);
  const gif = program.takeFile('/korventa.gif', true);
  if (result.status === 0 && gif) download(new Blob([gif], { type: 'image/gif' }), `korventa-${known.lunation}.gif`);
  else say(printed(result));
  const frame = where.frame !== null ? Number(where.frame) : playback.frame();
  startShow(state, { seek: frame ? frame + 2 : 0, paused: where.frame !== null });
}

// Opens the view an address names; the address's refusals instead, when
// it has any.
async function open(search, fromHistory) {
  const { state: next, refusals } = readAddress(search, textsFor(chooseLanguage(new URLSearchParams(search).get('lang'),
                                                                                     navigator.languages)));
  const before = state;
  state = next;
  if (refusals.length) {
    await show(before, next, true, true);
    await refuseAddress(refusals);
    return;
  }
  await show(before, next, false, true);
}

// Nothing on show after a refused address but its refusals, each a line.
async function refuseAddress(refusals) {
  await program.stopShow(view);
  view.close();
  forgetEclipse();
  setPhase('refused');
  playback.refresh();
  showNotice(`${t.refusedAddress}\n${refusals.join('\n')}`, false);
}

const worldMap = new WorldMap($('map'), (latitude, longitude) => setPlace(latitude, longitude), t);

async function start() {
  setUpControls();
  stage.focus();
  try {
    await program.load(view);
  } catch (error) {
    console.error(error);
    setPhase('refused');
    showNotice(t.loadFailed(error.message), false);
    return;
  }
  // The map when it comes into sight (its code and land are fetched then).
  new IntersectionObserver((entries, observer) => {
    if (entries.some(e => e.isIntersecting)) {
      observer.disconnect();
      worldMap.show().catch(() => {});
    }
  }).observe($('map'));
  await open(location.search, false);
}

start();
