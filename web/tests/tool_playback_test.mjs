// The show's playback, by key and by button: pause and play, a frame
// forward and back, the slider, the speed, replay and stop, the help; a
// hidden tab pauses; reduced motion starts paused; the picture described
// to screen readers and the contacts said in a live region.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { desktop, desktopLastScreen, openPage, phase, tempDir } from './harness.mjs';
import { canvasHidden, csvRows, dataset, differenceFrom, text } from './page_view.mjs';

const picture = async page => Number((await dataset(page)).picture || 0);
const waitPicture = (page, n) => page.waitForFunction(w => document.body.dataset.picture === String(w), {}, n);
const settle = ms => new Promise(resolve => setTimeout(resolve, ms));
// The frame's date line as the caption under the picture shows it.
const caption = page => text(page, '#caption');

// The frames the desktop program draws for `args`: one _clearscreen each in its trace.
function desktopFrames(args) {
  const file = path.join(tempDir('trace'), 'trace.txt');
  const run = desktop([...args, '--headless', '--fps', '0', '--trace', file]);
  assert.equal(run.status, 0, run.err);
  return fs.readFileSync(file, 'utf8').split('\n').filter(line => line.startsWith('_clearscreen')).length;
}

test('the slider, its label, End and frame= span the show\'s own frames: the Sun\'s 195, the Moon\'s as the desktop draws them', async () => {
  const cases = [
    { query: 'lunation=1232', args: ['1232'], frames: 195 },
    { query: 'lunar&lunation=1548', args: ['--lunar', '1548'] },  // total, over six hours
    { query: 'lunar&date=2042-10-28&precise', args: ['--lunar', '--date', '2042-10-28', '--precise'] },  // penumbral
  ];
  const shown = page => page.$eval('#frame', input => [input.max, input.value]);
  for (const c of cases) {
    const frames = desktopFrames(c.args);
    if (c.frames) assert.equal(frames, c.frames);
    // By the address: its last frame, paused there.
    const { page, errors } = await openPage(`${c.query}&fps=0&frame=${frames}`);
    await waitPicture(page, frames + 2);
    await phase(page, 'running');
    assert.deepEqual(await shown(page), [String(frames), String(frames)], c.query);
    assert.equal(await text(page, '#frame-label'), `Frame ${frames} of ${frames}`, c.query);
    // By the controls: Home, then End back to the last frame, paused; the
    // slider asked beyond its end stops at it; on to the closing screen.
    await page.focus('#stage');
    await page.keyboard.press('Home');
    await waitPicture(page, 3);
    assert.match(page.url(), /[?&]frame=1(&|$)/, c.query);
    await page.keyboard.press('End');
    await waitPicture(page, frames + 2);
    await page.waitForFunction(f => new URLSearchParams(location.search).get('frame') === String(f), {}, frames);
    await page.keyboard.press('Home');
    await waitPicture(page, 3);
    await page.$eval('#frame', input => { input.value = '1000'; input.dispatchEvent(new Event('input')); });
    await waitPicture(page, frames + 2);
    assert.equal(await text(page, '#frame-label'), `Frame ${frames} of ${frames}`, c.query);
    assert.equal((await dataset(page)).phase, 'running', c.query);
    await page.click('#play');
    await phase(page, 'waiting');
    assert.equal(Number((await dataset(page)).picture), frames + 3, c.query);
    assert.deepEqual(errors, [], c.query);
    await page.close();
    // One frame beyond the show's: refused in one line with the show's range.
    const beyond = await openPage(`${c.query}&fps=0&frame=${frames + 1}`);
    await phase(beyond.page, 'refused');
    assert.deepEqual((await text(beyond.page, '#notice-text')).split('\n'),
                     ['The address asks for what the page cannot show:', `frame must be a whole number from 1 to ${frames}`],
                     c.query);
    assert.equal(await canvasHidden(beyond.page), true, c.query);
    assert.deepEqual(beyond.errors, [], c.query);
    await beyond.page.close();
  }
  // A control that makes the show shorter than the frame paused at: its
  // last frame (the precise mode's eclipse of 2042 is the shorter).
  const [longer, shorter] = [[], ['--precise']].map(p => desktopFrames(['--lunar', '--date', '2042-10-28', ...p]));
  assert.ok(shorter < longer, `${shorter} and ${longer} frames`);
  const { page, errors } = await openPage(`lunar&date=2042-10-28&fps=0&frame=${longer}`);
  await waitPicture(page, longer + 2);
  await page.click('#choice input[name=precise]');
  await page.waitForFunction(f => new URLSearchParams(location.search).get('frame') === String(f), {}, shorter);
  await waitPicture(page, shorter + 2);
  assert.equal(await text(page, '#frame-label'), `Frame ${shorter} of ${shorter}`);
  assert.deepEqual(errors, []);
  await page.close();
});

