// The page in a real browser: headless Chromium opens it from a server on
// 127.0.0.1 and is driven as a person would drive it, with keys on the
// picture and choices in the address; what it shows is held against the
// desktop program's own output for the same words.
//
//   node page_test.mjs --site DIR --korventa BIN --run-dir DIR --chromium BIN
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { desktop, desktopLastScreen, openPage, phase, start, stop, tempDir } from './harness.mjs';
import { canvasHidden, dataset, differenceFrom, lines, listed, pictures, shownAt, storedScreen, text } from './page_view.mjs';

// The rest of the page's tests, by subject.
import './tool_facts_test.mjs';
import './tool_playback_test.mjs';
import './tool_address_test.mjs';

// Colours of the standard palette (platform/adapter/palette.cpp) that the program
// draws with on a 16-colour screen.
const kOcean = [85, 85, 255];      // 9
const kInfo = [85, 255, 255];      // 11, the date line
const kPenumbra = [170, 170, 170]; // 7

const kFramePace = 40;   // ms between frames at 25 per second
const kTitleHold = 2000; // ms the title stays
const kFrames = 195;

before(start);
after(stop);

// --- The demonstration -------------------------------------------------------

describe('the eclipse of 1999 August 11 (?lunation=1232)', () => {
  test('title, frames at the window\'s pace, the closing screen as the desktop\'s; the final key closes it', async () => {
    const { page, errors } = await openPage('lunation=1232');
    await phase(page, 'waiting');

    // The pictures: the new mode's blank screen, the title, the frames, the
    // closing screen. The title holds two seconds; then one picture per 1/25
    // s at the most, the count kept from when each was due, so that none is
    // early against the first frame by more than one interval.
    const times = await shownAt(page);
    assert.ok(times.length >= kFrames + 2, `${times.length} pictures`);
    assert.ok(times[2] - times[1] >= kTitleHold, `the title held ${times[2] - times[1]} ms`);
    for (let j = 3; j < times.length; ++j) {
      assert.ok(times[j] - times[2] >= (j - 3) * kFramePace - 1, `picture ${j} at ${times[j] - times[2]} ms`);
    }

    // The globe's ocean at the centre, the date line at the top left, the
    // penumbra's outline: and the whole screen is the desktop's last one.
    const screen = await storedScreen(page);
    assert.deepEqual([screen.width, screen.height], [640, 350]);
    assert.deepEqual(screen.at(320, 175), kOcean);
    assert.ok(screen.count(kInfo, 0, 0, 160, 14) > 100, 'the date line');
    assert.ok(screen.count(kPenumbra, 0, 0, 640, 350) > 100, 'the penumbra');
    const difference = await differenceFrom(page, desktopLastScreen(['1232']));
    assert.deepEqual(difference, { png: [640, 350], shown: [640, 350], differing: 0 });

    // A modifier alone does not end the wait; any other key does, and the
    // program ends as the window's does.
    await page.focus('#stage');
    await page.keyboard.press('Shift');
    assert.equal((await dataset(page)).phase, 'waiting');
    await page.keyboard.press('q');
    await phase(page, 'ended');
    assert.equal((await dataset(page)).exitStatus, '0');
    assert.equal(await canvasHidden(page), true);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('shown at 4:3 in the stage, crisp and letterboxed, whatever the stage\'s size', async () => {
    const { page, errors } = await openPage('lunation=1232&fps=0');
    await phase(page, 'waiting');
    for (const [width, height] of [[1400, 800], [700, 900], [1900, 500]]) {
      await page.setViewport({ width, height });
      // The program places the picture anew once the stage has its new size.
      await page.waitForFunction(() => {
        const stage = document.getElementById('stage').getBoundingClientRect();
        const picture = document.getElementById('screen').getBoundingClientRect();
        return Math.abs(Math.min(stage.width, stage.height * 4 / 3) - picture.width) <= 1;
      });
      const layout = await page.evaluate(() => {
        const stage = document.getElementById('stage').getBoundingClientRect();
        const canvas = document.getElementById('screen');
        const picture = canvas.getBoundingClientRect();
        const centre = canvas.getContext('2d').getImageData(canvas.width / 2, canvas.height / 2, 1, 1).data;
        return {
          stage: [stage.left, stage.top, stage.width, stage.height],
          picture: [picture.left, picture.top, picture.width, picture.height],
          backing: [canvas.width, canvas.height],
          centre: Array.from(centre).slice(0, 3),
        };
      });
      const [sx, sy, sw, sh] = layout.stage;
      const [px, py, pw, ph] = layout.picture;
      const where = `${width}x${height}: ${JSON.stringify(layout)}`;
      assert.ok(Math.abs(pw * 3 - ph * 4) <= 4, `4:3 ${where}`);
      assert.ok(Math.abs(pw - sw) <= 1 || Math.abs(ph - sh) <= 1, `fills one side ${where}`);
      assert.ok(Math.abs(px - sx - (sx + sw - px - pw)) <= 1 && Math.abs(py - sy - (sy + sh - py - ph)) <= 1,
                `centred ${where}`);
      // Stored pixels repeated whole, at least as many as shown: never
      // stretched below their size by the browser.
      assert.equal(layout.backing[0] % 640, 0, where);
      assert.equal(layout.backing[1] % 350, 0, where);
      assert.ok(layout.backing[0] >= pw && layout.backing[1] >= ph, where);
      assert.deepEqual(layout.centre, kOcean, where);
    }
    assert.deepEqual(errors, []);
    await page.close();
  });

  // Two frames a second, so that the show is still on whatever the time the
  // browser takes for the keys.
  test('a key during the frames is not kept for the end; F11 toggles full screen; Escape stops at once', async () => {
    const { page, errors } = await openPage('lunation=1232&fps=2');
    await page.waitForFunction(() => Number(document.body.dataset.pictures || 0) >= 3);
    await page.focus('#stage');
    await page.keyboard.press('x');
    const before = await pictures(page);
    await page.waitForFunction(n => Number(document.body.dataset.pictures) >= n + 2, {}, before);
    assert.equal((await dataset(page)).phase, 'running');

    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === document.getElementById('stage'));
    await page.keyboard.press('F11');
    await page.waitForFunction(() => document.fullscreenElement === null);

    await page.keyboard.press('Escape');
    await phase(page, 'ended');
    assert.equal((await dataset(page)).exitStatus, '0');
    assert.equal(await canvasHidden(page), true);
    const stopped = await pictures(page);
    assert.ok(stopped < kFrames, `stopped after ${stopped} pictures`);
    await new Promise(resolve => setTimeout(resolve, 1000));
    assert.equal(await pictures(page), stopped, 'no picture after Escape');
    assert.deepEqual(errors, []);
    await page.close();
  });
});

test('the last screen on other adapters and of the default eclipse is the desktop\'s, pixel for pixel', async () => {
  const cases = [
    { query: 'fps=0', args: [], size: [640, 350] },  // 1185 May 1, closing with the chronicle
    { query: 'lunation=1232&adapter=cga&fps=0', args: ['1232', '--adapter', 'cga'], size: [640, 200] },
    { query: 'lunation=1232&adapter=hercules&fps=0', args: ['1232', '--adapter', 'hercules'], size: [720, 348] },
    { query: 'lunation=-8839&adapter=vga&fps=0', args: ['-8839', '--adapter', 'vga'], size: [640, 350] },
  ];
  for (const c of cases) {
    const { page, errors } = await openPage(c.query);
    await phase(page, 'waiting');
    const difference = await differenceFrom(page, desktopLastScreen(c.args));
    assert.deepEqual(difference, { png: c.size, shown: c.size, differing: 0 }, c.query);
    assert.deepEqual(errors, [], c.query);
    await page.close();
  }
});

// --- Choosing an eclipse -----------------------------------------------------

test('an address opens its eclipse, with the report the desktop program prints and the table\'s rows', async () => {
  const cases = [
    { query: 'date=1999-08-11', info: ['--date', '1999-08-11', '--info'], shown: '1232' },
    { query: 'lunation=1232&from=1999&to=2001', info: ['1232', '--info'], list: ['1999', '2001'], shown: '1232' },
    { query: '', info: ['--info'], shown: '-8839' },
  ];
  for (const c of cases) {
    const { page, errors } = await openPage(`${c.query}&fps=0`);
    await phase(page, 'running', 'waiting', 'ended');
    const facts = desktop(c.info);
    assert.equal(facts.status, 0);
    assert.deepEqual(lines(await text(page, '#report')), lines(facts.out), c.query);
    assert.match(await text(page, '#facts'), new RegExp(`^Lunation${c.shown}Kind`), c.query);
    if (c.list) {
      // Every eclipse of the years, none of kind none, each a link to its date.
      const table = desktop(['--list', ...c.list, '--csv', '--facts']);
      const [header, ...body] = lines(table.out);
      const column = name => header.split(',').indexOf(name);
      const wanted = body.map(row => row.split(',')).filter(f => f[column('kind')] !== '-');
      const rows = await listed(page);
      assert.deepEqual(rows.map(row => row.lunation), wanted.map(f => f[0]), c.query);
      for (const [i, row] of rows.entries()) {
        assert.equal(row.href, `/?date=${wanted[i][column('civil_date')].replace(/\//g, '-')}&fps=0&from=1999&to=2001`);
      }
      assert.deepEqual(rows.filter(row => row.shown).map(row => row.lunation), [c.shown], c.query);
    }
    assert.deepEqual(errors, [], c.query);
    await page.close();
  }
});

test('an eclipse picked from the list opens in its turn, a new entry of the history that Back leaves', async () => {
  const { page, errors } = await openPage('lunation=1232&from=1999&to=2001&fps=0');
  await phase(page, 'waiting');
  await page.click('#list tr[data-lunation="1255"] a');
  await page.waitForFunction(() => /1255/.test(document.getElementById('report').textContent));
  assert.match(page.url(), /[?&]date=2001-06-21&fps=0&from=1999&to=2001$/);
  assert.deepEqual(lines(await text(page, '#report')), lines(desktop(['--date', '2001-06-21', '--info']).out));
  await phase(page, 'waiting');
  await page.goBack();
  await page.waitForFunction(() => /^Lunation:\s+1232\n/.test(document.getElementById('report').textContent));
  assert.match(page.url(), /\?lunation=1232&from=1999&to=2001&fps=0$/);
  assert.equal(await page.$eval('#choice input[name=lunation]', input => input.value), '1232');
  assert.equal(await page.$eval('#choice input[name=date]', input => input.value), '');
  assert.deepEqual(errors, []);
  await page.close();
});

test('what the program refuses, the page says in the program\'s own words, with its status', async () => {
  const cases = [
    { query: 'lunation=0', args: ['0'] },                      // no eclipse possible
    { query: 'date=1999-08-01', args: ['--date', '1999-08-01'] },  // no eclipse near that date
    { query: 'date=1999-02-30', args: ['--date', '1999-02-30'] },  // no such day
    { query: 'adapter=none', args: ['--adapter', 'none'] },    // no graphics mode
  ];
  for (const c of cases) {
    const { page, errors } = await openPage(c.query);
    await phase(page, 'refused');
    const run = desktop(c.args);
    assert.notEqual(run.status, 0, c.query);
    assert.equal((await dataset(page)).exitStatus, String(run.status), c.query);
    assert.deepEqual(lines(await text(page, '#notice-text')), lines(run.out + run.err), c.query);
    assert.equal(await canvasHidden(page), true, c.query);
    assert.deepEqual(errors, [], c.query);
    await page.close();
  }
});

test('"save picture" downloads the screen on show as a PNG at its stored size', async () => {
  const { page, errors } = await openPage('lunation=1232&fps=0');
  await phase(page, 'waiting');
  const downloads = tempDir('downloads');
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('#save');
  const file = path.join(downloads, 'korventa-001.png');
  for (let i = 0; !fs.existsSync(file); ++i) {
    assert.ok(i < 1200, 'no download');
    await new Promise(resolve => setTimeout(resolve, 100));
  }
  const difference = await differenceFrom(page, fs.readFileSync(file));
  assert.deepEqual(difference, { png: [640, 350], shown: [640, 350], differing: 0 });
  await session.detach();
  assert.deepEqual(errors, []);
  await page.close();
});
