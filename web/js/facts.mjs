// The facts beside the show: the eclipse's, from the program's table of
// eclipses (--list with --csv, --precise or --facts), and the eclipse as
// seen from the user's place (--info --at --csv), each instant in UT and in
// the browser's time zone; and the program's own report as it prints it.
// Dates are civil, as the program's date line writes them (calendar.mjs);
// before 1582 October 15 greatest eclipse is also given as the table's ISO
// instant, in the proleptic Gregorian calendar, so labelled.
import { civilText, gregorianOnly, readInstant } from './calendar.mjs';

// A CSV of the program (one header row; no field holds a comma) as objects.
export function readCsv(lines) {
  const rows = lines.filter(line => line.trim() !== '');
  if (rows.length === 0) return [];
  const header = rows[0].split(',');
  return rows.slice(1).map(row => {
    const fields = row.split(',');
    return Object.fromEntries(header.map((name, i) => [name, fields[i] === undefined ? '' : fields[i]]));
  });
}

// An instant of the program's CSV (UT) as a Date, or null before 1582
// October 15, where the civil calendar is the Julian and the browser's the
// Gregorian.
export function instantOf(text) {
  const i = readInstant(text);
  if (!i || !gregorianOnly(text)) return null;
  const date = new Date(0);
  date.setUTCFullYear(i.year, i.month - 1, i.day);
  date.setUTCHours(0, 0, 0, Math.round(i.seconds * 1000));
  return date;
}

// The same instant in the browser's time zone as the UT one is written,
// "YYYY/MM/DD HH:MM:SS.s", with the zone's name; its tenths are the UT's
// (a zone's offset is whole seconds).
export function localText(text, language) {
  const date = instantOf(text);
  if (!date) return '—';
  const format = new Intl.DateTimeFormat(language === 'ru' ? 'ru-RU' : 'en-GB', {
    year: 'numeric', month: '2-digit', day: '2-digit', hour: '2-digit', minute: '2-digit', second: '2-digit',
    hourCycle: 'h23', timeZoneName: 'short',
  });
  const part = Object.fromEntries(format.formatToParts(date).map(p => [p.type, p.value]));
  const tenths = /\.\d+$/.exec(readInstant(text).clock);
  return `${part.year}/${part.month}/${part.day} ${part.hour}:${part.minute}:${part.second}${tenths ? tenths[0] : ''}`
    + ` ${part.timeZoneName}`;
}

// The clock of an instant, "HH:MM:SS.s" as the program wrote it.
export const clockOf = text => (readInstant(text) || { clock: text || '' }).clock;

// Degrees as "32.78° N" and "96.80° W".
export function latitudeText(value, t) {
  const v = Number(value);
  return `${Math.abs(v).toFixed(2)}° ${v >= 0 ? t.north : t.south}`;
}
export function longitudeText(value, t) {
  const v = Number(value);
  return `${Math.abs(v).toFixed(2)}° ${v >= 0 ? t.east : t.west}`;
}
export const placeText = (latitude, longitude, t) => `${latitudeText(latitude, t)}, ${longitudeText(longitude, t)}`;

// Seconds as "3 min 50.9 s", "3 h 38 min 50.4 s".
export function durationText(seconds, t) {
  const s = Number(seconds);
  const minutes = Math.floor(s / 60);
  const rest = (s - minutes * 60).toFixed(1);
  if (minutes >= 60) return t.hoursMinutesSeconds(Math.floor(minutes / 60), minutes % 60, rest);
  return minutes > 0 ? t.minutesSeconds(minutes, rest) : t.seconds(rest);
}

// Rows of label and value as a description list (it wraps on a phone).
function fill(list, rows) {
  list.replaceChildren();
  for (const [label, value] of rows) {
    if (value === null || value === undefined || value === '') continue;
    const term = document.createElement('dt');
    term.textContent = label;
    const description = document.createElement('dd');
    description.textContent = value;
    list.append(term, description);
  }
}

// The greatest eclipse of a row in its several forms: UT (civil), the ISO
// instant where its calendar differs, the browser's time, TT (civil).
function greatestRows(row, t, language) {
  return [
    [t.factGreatestUt, civilText(row.greatest_ut, row.civil_date)],
    [t.factGreatestIso, gregorianOnly(row.greatest_ut) ? null : row.greatest_ut],
    [t.factGreatestLocal, instantOf(row.greatest_ut) ? localText(row.greatest_ut, language) : null],
  ];
}

const sarosText = row => (row.saros ? (row.saros_member ? `${row.saros} / ${row.saros_member}` : row.saros) : null);

// The eclipse's facts from its row of the table of eclipses (of the Sun,
// or with --lunar of the Moon).
export function showEclipseFacts(list, row, t, language) {
  if (!row) {
    list.replaceChildren();
    return;
  }
  if ('umbral_magnitude' in row) {
    fill(list, [
      [t.factLunation, row.lunation],
      [t.factKind, t.lunarKinds[row.kind] || row.kind],
      ...greatestRows(row, t, language),
      [t.factDeltaT, row.delta_t_s ? t.seconds(row.delta_t_s) : null],
      [t.factGamma, row.gamma],
      [t.factPenumbralMagnitude, row.penumbral_magnitude],
      [t.factUmbralMagnitude, row.umbral_magnitude],
      [t.factPartialDuration, row.partial_duration_s ? durationText(row.partial_duration_s, t) : null],
      [t.factTotalDuration, row.total_duration_s ? durationText(row.total_duration_s, t) : null],
      [t.factSaros, sarosText(row)],
    ]);
    return;
  }
  fill(list, [
    [t.factLunation, row.lunation],
    [t.factKind, t.kinds[row.kind] || row.kind],
    ...greatestRows(row, t, language),
    [t.factGreatestTt, row.greatest_tt ? civilText(row.greatest_tt) : null],
    [t.factDeltaT, row.delta_t_s ? t.seconds(row.delta_t_s) : null],
    [t.factGamma, row.gamma],
    [t.factMagnitude, row.magnitude],
    [t.factPlace, row.lat ? placeText(row.lat, row.lon, t) : null],
    [t.factWidth, row.path_width_km ? t.km(row.path_width_km) : null],
    [t.factDuration, row.central_duration_s ? durationText(row.central_duration_s, t) : null],
    [t.factSaros, sarosText(row)],
  ]);
}