test('pause, step, step back, the slider and End: the frame and the address follow; each by key and by button', async () => {
  const { page, errors } = await openPage('lunation=1232&fps=10');
  await page.waitForFunction(() => Number(document.body.dataset.picture || 0) >= 5);
  await page.focus('#stage');
  await page.keyboard.press(' ');
  await page.waitForFunction(() => /[?&]frame=\d+/.test(location.search));
  const paused = await picture(page);
  await settle(600);
  assert.equal(await picture(page), paused, 'no picture while paused');
  assert.equal(await page.$eval('#play', b => b.getAttribute('aria-pressed')), 'true');
  // A step by key and by button, one picture each.
  await page.keyboard.press('ArrowRight');
  await waitPicture(page, paused + 1);
  await page.click('#step');
  await waitPicture(page, paused + 2);
  assert.match(page.url(), new RegExp(`[?&]frame=${paused}(&|$)`));
  // Back a frame: the show begins again and runs to it.
  await page.focus('#stage');
  await page.keyboard.press('ArrowLeft');
  await waitPicture(page, paused + 1);
  await page.waitForFunction(f => new URLSearchParams(location.search).get('frame') === String(f), {}, paused - 1);
  // The slider to frame 100, a few minutes after greatest eclipse (11:03 UT).
  await page.$eval('#frame', input => { input.value = '100'; input.dispatchEvent(new Event('input')); });
  await waitPicture(page, 102);
  assert.match(await caption(page), /^1999\/08\/11 {2}11:0\d:\d\d UT$/);
  await page.waitForFunction(() => new URLSearchParams(location.search).get('frame') === '100');
  // End: the last frame, paused; then play on to the closing screen.
  await page.keyboard.press('End');
  await waitPicture(page, 197);
  await page.click('#play');
  await phase(page, 'waiting');
  assert.equal(new URLSearchParams(new URL(page.url()).search).get('frame'), null);
  const difference = await differenceFrom(page, desktopLastScreen(['1232']));
  assert.equal(difference.differing, 0);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the speed, replay and stop; a hidden tab pauses the show; the help', async () => {
  const { page, errors } = await openPage('lunation=1232&fps=5');
  await page.waitForFunction(() => Number(document.body.dataset.picture || 0) >= 3);
  // At 4× five frames a second take a twentieth of a second each.
  await page.select('#speed', '4');
  await page.waitForFunction(() => /[?&]speed=4(&|$)/.test(location.search));
  const shown = () => page.evaluate(() => window.korventaView.shownAt.slice(-20));
  await page.waitForFunction(() => window.korventaView.shownAt.length >= 30);
  const times = await shown();
  const average = (times[times.length - 1] - times[0]) / (times.length - 1);
  assert.ok(average < 200, `${average} ms a picture at 4×`);
  await page.focus('#stage');
  await page.keyboard.press('-');
  await page.waitForFunction(() => /[?&]speed=2(&|$)/.test(location.search));

  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await settle(300);
  const hidden = await picture(page);
  await settle(800);
  assert.equal(await picture(page), hidden, 'no picture in a hidden tab');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction(n => Number(document.body.dataset.picture) > n, {}, hidden);

  await page.keyboard.press('?');
  assert.equal(await page.$eval('#help', d => d.open), true);
  assert.match(await text(page, '#help-keys'), /Space or Kpause or play/);
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#help', d => d.open), false);

  await page.click('#stop');
  await phase(page, 'ended');
  assert.equal((await dataset(page)).exitStatus, '0');
  await page.click('#replay');
  await page.waitForFunction(() => document.body.dataset.phase === 'running' && Number(document.body.dataset.picture) <= 3);
  assert.deepEqual(errors, []);
  await page.close();
});

