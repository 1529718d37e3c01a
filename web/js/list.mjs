// The list of eclipses: from the program's table of eclipses of a span of
// years (--list FROM TO --csv, with --precise or --facts), or of those seen
// from a place (--list FROM TO --at LAT,LON --csv); without "no eclipse"
// rows, filtered by kind, from today on unless the years are given; each
// row a link that opens its eclipse. Dates are civil, as the program's
// date line and --date count them (calendar.mjs).
import { civilText, dateWord, instantSeconds } from './calendar.mjs';
import { kindHereText, readCsv, seenHere, tableWithHead } from './facts.mjs';

// The kinds of the table by the groups the filter offers.
export const kKindOfGroup = { T: 'total', Tn: 'total', A: 'annular', An: 'annular', H: 'hybrid', P: 'partial' };
// and those of the Moon's (with --lunar): penumbral ones are shown with the partial.
const kLunarKindOfGroup = { T: 'total', P: 'partial', N: 'partial' };

// How many years the list of upcoming eclipses runs from this year.
export const kUpcomingYears = 10;

// The program's words for the list of `years` ([from, to]) as `state` asks;
// `here` false leaves the place out (the list of the eclipses everywhere).
export function listWords(state, years, here = state.seen) {
  const words = ['--list', String(years[0]), String(years[1]), '--csv', state.precise ? '--precise' : '--facts'];
  if (state.lunar) words.push('--lunar');
  if (here && state.at) words.push('--at', state.at);
  return words;
}

// The instant a row is listed by: the maximum at the place, or greatest eclipse.
const rowInstant = row => row.max_ut || row.greatest_ut;

// The civil date of a row, "YYYY/MM/DD", from its own `civil_date` where
// it has one.
export const rowDate = row => civilText(rowInstant(row), row.civil_date).split(' ')[0];

// The kinds of a table's rows: lunation to kind.
export const kindsOf = lines => new Map(readCsv(lines).map(row => [row.lunation, row.kind]));

// The rows to show: eclipses of the kinds wanted, from `today` on (an ISO
// date; null: the whole span), never a row of kind none. Rows of a place's
// list (`local`) carry the kind seen there and are those seen; their
// eclipse's kind, for the filter, is `kindOf`'s (lunation to kind).
export function listRows(lines, { kinds, today, local, lunar, kindOf = null }) {
  const wanted = kinds ? kinds.split(',') : null;
  const groups = lunar ? kLunarKindOfGroup : kKindOfGroup;
  const from = today ? instantSeconds(`${today}T00:00:00Z`) : null;
  return readCsv(lines).filter(row => {
    const instant = rowInstant(row);
    if (!instant) return false;
    if (from !== null && !(instantSeconds(instant) >= from)) return false;
    if (local && !seenHere(row)) return false;
    const kind = local ? (kindOf && kindOf.get(row.lunation)) : row.kind;
    if (!(kind in groups)) return false;
    return !wanted || wanted.includes(groups[kind]);
  });
}

// A row's magnitude: the Sun's, or the Moon's umbral one; for an eclipse
// of the Moon in the penumbra only, whose umbral magnitude is below zero,
// the penumbral one, said so.
function magnitudeText(row, local, lunar, t) {
  if (!lunar) return (local ? row.magnitude_max : row.magnitude) || '';
  const kind = local ? row.kind_here : row.kind;
  const suffix = local ? '_seen' : '';
  if (kind === 'N') return t.penumbralMagnitude(row[`penumbral_magnitude${suffix}`]);
  return row[`umbral_magnitude${suffix}`] || '';
}

// The table of rows in `box`: each row's date a link to `addressOf(row)`,
// which `open(row)` follows; the eclipse `shown` (a lunation) marked.
export function showList(box, rows, { local, lunar, shown, t, addressOf, open }) {
  box.replaceChildren();
  if (rows.length === 0) {
    const empty = document.createElement('p');
    empty.textContent = t.listEmpty;
    box.append(empty);
    return;
  }
  const { table, body } = tableWithHead('eclipses', [local ? t.listMaxHere : t.listDate, t.listKind,
                                                      lunar ? t.listMagnitudeLunar : t.listMagnitude]);
  for (const row of rows) {
    const line = body.insertRow();
    line.dataset.lunation = row.lunation;
    if (row.lunation === shown) line.className = 'shown';
    const link = document.createElement('a');
    link.href = addressOf(row);
    // The date and the clock to the minute.
    link.textContent = civilText(rowInstant(row), row.civil_date).replace(/:\d\d(\.\d+)?$/, '');
    link.addEventListener('click', event => {
      if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
      event.preventDefault();
      open(row);
    });
    line.insertCell().append(link);
    const kinds = lunar ? t.lunarKinds : t.kinds;
    line.insertCell().textContent = local ? kindHereText(row, t, lunar) : kinds[row.kind] || row.kind;
    line.insertCell().textContent = magnitudeText(row, local, lunar, t);
  }
  box.append(table);
}

// The address's date= of a row: its civil date.
export const rowDateWord = row => dateWord(rowDate(row));