// The kind a place sees: the table's code (T, A, P, and N for the Moon's;
// empty when none), or its word in the program's older tables (total,
// annular, partial, none).
const kKindHereCodes = { total: 'T', annular: 'A', partial: 'P', none: '' };
export const kindHereCode = row => (row.kind_here in kKindHereCodes ? kKindHereCodes[row.kind_here] : row.kind_here);
export const seenHere = row => kindHereCode(row) !== '';
export const kindHereText = (row, t, lunar = false) => (lunar ? t.lunarKinds : t.kindsHere)[kindHereCode(row)] || row.kind_here;

// The contacts a place sees, in the order they come: the Sun's, and the
// Moon's (the same everywhere, seen where the Moon is up).
export const kContacts = ['c1', 'c2', 'max', 'c3', 'c4'];
export const kLunarContacts = ['p1', 'u1', 'u2', 'greatest', 'u3', 'u4', 'p4'];

// An altitude in degrees, marked when below the horizon.
const altitudeText = (a, t) => (a === undefined || a === '' ? '' : Number(a) < 0 ? `${a}° (${t.belowHorizon})` : `${a}°`);

// A table of class `className` with a header cell for each of `heads`, and
// its body to fill.
export function tableWithHead(className, heads) {
  const table = document.createElement('table');
  table.className = className;
  const head = table.createTHead().insertRow();
  for (const name of heads) {
    const cell = document.createElement('th');
    cell.scope = 'col';
    cell.textContent = name;
    head.append(cell);
  }
  return { table, body: table.createTBody() };
}

// A table of contacts: each a row of its name, its UT, the browser's time,
// and what `more` gives for it (the cells after those).
function contactsTable(row, contacts, names, heads, more, language) {
  const { table, body } = tableWithHead('contacts', heads);
  for (const contact of contacts) {
    const instant = row[`${contact}_ut`];
    if (!instant) continue;
    const line = body.insertRow();
    line.dataset.contact = contact;
    const name = document.createElement('th');
    name.scope = 'row';
    name.textContent = names[contact];
    line.append(name);
    // Each cell names its column too, for a phone's screen, where the
    // cells of a row stand one under the other (page.css).
    for (const [i, text] of [clockOf(instant), localText(instant, language), ...more(contact)].entries()) {
      const cell = line.insertCell();
      cell.textContent = text;
      cell.dataset.label = heads[i + 1];
    }
  }
  return table;
}

// The heading that names the place, and the words when nothing is seen there.
function localHeading(box, row, caption, t) {
  box.replaceChildren();
  const heading = document.createElement('p');
  heading.className = 'local-heading';
  heading.textContent = caption;
  box.append(heading);
  if (row && seenHere(row)) return true;
  const none = document.createElement('p');
  none.textContent = t.localNone;
  box.append(none);
  return false;
}

// The eclipse of the Sun seen from a place: a table of the contacts with
// UT, the browser's time and the Sun's altitude, then magnitude,
// obscuration and the duration. `caption` names the place.
export function showLocalFacts(box, row, caption, t, language) {
  if (!localHeading(box, row && row.max_ut ? row : null, caption, t)) return;
  box.append(contactsTable(row, kContacts, t.contacts, [t.contact, t.timeUt, t.timeLocal, t.sunAltitude],
                           contact => [altitudeText(row[`sun_alt_${contact}`], t)], language));
  const more = document.createElement('dl');
  fill(more, [
    [t.factKind, kindHereText(row, t)],
    [t.magnitudeHere, row.magnitude_max || row.magnitude],
    [t.obscuration, (row.obscuration_max || row.obscuration)
      ? `${(Number(row.obscuration_max || row.obscuration) * 100).toFixed(1)} %` : null],
    [t.durationHere, row.duration_s ? durationText(row.duration_s, t) : null],
  ]);
  box.append(more);
}

// The eclipse of the Moon seen from a place (--lunar --info --at --csv): its
// contacts with UT, the browser's time and the Moon's altitude and azimuth,
// then the deepest phase seen, moonrise or moonset and the magnitudes seen.
export function showLunarLocalFacts(box, row, caption, t, language) {
  if (!localHeading(box, row, caption, t)) return;
  box.append(contactsTable(row, kLunarContacts, t.lunarContacts,
                           [t.contact, t.timeUt, t.timeLocal, t.moonAltitude, t.moonAzimuth],
                           contact => [altitudeText(row[`moon_alt_${contact}`], t),
                                       row[`moon_az_${contact}`] ? `${row[`moon_az_${contact}`]}°` : ''], language));
  const when = instant => (instant ? `${clockOf(instant)} UT (${localText(instant, language)})` : null);
  const more = document.createElement('dl');
  fill(more, [
    [t.factKind, kindHereText(row, t, true)],
    [t.moonrise, when(row.moonrise_ut)],
    [t.moonset, when(row.moonset_ut)],
    [t.penumbralMagnitudeSeen, row.penumbral_magnitude_seen],
    [t.umbralMagnitudeSeen, kindHereCode(row) === 'N' ? null : row.umbral_magnitude_seen],
  ]);
  box.append(more);
}