test('where the user prefers reduced motion the show starts paused at its first frame', async () => {
  const { page, errors } = await openPage('lunation=1232', { media: [{ name: 'prefers-reduced-motion', value: 'reduce' }] });
  await waitPicture(page, 3);
  await settle(600);
  assert.equal(await picture(page), 3);
  assert.match(page.url(), /[?&]frame=1(&|$)/);
  await page.click('#play');
  await page.waitForFunction(() => Number(document.body.dataset.picture) > 3);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the picture described for screen readers; the contacts at the place said in a live region', async () => {
  const { page, errors } = await openPage('date=2024-04-08&precise&at=32.78,-96.80&fps=0&frame=110');
  await waitPicture(page, 112);
  const label = await page.$eval('#screen', canvas => canvas.getAttribute('aria-label'));
  assert.match(label, /^The eclipse at 2024\/04\/08 {2}\d\d:\d\d:\d\d UT\. The umbra's centre is at \d+\.\d\d° N, \d+\.\d\d° W\.$/);
  assert.equal(await page.$eval('#screen', canvas => canvas.getAttribute('role')), 'img');
  await page.click('#play');
  await page.waitForFunction(() => /Fourth contact \(C4\)/.test(document.getElementById('announce').textContent));
  assert.equal(await page.$eval('#announce', p => p.getAttribute('aria-live')), 'polite');
  assert.deepEqual(errors, []);
  await page.close();

  // In Russian, ending in one point after the abbreviation of the longitude.
  const russian = await openPage('date=2024-04-08&precise&at=32.78,-96.80&fps=0&frame=110&lang=ru');
  await waitPicture(russian.page, 112);
  assert.match(await russian.page.$eval('#screen', canvas => canvas.getAttribute('aria-label')),
               /^Затмение в 2024\/04\/08 {2}\d\d:\d\d:\d\d UT\. Центр тени: \d+\.\d\d° с\. ш\., \d+\.\d\d° з\. д\.$/);
  assert.deepEqual(russian.errors, []);
  await russian.page.close();
});

test('an eclipse of the Moon described by its phase as the contacts of the desktop\'s table say; its contacts said at the place', async () => {
  const row = csvRows(desktop(['--lunar', '1548', '--info', '--csv', '--facts']).out)[0];
  const at = contact => Date.parse(row[`${contact}_ut`]);
  const phaseAt = time => (time >= at('u2') && time < at('u3') ? 'wholly in the Earth\'s umbra: the total phase'
    : time >= at('u1') && time < at('u4') ? 'partly in the Earth\'s umbra: the partial phase'
      : time >= at('p1') && time < at('p4') ? 'in the Earth\'s penumbra' : 'outside the Earth\'s shadow');
  const frames = desktopFrames(['--lunar', '1548']);
  const { page, errors } = await openPage('lunar&lunation=1548&at=32.78,-96.80&fps=0&frame=1');
  await waitPicture(page, 3);
  const seen = new Set();
  // The Moon's show has frames from before P1 to after P4.
  for (let frame = 1; frame <= frames; frame += 7) {
    await page.$eval('#frame', (input, f) => { input.value = String(f); input.dispatchEvent(new Event('input')); }, frame);
    await waitPicture(page, frame + 2);
    const label = await page.$eval('#screen', canvas => canvas.getAttribute('aria-label'));
    const m = /^The eclipse of the Moon at (\d{4})\/(\d\d)\/(\d\d) {2}(\d\d:\d\d:\d\d) UT\. The Moon is (.*)\.$/.exec(label);
    assert.ok(m, label);
    const time = Date.parse(`${m[1]}-${m[2]}-${m[3]}T${m[4]}Z`);
    assert.equal(m[5], phaseAt(time), label);
    seen.add(m[5]);
  }
  assert.equal(seen.size, 4, [...seen].join('; '));
  // Played on to the end: the last contact said, the closing screen described as such.
  await page.click('#play');
  await page.waitForFunction(() => /Penumbra ends \(P4\)/.test(document.getElementById('announce').textContent));
  await phase(page, 'waiting');
  assert.equal(await page.$eval('#screen', canvas => canvas.getAttribute('aria-label')), 'The closing screen.');
  // End: the show's last frame, the Moon clear of the shadow again, the seek done.
  // (At fps=0 the replayed show may be past its title by the time the test
  // looks: two more pictures shown since Replay are the replayed show's.)
  const shownBefore = Number((await dataset(page)).pictures);
  await page.click('#replay');
  await page.waitForFunction(n => document.body.dataset.phase === 'running' && Number(document.body.dataset.pictures) >= n,
                             {}, shownBefore + 2);
  await page.focus('#stage');
  await page.keyboard.press('End');
  await waitPicture(page, frames + 2);
  assert.match(await page.$eval('#screen', canvas => canvas.getAttribute('aria-label')), /outside the Earth's shadow\.$/);
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Paused.');
  assert.deepEqual(errors, []);
  await page.close();
});
