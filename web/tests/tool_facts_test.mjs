// The page's tools beside the show, held against the desktop program: the
// precise mode and its files, one instance of the program, what the first
// view costs, the place from the globe and the map, the list, and the
// downloads of the path, the GIF and a video.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { test } from 'node:test';

import { desktop, downloadsOf, openPage, phase, takeSent, tempDir } from './harness.mjs';
import { csvRows, dataset, lines, text } from './page_view.mjs';

const kDallas = '32.78,-96.80';
const kPlaceColor = [85, 255, 85];  // 10, the place's cross on the globe
const kFirstViewBytes = 400 * 1024;
const kFrames = 195;


// What a page's program prints for `words`, run in the page's own instance.
const pageRun = (page, words) => page.evaluate(w => window.korventaProgram.run(w), words);

test('the precise facts of 2024 April 8 at Dallas: C2 at 18:40:4x UT, totality 3 min 5x s, as the desktop\'s', async () => {
  const { page, errors } = await openPage(`date=2024-04-08&precise&at=${kDallas}&fps=0`, { timezone: 'America/Chicago' });
  await phase(page, 'waiting');
  const local = await page.$$eval('#local tbody tr', rows => Object.fromEntries(rows.map(row =>
    [row.dataset.contact, [...row.cells].map(cell => cell.textContent)])));
  assert.match(local.c2[1], /^18:40:4\d/);
  assert.match(await text(page, '#local dl'), /Totality or annularity3 min 5\d\.\d s/);
  // The page's instants are the desktop's precise mode's, to the tenth of a second.
  const wanted = csvRows(desktop(['--date', '2024-04-08', '--info', '--precise', '--at', kDallas, '--csv']).out)[0];
  assert.equal(local.c1[1], wanted.c1_ut.slice(11, 21));
  assert.equal(local.c4[1], wanted.c4_ut.slice(11, 21));
  assert.match(await text(page, '#facts'), /Greatest eclipse \(UT\)2024\/04\/08 18:17:20\.3Greatest eclipse \(your time zone\)2024\/04\/08 13:17:20\.3 GMT-5/);
  // Each contact also in the browser's time zone, written as UT is, to the
  // same tenth of a second.
  for (const [name, [, ut, own]] of Object.entries(local)) {
    const hour = String(Number(ut.slice(0, 2)) - 5).padStart(2, '0');
    assert.equal(own, `2024/04/08 ${hour}${ut.slice(2)} GMT-5`, name);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('the precise mode\'s instants of 1900-2100 in the page are the desktop\'s within a second', async () => {
  const { page, errors } = await openPage('date=2024-04-08&precise&adapter=none');
  await phase(page, 'refused');
  const words = ['--list', '1900', '2100', '--csv', '--precise'];
  const shown = lines((await pageRun(page, words)).out.join('\n'));
  const wanted = lines(desktop(words).out);
  assert.equal(shown.length, wanted.length);
  const seconds = row => Date.parse(`${row.split(',')[2]}Z`.replace(/ZZ$/, 'Z')) / 1000;
  let worst = 0;
  for (let i = 1; i < wanted.length; ++i) {
    assert.equal(shown[i].split(',')[0], wanted[i].split(',')[0], wanted[i]);
    worst = Math.max(worst, Math.abs(seconds(shown[i]) - seconds(wanted[i])));
  }
  assert.ok(worst < 1, `${worst} s`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('one instance of the program for the facts, the list and the show; the first view compressed, within 400 KB, without the ephemeris files', async () => {
  takeSent();
  const { page, errors } = await openPage('lunation=1232&fps=0');
  await phase(page, 'waiting');
  const sent = takeSent();
  const bytes = sent.reduce((sum, answer) => sum + answer.bytes, 0);
  assert.ok(bytes <= kFirstViewBytes, `${bytes} bytes: ${JSON.stringify(sent)}`);
  assert.ok(!sent.some(answer => answer.path.startsWith('/ephe/')), 'no ephemeris file');
  for (const name of ['/korventa.wasm', '/korventa.js', '/korventa.data', '/js/page.mjs']) {
    assert.equal(sent.find(answer => answer.path === name).encoding, 'br', name);
  }
  assert.equal(sent.filter(answer => answer.path === '/korventa.wasm').length, 1, 'the module fetched once');
  // The facts, the list and the show ran in the one module, whose memory
  // the page measures.
  const memory = await page.evaluate(() => window.korventaProgram.module().HEAP8.length);
  assert.ok(memory <= 32 << 20, `${memory} bytes of memory`);

  // The precise mode fetches its two files when it is first chosen, once.
  await page.click('#choice input[name=precise]');
  await page.waitForFunction(() => /\(TT\)/.test(document.getElementById('report').textContent));
  await page.click('#choice input[name=precise]');
  await page.click('#choice input[name=precise]');
  await page.waitForFunction(() => /\(TT\)/.test(document.getElementById('report').textContent));
  const files = takeSent().filter(answer => answer.path.startsWith('/ephe/')).map(answer => answer.path).sort();
  assert.deepEqual(files, ['/ephe/semo_18.se1', '/ephe/sepl_18.se1']);
  assert.deepEqual(errors, []);
  await page.close();
});

// The place's cross on the picture on show: the centre of its pixels.
function crossCentre(page) {
  return page.evaluate(color => {
    const stored = window.korventaView.stored;
    const { data } = stored.getContext('2d').getImageData(0, 0, stored.width, stored.height);
    let sx = 0, sy = 0, n = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] === color[0] && data[i + 1] === color[1] && data[i + 2] === color[2]) {
        sx += (i / 4) % stored.width;
        sy += Math.floor(i / 4 / stored.width);
        ++n;
      }
    }
    return n ? [sx / n, sy / n, n] : null;
  }, kPlaceColor);
}

// The page's point of the stored picture's pixel (x, y).
const pagePoint = (page, [x, y]) => page.evaluate(([px, py]) => {
  const box = document.getElementById('screen').getBoundingClientRect();
  const stored = window.korventaView.stored;
  return [box.left + (px + 0.5) / stored.width * box.width, box.top + (py + 0.5) / stored.height * box.height];
}, [x, y]);

test('a click on the globe names the place under it: the program\'s own cross comes back as its place', async () => {
  // The Sun's globe, and the Moon's: the Earth seen from the Moon on the
  // left half, the sky on the right (both beside the globe).
  const cases = [
    { query: `lunation=1537&at=${kDallas}&frame=120`, beside: [[2, 340]] },
    { query: `date=2024-04-08&precise&at=${kDallas}&frame=120`, beside: [[2, 340]] },
    { query: `lunation=1537&at=${kDallas}&adapter=vga&frame=120`, beside: [[2, 340]] },
    { query: `lunar&lunation=1548&at=${kDallas}&frame=40`, beside: [[2, 340], [480, 192]] },
    { query: `lunar&date=2025-03-14&precise&at=${kDallas}&adapter=vga&frame=150`, beside: [[2, 340], [480, 192]] },
  ];
  for (const { query, beside } of cases) {
    const frame = new URLSearchParams(query).get('frame');
    const picture = String(Number(frame) + 2);
    const { page, errors } = await openPage(query);
    await page.waitForFunction(p => document.body.dataset.picture === p, {}, picture);
    const cross = await crossCentre(page);
    assert.ok(cross && cross[2] >= 10, `${query}: the cross ${cross}`);
    const [x, y] = await pagePoint(page, cross);
    const shown = Number((await dataset(page)).pictures);
    await page.mouse.click(x, y);
    await page.waitForFunction(before => location.search !== before, {}, `?${query}`);
    const at = new URLSearchParams(new URL(page.url()).search).get('at').split(',').map(Number);
    assert.ok(Math.abs(at[0] - 32.78) < 1 && Math.abs(at[1] + 96.80) < 1, `${query}: ${at}`);
    // The show goes on from the same frame, paused, with the place marked anew.
    await page.waitForFunction((n, p) => Number(document.body.dataset.pictures) > n && document.body.dataset.picture === p,
                               {}, shown, picture);
    assert.equal(new URL(page.url()).searchParams.get('frame'), frame);
    // Beside the globe: no place, the place kept.
    const placed = new URL(page.url()).searchParams.get('at');
    for (const point of beside) {
      await page.evaluate(() => { document.getElementById('status').textContent = ''; });
      const [bx, by] = await pagePoint(page, point);
      await page.mouse.click(bx, by);
      await page.waitForFunction(() => /beside the globe/.test(document.getElementById('status').textContent));
      assert.equal(new URL(page.url()).searchParams.get('at'), placed, query);
    }
    assert.deepEqual(errors, [], query);
    await page.close();
  }
});

test('the Moon\'s globe clicked at its centre at greatest eclipse names the place with the Moon in the zenith, as the desktop\'s facts', async () => {
  const row = csvRows(desktop(['--lunar', '1548', '--info', '--csv']).out)[0];
  // The frames are two minutes apart from greatest eclipse, the 94th of this show.
  const { page, errors } = await openPage('lunar&lunation=1548&frame=94');
  await page.waitForFunction(() => document.body.dataset.picture === '96');
  assert.equal(await text(page, '#caption'), `2025/03/14  ${row.greatest_ut.slice(11, 19)} UT`);
  // The globe's centre on the left quarter line at 11/20 of the height.
  const [x, y] = await pagePoint(page, [640 / 4, Math.floor(350 * 11 / 20)]);
  await page.mouse.click(x, y);
  await page.waitForFunction(() => new URLSearchParams(location.search).has('at'));
  const at = new URL(page.url()).searchParams.get('at').split(',').map(Number);
  assert.ok(Math.abs(at[0] - Number(row.zenith_lat)) < 0.6 && Math.abs(at[1] - Number(row.zenith_lon)) < 0.6,
            `${at} for ${row.zenith_lat},${row.zenith_lon}`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the map shows the umbral path, its limits and the place; a click on it names a place; zoom and pan', async () => {
  const { page, errors } = await openPage(`date=2024-04-08&precise&at=${kDallas}&fps=0`, { viewport: { width: 1400, height: 3000 } });
  await page.waitForSelector('#map svg .central-line');
  const drawn = await page.$$eval('#map svg path', paths => paths.map(p => p.getAttribute('class')));
  for (const cls of ['sea', 'land', 'umbral-path', 'central-line', 'umbral-limit', 'penumbral-limit']) {
    assert.ok(drawn.includes(cls), `${cls} in ${drawn}`);
  }
  assert.ok(await page.$('#map svg .place'), 'the place');
  // Land is hatched, not only coloured.
  assert.equal(await page.$eval('#map svg .land', p => getComputedStyle(p).fill), 'url("#land-hatch")');
  const zoomed = async () => page.$eval('#map svg g', g => g.getAttribute('transform'));
  await page.click('#zoom-in');
  assert.match(await zoomed(), /scale\(1\.6\)/);
  const box = await page.$eval('#map svg', svg => { const r = svg.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; });
  await page.mouse.move(box[0] + box[2] / 2, box[1] + box[3] / 2);
  await page.mouse.down();
  await page.mouse.move(box[0] + box[2] / 2 + 40, box[1] + box[3] / 2 + 20, { steps: 4 });
  await page.mouse.up();
  assert.notEqual(await zoomed(), 'translate(-288,-150) scale(1.6)');
  await page.click('#zoom-reset');
  assert.equal(await zoomed(), 'translate(0,0) scale(1)');
  // The middle of the map is near 0° N 0° E in this projection.
  await page.mouse.click(box[0] + box[2] / 2, box[1] + box[3] / 2);
  await page.waitForFunction(() => /[?&]at=-?0(\.\d+)?,-?0(\.\d+)?(&|$)/.test(location.search));
  assert.deepEqual(errors, []);
  await page.close();
});

// Ticks or unticks the filter's box of `kind` and waits for the address to
// say so, so that each click is taken before the next (a click sent while
// the list is laid out anew may land beside its box).
async function toggleKind(page, kind) {
  const ticked = await page.$eval(`#kinds input[value=${kind}]`, box => { box.click(); return box.checked; });
  await page.waitForFunction((k, on) => {
    const kinds = new URLSearchParams(location.search).get('kinds');
    return on ? kinds === null || kinds.split(',').includes(k) : kinds !== null && !kinds.split(',').includes(k);
  }, {}, kind, ticked);
}

test('the list from today on, without eclipses of kind none, filtered by kind and by the place', async () => {
  const { page, errors } = await openPage(`lunation=1232&fps=0&at=${kDallas}`);
  await phase(page, 'waiting');
  const year = new Date().getUTCFullYear();
  const today = new Date().toISOString().slice(0, 10);
  const all = csvRows(desktop(['--list', String(year), String(year + 10), '--csv', '--facts']).out);
  const table = all.filter(row => row.kind !== '-' && row.greatest_ut.slice(0, 10) >= today);
  const total = new Set(all.filter(row => row.kind === 'T' || row.kind === 'Tn').map(row => row.lunation));
  const rows = () => page.$$eval('#list tbody tr', trs => trs.map(tr => [tr.dataset.lunation, tr.cells[1].textContent]));
  assert.deepEqual((await rows()).map(r => r[0]), table.map(row => row.lunation));
  assert.equal(await text(page, '#list-title'), 'Upcoming eclipses');
  // Only the total ones: the address says so.
  for (const kind of ['annular', 'hybrid', 'partial']) await toggleKind(page, kind);
  await page.waitForFunction(() => /[?&]kinds=total(&|$)/.test(location.search));
  assert.deepEqual((await rows()).map(r => r[0]), table.filter(row => row.kind === 'T' || row.kind === 'Tn').map(row => row.lunation));
  // Those seen from the place: the desktop's --list --at, still only the total ones.
  await page.click('#seen');
  await page.waitForFunction(() => /[?&]seen(&|$)/.test(location.search));
  const seen = csvRows(desktop(['--list', String(year), String(year + 10), '--csv', '--facts', '--at', kDallas]).out)
    .filter(row => row.max_ut.slice(0, 10) >= today && row.kind_here !== '');
  assert.deepEqual((await rows()).map(r => r[0]), seen.filter(row => total.has(row.lunation)).map(row => row.lunation));
  // Every kind again: every eclipse seen.
  for (const kind of ['annular', 'hybrid', 'partial']) await toggleKind(page, kind);
  await page.waitForFunction(() => !/[?&]kinds=/.test(location.search));
  assert.deepEqual((await rows()).map(r => r[0]), seen.map(row => row.lunation));
  assert.deepEqual(errors, []);
  await page.close();
});

// A video's codec, picture size and the times of its frames (s), by ffprobe.
function videoFrames(file) {
  const probe = spawnSync('ffprobe', ['-v', 'error', '-select_streams', 'v:0', '-show_entries',
                                      'stream=codec_name,width,height:frame=pts_time', '-of', 'json', file], { encoding: 'utf8' });
  assert.equal(probe.status, 0, probe.stderr);
  const { streams: [stream], frames } = JSON.parse(probe.stdout);
  return { codec: stream.codec_name, width: stream.width, height: stream.height, times: frames.map(f => Number(f.pts_time)) };
}

// Two GeoJSON texts alike but for coordinates within `tolerance` degrees
// (the page's mathematics library rounds a few last bits otherwise than
// the desktop's).
function assertSamePath(a, b, tolerance) {
  const walk = (x, y, where) => {
    if (typeof x === 'number' && typeof y === 'number') {
      assert.ok(Math.abs(x - y) <= tolerance, `${where}: ${x} and ${y}`);
    } else if (Array.isArray(x) || (x && typeof x === 'object')) {
      assert.deepEqual(Object.keys(x), Object.keys(y), where);
      for (const key of Object.keys(x)) walk(x[key], y[key], `${where}.${key}`);
    } else {
      assert.equal(x, y, where);
    }
  };
  walk(JSON.parse(a), JSON.parse(b), 'path');
}

test('downloads: the path as the desktop writes it, the GIF as the desktop records it, a WebM video at 4:3 of every picture', async () => {
  const fs = await import('node:fs');
  const dir = tempDir('path');
  for (const precise of [false, true]) {
    const { page, errors } = await openPage(`lunation=1537&fps=0${precise ? '&precise' : ''}`);
    await phase(page, 'waiting');
    const downloads = await downloadsOf(page);
    await page.click('#get-geojson');
    const geojson = await downloads.file('korventa-1537.geojson');
    desktop(['1537', ...(precise ? ['--precise'] : []), '--path', `${dir}/path.geojson`]);
    assertSamePath(geojson.toString(), fs.readFileSync(`${dir}/path.geojson`, 'utf8'), 1e-4);
    if (!precise) {
      await page.click('#get-gif');
      const gif = await downloads.file('korventa-1537.gif');
      desktop(['1537', '--fps', '0', '--headless', '--record', `${dir}/show.gif`]);
      assert.deepEqual(gif, fs.readFileSync(`${dir}/show.gif`));
      // The show goes on after the recording.
      await phase(page, 'running', 'waiting');

      // The video: every picture of the show one frame, at 4:3. At fps=0
      // the show recorded runs at the desktop video's 50 frames a second.
      await page.click('#get-video');
      const file = `${dir}/show.webm`;
      fs.writeFileSync(file, await downloads.file('korventa-1537.webm'));
      // The show recorded, from its start, is at its last picture.
      const shown = Number((await dataset(page)).picture);
      const video = videoFrames(file);
      assert.deepEqual([video.codec, video.width, video.height], ['vp9', 960, 720]);
      // The 198 pictures (the new mode's blank screen, the title, 195
      // frames, the closing screen) and the closing screen once more at its
      // end; the recorder chromium had at first lost one picture in five.
      assert.equal(shown, 198);
      assert.ok(video.times.length >= shown + 1 - 2 && video.times.length <= shown + 1, `${video.times.length} frames`);
      // The title two seconds, then the frames at 1/50 s (the show may be
      // late, never early by more than a frame against its first), the
      // closing screen four seconds.
      const gaps = video.times.slice(1).map((time, i) => time - video.times[i]);
      const title = gaps.findIndex(gap => gap > 1.5);
      assert.ok(gaps[title] >= 1.99, `the title held ${gaps[title]} s`);
      const frames = gaps.slice(title + 1, -2).reduce((sum, gap) => sum + gap, 0);
      assert.ok(frames >= (kFrames - 2) / 50 - 0.001, `the frames over ${frames} s`);
      assert.ok(gaps[gaps.length - 1] >= 3.99, `the closing screen held ${gaps[gaps.length - 1]} s`);
      assert.equal((await dataset(page)).phase, 'waiting');
    }
    await downloads.detach();
    assert.deepEqual(errors, []);
    await page.close();
  }
});

test('an eclipse of the Moon (lunar): the desktop\'s report, its facts and the list of the Moon\'s eclipses', async () => {
  const { page, errors } = await openPage('lunar&lunation=1548&fps=0&from=2025&to=2026');
  await phase(page, 'waiting', 'ended');
  assert.deepEqual(lines(await text(page, '#report')), lines(desktop(['--lunar', '1548', '--info']).out));
  assert.match(await text(page, '#facts'), /^Lunation1548Kindtotal/);
  const table = csvRows(desktop(['--lunar', '--list', '2025', '2026', '--csv', '--facts']).out).map(row => row.lunation);
  assert.deepEqual(await page.$$eval('#list tbody tr', trs => trs.map(tr => tr.dataset.lunation)), table);
  assert.equal(await page.$eval('#get-geojson', b => b.disabled), true, 'no path on the Earth');
  assert.deepEqual(errors, []);
  await page.close();
});

// The clock of an ISO instant to the minute, "HH:MM".
const minuteOf = instant => /T(\d\d:\d\d)/.exec(instant)[1];

test('dates in the civil calendar, as the date line and --date count them: before 1582, below year 0, of five digits', async () => {
  const cases = [
    { query: 'from=1180&to=1190', words: [] },
    { query: 'from=-4000&to=-3995', words: [] },
    { query: 'from=-10&to=-5', words: [] },
    { query: 'from=13615&to=13617', words: [] },
    { query: 'lunar&from=-4000&to=-3998', words: ['--lunar'] },
  ];
  for (const c of cases) {
    const { page, errors } = await openPage(`${c.query}&fps=0`);
    await phase(page, 'running', 'waiting');
    const [from, to] = /from=(-?\d+)&to=(-?\d+)/.exec(c.query).slice(1);
    const wanted = csvRows(desktop([...c.words, '--list', from, to, '--csv', '--facts']).out).filter(row => row.kind !== '-');
    const rows = await page.$$eval('#list tbody tr', trs => trs.map(tr => ({
      lunation: tr.dataset.lunation, text: tr.querySelector('a').textContent, href: tr.querySelector('a').getAttribute('href'),
    })));
    assert.deepEqual(rows.map(row => row.lunation), wanted.map(row => row.lunation), c.query);
    for (const [i, row] of rows.entries()) {
      const { civil_date: date, greatest_ut: ut, lunation } = wanted[i];
      assert.equal(row.text, `${date} ${minuteOf(ut)}`, c.query);
      const word = date.replace(/\//g, '-');
      assert.equal(new URLSearchParams(row.href.split('?')[1]).get('date'), word, c.query);
      // The date of the link opens that very eclipse.
      const opened = csvRows((await pageRun(page, [...c.words, '--date', word, '--info', '--csv', '--facts'])).out.join('\n'));
      assert.equal(opened[0].lunation, lunation, `${c.query}: ${word}`);
    }
    assert.deepEqual(errors, [], c.query);
    await page.close();
  }

  // The default eclipse, 1185 May 1 (Julian): its facts in the civil
  // calendar as its report, the table's ISO instant beside them, so named.
  const { page, errors } = await openPage('from=-4000&to=-3995&fps=0');
  await phase(page, 'running', 'waiting');
  const row = csvRows(desktop(['--info', '--csv', '--facts']).out)[0];
  assert.equal(row.civil_date, '1185/05/01');
  const facts = await text(page, '#facts');
  assert.ok(facts.includes(`Greatest eclipse (UT)1185/05/01 ${row.greatest_ut.slice(11, 21)}`), facts);
  assert.ok(facts.includes(`Greatest eclipse (UT, ISO 8601, proleptic Gregorian)${row.greatest_ut}`), facts);
  assert.ok(facts.includes('Greatest eclipse (TT)1185/05/01 '), facts);
  assert.match(await text(page, '#report'), /\(universal time, UT\): 1185\/05\/01 /);
  // A row picked: its eclipse opens, 32 days from the ISO date.
  await page.click('#list tr[data-lunation="-72956"] a');
  await page.waitForFunction(() => /^Lunation:\s+-72956\n/.test(document.getElementById('report').textContent));
  assert.match(page.url(), /[?&]date=-3999-06-12&/);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the list holds to what it is asked: the Moon\'s eclipses once ticked, the kinds also among those seen from a place', async () => {
  // By control: the Moon's eclipses, and the Sun's again.
  const { page, errors } = await openPage('lunation=1232&from=1999&to=2001&fps=0');
  await phase(page, 'running', 'waiting');
  const lunations = () => page.$$eval('#list tbody tr', trs => trs.map(tr => tr.dataset.lunation));
  const solar = csvRows(desktop(['--list', '1999', '2001', '--csv', '--facts']).out).filter(row => row.kind !== '-');
  const lunar = csvRows(desktop(['--lunar', '--list', '1999', '2001', '--csv', '--facts']).out);
  assert.deepEqual(await lunations(), solar.map(row => row.lunation));
  await page.click('#choice input[name=lunar]');
  await page.waitForFunction(() => /[?&]lunar(&|$)/.test(location.search));
  assert.deepEqual(await lunations(), lunar.map(row => row.lunation));
  await page.click('#choice input[name=lunar]');
  await page.waitForFunction(() => !/[?&]lunar(&|$)/.test(location.search));
  assert.deepEqual(await lunations(), solar.map(row => row.lunation));
  assert.deepEqual(errors, []);
  await page.close();

  // By address: the kinds of the eclipses (not of what the place sees)
  // among those seen from it, of the Sun and of the Moon.
  const cases = [
    { query: `date=2024-04-08&at=${kDallas}&seen&kinds=total&from=2024&to=2034`, words: [], kinds: ['T'] },
    { query: `date=2024-04-08&at=${kDallas}&seen&kinds=annular,hybrid&from=2024&to=2034`, words: [], kinds: ['A', 'An', 'H'] },
    { query: `lunar&lunation=1548&at=${kDallas}&seen&kinds=total&from=2025&to=2032`, words: ['--lunar'], kinds: ['T'] },
    { query: `lunar&lunation=1548&at=${kDallas}&seen&kinds=partial&from=2025&to=2032`, words: ['--lunar'], kinds: ['P', 'N'] },
  ];
  for (const c of cases) {
    const { page, errors } = await openPage(`${c.query}&fps=0`);
    await phase(page, 'running', 'waiting');
    const [from, to] = /from=(\d+)&to=(\d+)/.exec(c.query).slice(1);
    const kinds = new Map(csvRows(desktop([...c.words, '--list', from, to, '--csv', '--facts']).out)
      .map(row => [row.lunation, row.kind]));
    const seen = csvRows(desktop([...c.words, '--list', from, to, '--csv', '--facts', '--at', kDallas]).out);
    const wanted = seen.filter(row => c.kinds.includes(kinds.get(row.lunation))).map(row => row.lunation);
    assert.ok(wanted.length > 0 && wanted.length < seen.length, `${c.query}: ${wanted.length} of ${seen.length}`);
    assert.deepEqual(await page.$$eval('#list tbody tr', trs => trs.map(tr => tr.dataset.lunation)), wanted, c.query);
    assert.deepEqual(errors, [], c.query);
    await page.close();
  }
});

test('an eclipse of the Moon from a place: its contacts in UT and in the browser\'s time, the Moon\'s altitude; the list\'s magnitudes', async () => {
  const { page, errors } = await openPage(`lunar&lunation=1548&at=${kDallas}&from=2025&to=2032&fps=0`,
                                          { timezone: 'America/Chicago' });
  await phase(page, 'running', 'waiting');
  const wanted = csvRows(desktop(['--lunar', '1548', '--info', '--at', kDallas, '--csv']).out)[0];
  const contacts = await page.$$eval('#local tbody tr', trs => trs.map(tr => [tr.dataset.contact, ...[...tr.cells].map(c => c.textContent)]));
  assert.deepEqual(contacts.map(row => row[0]), ['p1', 'u1', 'u2', 'greatest', 'u3', 'u4', 'p4']);
  for (const [contact, , ut, own, altitude] of contacts) {
    const instant = wanted[`${contact}_ut`];
    assert.equal(ut, instant.slice(11, 21), contact);
    // 2025 March 14: daylight saving time in Chicago since March 9.
    const local = new Date(Date.parse(instant) - 5 * 3600e3).toISOString();
    assert.equal(own, `${local.slice(0, 10).replace(/-/g, '/')} ${local.slice(11, 21)} GMT-5`, contact);
    assert.equal(altitude, `${wanted[`moon_alt_${contact}`]}°`, contact);
  }
  assert.match(await text(page, '#local dl'), /^Kindtotal/);
  // The magnitude of the list: umbral, and for an eclipse in the penumbra
  // only the penumbral one, said so.
  const table = csvRows(desktop(['--lunar', '--list', '2025', '2032', '--csv', '--facts']).out);
  const shown = await page.$$eval('#list tbody tr', trs => trs.map(tr => [tr.cells[1].textContent, tr.cells[2].textContent]));
  assert.ok(table.some(row => row.kind === 'N') && table.some(row => row.kind !== 'N'));
  assert.deepEqual(shown, table.map(row => row.kind === 'N'
    ? ['penumbral', `${row.penumbral_magnitude} (penumbral)`] : [row.kind === 'T' ? 'total' : 'partial', row.umbral_magnitude]));
  assert.equal(await page.$eval('#list thead th:nth-child(3)', th => th.textContent), 'Umbral magnitude');
  assert.deepEqual(errors, []);
  await page.close();
});
