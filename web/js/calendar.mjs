// The two calendars of the program's tables. Their ISO 8601 instants count
// in the proleptic Gregorian calendar, with astronomical years of any
// number of digits and a sign below 0 and above 9999 ("-4000-05-21T23:04:10Z",
// "+13615-01-02T…"); the date line, the reports, `civil_date` and --date
// count in the civil calendar: the Julian before 1582 October 15, the
// Gregorian from then on ("1185/05/01"). Days are counted as Julian day
// numbers (Fliegel and Van Flandern, Communications of the ACM 11, 657,
// 1968; the inverse after Richards, in the Explanatory Supplement to the
// Astronomical Almanac, 3rd ed., 2013, section 15.11).

const floorDiv = (a, b) => Math.floor(a / b);

// The day number of a date (year astronomical, month 1 to 12) in the
// Gregorian or the Julian calendar.
export function gregorianDay(year, month, day) {
  const a = floorDiv(14 - month, 12);
  const y = year + 4800 - a;
  const m = month + 12 * a - 3;
  return day + floorDiv(153 * m + 2, 5) + 365 * y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) - 32045;
}

export function julianDay(year, month, day) {
  const a = floorDiv(14 - month, 12);
  const y = year + 4800 - a;
  const m = month + 12 * a - 3;
  return day + floorDiv(153 * m + 2, 5) + 365 * y + floorDiv(y, 4) - 32083;
}

// 1582 October 15, the first day of the Gregorian calendar.
const kReformDay = gregorianDay(1582, 10, 15);

// The day number of a civil date.
export function civilDay(year, month, day) {
  const gregorian = gregorianDay(year, month, day);
  return gregorian >= kReformDay ? gregorian : julianDay(year, month, day);
}

// The civil date of a day number: { year, month, day }.
export function civilDateOfDay(number) {
  let c, century = 0;
  if (number >= kReformDay) {
    const a = number + 32044;
    century = floorDiv(4 * a + 3, 146097);
    c = a - floorDiv(146097 * century, 4);
  } else {
    c = number + 32082;
  }
  const d = floorDiv(4 * c + 3, 1461);
  const e = c - floorDiv(1461 * d, 4);
  const m = floorDiv(5 * e + 2, 153);
  return {
    year: 100 * century + d - 4800 + floorDiv(m, 10),
    month: m + 3 - 12 * floorDiv(m, 10),
    day: e - floorDiv(153 * m + 2, 5) + 1,
  };
}

// An ISO instant of the tables as { year, month, day, clock, seconds }
// (`clock` "HH:MM:SS[.s]" as written, `seconds` into the day), or null.
export function readInstant(text) {
  const m = /^([+-]?\d{4,})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d(?:\.\d+)?)Z?$/.exec(text || '');
  if (!m) return null;
  const [year, month, day, hour, minute] = m.slice(1, 6).map(Number);
  return { year, month, day, clock: `${m[4]}:${m[5]}:${m[6]}`, seconds: hour * 3600 + minute * 60 + Number(m[6]) };
}

// A civil date as the date line writes it ("YYYY/MM/DD") as { year, month, day }, or null.
export function readCivilDate(text) {
  const m = /^(-?\d+)\/(\d\d)\/(\d\d)$/.exec(text || '');
  return m ? { year: Number(m[1]), month: Number(m[2]), day: Number(m[3]) } : null;
}

const two = n => String(n).padStart(2, '0');

// A civil date as the date line writes it: the year in four digits at least
// (three after a minus sign), "1185/05/01", "-4000/04/19", "-005/03/01".
export function civilDateText({ year, month, day }) {
  const y = year < 0 ? '-' + String(-year).padStart(3, '0') : String(year).padStart(4, '0');
  return `${y}/${two(month)}/${two(day)}`;
}

// The same as --date and the address's date= take it: "1185-05-01".
export const dateWord = civilDate => civilDate.replace(/\//g, '-');

// An ISO instant as seconds on one count with civilSeconds (for ordering
// instants of either calendar), or NaN.
export function instantSeconds(text) {
  const i = readInstant(text);
  return i ? gregorianDay(i.year, i.month, i.day) * 86400 + i.seconds : NaN;
}

// The program's date line ("YYYY/MM/DD  HH:MM:SS", civil) as seconds on
// that count, or NaN.
export function civilSeconds(line) {
  const m = /^(-?\d+)\/(\d\d)\/(\d\d)\s+(\d\d):(\d\d):(\d\d(?:\.\d+)?)/.exec(line || '');
  if (!m) return NaN;
  const [year, month, day, hour, minute] = m.slice(1, 6).map(Number);
  return civilDay(year, month, day) * 86400 + hour * 3600 + minute * 60 + Number(m[6]);
}

// An ISO instant in the civil calendar, "YYYY/MM/DD HH:MM:SS[.s]" (its clock
// as written). `civilDate`, the table's own civil date of that instant
// where it has one, names the day; where the instant was rounded over
// midnight into the next day, or without it, the day is the instant's own.
export function civilText(text, civilDate = null) {
  const i = readInstant(text);
  if (!i) return text || '';
  const number = gregorianDay(i.year, i.month, i.day);
  const given = readCivilDate(civilDate);
  const date = given && civilDay(given.year, given.month, given.day) === number ? given : civilDateOfDay(number);
  return `${civilDateText(date)} ${i.clock}`;
}

// Whether an ISO instant's date is the same in both calendars (from 1582
// October 15 on), so that it needs no second form.
export function gregorianOnly(text) {
  const i = readInstant(text);
  return i !== null && gregorianDay(i.year, i.month, i.day) >= kReformDay;
}
