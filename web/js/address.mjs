// The page's state and its address: every choice of the page is one
// parameter, named as the program's option it stands for, so that the same
// address opens the same view:
//
//   ?date=2024-04-08&precise&at=32.78,-96.80&track
//
// lunation or date (the eclipse), precise, at, track, adapter, fps, lunar
// (the program's options); lang; from and to (the list's years: without
// them the eclipses from today on), kinds and seen (the list's filters);
// speed and frame (the show's speed, and the frame it is paused at).
// A parameter that is wrong is refused in one line saying what is allowed.

// The lunations whose mean new moon falls within the finder's years, −4700
// to 22700 (JD 2415020.75933 + 29.530588853 k).
export const kFirstLunation = -81631;
export const kLastLunation = 257272;
export const kFirstYear = -4700;
export const kLastYear = 22700;
export const kAdapters = ['ega', 'vga', 'mcga', 'cga', 'hercules', 'none'];
export const kSpeeds = ['0.25', '0.5', '1', '2', '4'];
// The frames of the Sun's show; the Moon's has as many as its eclipse
// lasts, which the program tells once it knows the eclipse (page.mjs).
export const kFrames = 195;
export const kKindGroups = ['total', 'annular', 'hybrid', 'partial'];
const kLanguageNames = ['en', 'ru'];

// The parameters in the order the page writes them.
const kOrder = ['lunation', 'date', 'precise', 'at', 'track', 'lunar', 'adapter', 'fps', 'lang', 'from', 'to',
  'kinds', 'seen', 'speed', 'frame'];
const kFlags = ['precise', 'track', 'lunar', 'seen'];

// The state of a view: strings as the address gives them (null: not given)
// and flags.
export function emptyState() {
  return {
    lunation: null, date: null, precise: false, at: null, track: false, lunar: false, adapter: null, fps: null,
    lang: null, from: null, to: null, kinds: null, seen: false, speed: null, frame: null,
  };
}

const wholeNumber = text => /^[+-]?\d+$/.test(text);

// A place "LAT,LON[,HEIGHT]" as numbers, or null when it is not one.
export function readPlace(text) {
  const parts = String(text).split(',');
  if (parts.length < 2 || parts.length > 3) return null;
  if (!parts.every(p => /^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$/.test(p))) return null;
  const [latitude, longitude, height = 0] = parts.map(Number);
  if (Math.abs(latitude) > 90 || Math.abs(longitude) > 180 || height < -500 || height > 9000) return null;
  return { latitude, longitude, height };
}

// A place as the address writes it: degrees to 0.01° (about a kilometre).
export function placeWord(latitude, longitude) {
  const round = x => String(Math.round(x * 100) / 100);
  return `${round(latitude)},${round(longitude)}`;
}

// The state an address's query gives, and the refusals of what is wrong in
// it (each one line in the language `t`, saying what is allowed).
export function readAddress(search, t) {
  const params = new URLSearchParams(search);
  const state = emptyState();
  const refusals = [];
  const given = name => {
    const value = params.get(name);
    return value === null ? null : value.trim();
  };
  for (const name of kFlags) {
    const value = given(name);
    if (value === null) continue;
    if (value === '' || value === '1') state[name] = true;
    else if (value !== '0') refusals.push(t.badFlag(name));
  }
  const value = name => {
    const v = given(name);
    return v === null || v === '' ? null : v;
  };
  const lunation = value('lunation');
  if (lunation !== null) {
    if (wholeNumber(lunation) && Number(lunation) >= kFirstLunation && Number(lunation) <= kLastLunation) {
      state.lunation = String(Number(lunation));
    } else {
      refusals.push(t.badLunation(kFirstLunation, kLastLunation));
    }
  }
  const date = value('date');
  if (date !== null) {
    const m = /^(-?\d{1,5})-(\d{1,2})-(\d{1,2})$/.exec(date);
    if (m && Number(m[1]) >= kFirstYear && Number(m[1]) <= kLastYear) state.date = date;
    else refusals.push(t.badDate);
  }
  if (lunation !== null && date !== null) refusals.push(t.bothEclipses);
  const adapter = value('adapter');
  if (adapter !== null) {
    if (kAdapters.includes(adapter.toLowerCase())) state.adapter = adapter.toLowerCase();
    else refusals.push(t.badAdapter(kAdapters.join(', ')));
  }
  const fps = value('fps');
  if (fps !== null) {
    if (/^\d+$/.test(fps) && Number(fps) <= 1000) state.fps = String(Number(fps));
    else refusals.push(t.badFps);
  }
  const at = value('at');
  if (at !== null) {
    if (readPlace(at)) state.at = at.replace(/\s+/g, '');
    else refusals.push(t.badAt);
  }
  for (const name of ['from', 'to']) {
    const year = value(name);
    if (year === null) continue;
    if (wholeNumber(year) && Number(year) >= kFirstYear && Number(year) <= kLastYear) state[name] = String(Number(year));
    else refusals.push(t.badYear(name));
  }
  if (state.from !== null && state.to !== null && Number(state.from) > Number(state.to)) refusals.push(t.yearsReversed);
  const lang = value('lang');
  if (lang !== null) {
    if (kLanguageNames.includes(lang)) state.lang = lang;
    else refusals.push(t.badLang(kLanguageNames.join(', ')));
  }
  const speed = value('speed');
  if (speed !== null) {
    const found = kSpeeds.find(s => Number(s) === Number(speed));
    if (found && /^[\d.]+$/.test(speed)) state.speed = found;
    else refusals.push(t.badSpeed(kSpeeds.join(', ')));
  }
  // The Moon's show's last frame is checked once its eclipse is known (frameRefusal).
  const frame = value('frame');
  if (frame !== null) {
    const refusal = frameRefusal(frame, state.lunar ? Infinity : kFrames, t);
    if (refusal === null) state.frame = String(Number(frame));
    else refusals.push(refusal);
  }
  const kinds = value('kinds');
  if (kinds !== null) {
    const list = kinds.split(',').map(k => k.trim());
    if (list.every(k => kKindGroups.includes(k))) state.kinds = kKindGroups.filter(k => list.includes(k)).join(',');
    else refusals.push(t.badKinds(kKindGroups.join(', ')));
  }
  return { state, refusals };
}

// The refusal of a frame= beyond a show of `frames` frames (Infinity: the
// Moon's, whose count is not known yet), or null when the show has it.
export function frameRefusal(frame, frames, t) {
  if (/^\d+$/.test(frame) && Number(frame) >= 1 && Number(frame) <= frames) return null;
  return frames === Infinity ? t.badLunarFrame : t.badFrame(frames);
}

// The query of a state, parameters in a fixed order, flags without a value.
export function writeAddress(state) {
  const parts = [];
  for (const name of kOrder) {
    const v = state[name];
    if (kFlags.includes(name)) {
      if (v) parts.push(name);
    } else if (v !== null && v !== undefined && v !== '') {
      parts.push(`${name}=${encodeURIComponent(v).replace(/%2C/gi, ',')}`);
    }
  }
  return parts.length ? '?' + parts.join('&') : '';
}

// Whether two states show the same eclipse the same way (what the program
// is run with), so that only the rest need change.
export function sameRun(a, b) {
  return ['lunation', 'date', 'precise', 'lunar', 'at', 'track', 'adapter', 'fps'].every(name => a[name] === b[name]);
}

export function sameEclipse(a, b) {
  return a.lunation === b.lunation && a.date === b.date && a.precise === b.precise && a.lunar === b.lunar;
}
