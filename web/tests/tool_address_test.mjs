// The address and the page's own words: each control written into the
// address, Back and Forward, the page's refusals in one line with what is
// allowed, English and Russian, and a phone's screen with nothing cut.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { openPage, phase } from './harness.mjs';
import { text } from './page_view.mjs';

const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const search = page => new URL(page.url()).search;

test('the page\'s own refusals: one line each, saying what is allowed; no usage, no build machine\'s path', async () => {
  const cases = [
    ['fps=-5', 'fps must be a whole number from 0 to 1000'],
    ['lunation=99999999999', 'lunation must be a whole number from -81631 to 257272 (for a date use date=YYYY-MM-DD)'],
    ['lunation=abc', 'lunation must be a whole number from -81631 to 257272 (for a date use date=YYYY-MM-DD)'],
    ['lunation=1232&date=2024-04-08', 'give a lunation or a date, not both'],
    ['date=11.08.1999', 'date must be YYYY-MM-DD, a year from −4700 to 22700'],
    ['adapter=foo', 'adapter must be one of ega, vga, mcga, cga, hercules, none'],
    ['at=100,0', 'at must be LATITUDE,LONGITUDE[,HEIGHT] in degrees and metres (latitude −90 to 90, longitude −180 to 180, height −500 to 9000)'],
    ['from=2030&to=2020', 'from must not be after to'],
    ['from=1999&to=abc', 'to must be a whole year from −4700 to 22700'],
    ['lang=de', 'lang must be one of en, ru'],
    ['speed=3', 'speed must be one of 0.25, 0.5, 1, 2, 4'],
    ['frame=0', 'frame must be a whole number from 1 to 195'],
    ['lunar&frame=1.5', 'frame must be a whole number from 1 to the last of the Moon\'s show'],
    ['kinds=total,eclipse', 'kinds must be a comma-separated list of total, annular, hybrid, partial'],
    ['precise=yes', 'precise takes no value but 1 or 0'],
  ];
  for (const [query, line] of cases) {
    const { page, errors } = await openPage(query);
    await phase(page, 'refused');
    const notice = await text(page, '#notice-text');
    assert.deepEqual(notice.split('\n'), ['The address asks for what the page cannot show:', line], query);
    assert.doesNotMatch(notice, /--record|\/usr\//, query);
    assert.deepEqual(errors, [], query);
    await page.close();
  }
  // In Russian too.
  const { page, errors } = await openPage('fps=-5&lang=ru');
  await phase(page, 'refused');
  assert.equal(await text(page, '#notice-text'), 'Адрес просит то, чего страница не может показать:\nfps — целое число от 0 до 1000');
  assert.deepEqual(errors, []);
  await page.close();
});

// The buttons that act on the eclipse on show, or on its show.
const kActing = ['replay', 'play', 'step', 'step-back', 'stop', 'save', 'get-geojson', 'get-gif', 'get-video'];
const enabled = page => page.$$eval(kActing.map(id => `#${id}`).join(','), buttons => buttons.filter(b => !b.disabled).map(b => b.id));

test('after a refused address nothing acts on an eclipse; by the form, Back and Forward the eclipse comes back whole', async () => {
  const { page, errors } = await openPage('lunation=abc');
  await phase(page, 'refused');
  assert.deepEqual(await enabled(page), []);
  assert.equal(await text(page, '#facts'), '');
  // By the form: the eclipse of 1999, its show, its facts and its downloads.
  await page.type('#choice input[name=lunation]', '1232');
  await page.click('#choice button[type=submit]');
  await phase(page, 'running');
  await page.waitForFunction(() => /^Lunation:\s+1232\n/.test(document.getElementById('report').textContent));
  await page.waitForFunction(() => !document.getElementById('get-geojson').disabled && !document.getElementById('save').disabled);
  assert.deepEqual((await enabled(page)).sort(), [...kActing].sort());
  // Back to the refusal, and Forward to the eclipse shown afresh.
  await page.goBack();
  await phase(page, 'refused');
  assert.deepEqual(await enabled(page), []);
  await page.goForward();
  await phase(page, 'running');
  await page.waitForFunction(() => /^Lunation:\s+1232\n/.test(document.getElementById('report').textContent));
  // A refused address and back to the default view, whose state is the
  // refused one's but for the refusal.
  await page.evaluate(() => {
    history.pushState(null, '', '?lunation=abc');
    dispatchEvent(new PopStateEvent('popstate'));
  });
  await phase(page, 'refused');
  await page.evaluate(() => {
    history.pushState(null, '', location.pathname);
    dispatchEvent(new PopStateEvent('popstate'));
  });
  await phase(page, 'running');
  await page.waitForFunction(() => /^Lunation:\s+-8839\n/.test(document.getElementById('report').textContent));
  assert.ok((await enabled(page)).includes('get-gif'));
  assert.deepEqual(errors, []);
  await page.close();
});

test('every control writes the address; the same address opens the same view; Back and Forward restore it', async () => {
  const { page, errors } = await openPage('lunation=1232&fps=0');
  await phase(page, 'waiting');
  const steps = [];
  const step = async (act, wanted) => {
    await act();
    await page.waitForFunction(w => location.search === w, {}, wanted);
    steps.push(wanted);
  };
  await step(() => page.select('#choice select[name=adapter]', 'cga'), '?lunation=1232&adapter=cga&fps=0');
  await step(() => page.click('#choice input[name=track]'), '?lunation=1232&track&adapter=cga&fps=0');
  await step(async () => {
    await page.$eval('#place input[name=latitude]', input => { input.value = '32.78'; });
    await page.$eval('#place input[name=longitude]', input => { input.value = '-96.80'; });
    await page.click('#place button[type=submit]');
  }, '?lunation=1232&at=32.78,-96.80&track&adapter=cga&fps=0');
  await step(() => page.select('#lang', 'ru'), '?lunation=1232&at=32.78,-96.80&track&adapter=cga&fps=0&lang=ru');
  await step(async () => {
    await page.$eval('#choice input[name=lunation]', input => { input.value = ''; });
    await page.type('#choice input[name=date]', '2024-04-08');
    await page.click('#choice button[type=submit]');
  }, '?date=2024-04-08&at=32.78,-96.80&track&adapter=cga&fps=0&lang=ru');
  assert.equal(await text(page, '#playback #play'), 'Пауза');
  await page.waitForFunction(() => /^Лунация:\s+1537\n/.test(document.getElementById('report').textContent));
  // Back: the eclipse of 1999 again, its form and its facts (a new eclipse
  // was a new entry, the options changed the entry).
  await page.goBack();
  await page.waitForFunction(() => /^Лунация:\s+1232\n/.test(document.getElementById('report').textContent));
  assert.equal(search(page), steps[3]);
  assert.equal(await page.$eval('#choice input[name=lunation]', input => input.value), '1232');
  assert.equal(await page.$eval('#choice input[name=date]', input => input.value), '');
  await page.goForward();
  await page.waitForFunction(() => /^Лунация:\s+1537\n/.test(document.getElementById('report').textContent));
  assert.equal(await page.$eval('#choice input[name=date]', input => input.value), '2024-04-08');
  // The same address in a new tab: the same view.
  const again = await openPage(search(page).slice(1));
  await again.page.waitForFunction(() => /^Лунация:\s+1537\n/.test(document.getElementById('report').textContent));
  for (const selector of ['#facts', '#local', '#report']) {
    assert.equal(await text(again.page, selector), await text(page, selector), selector);
  }
  assert.deepEqual(again.errors, []);
  await again.page.close();
  // Copy link: the address on the clipboard.
  const context = page.browser().defaultBrowserContext();
  await context.overridePermissions(new URL(page.url()).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await page.bringToFront();
  await page.click('#copy-link');
  await page.waitForFunction(() => /^Ссылк/.test(document.getElementById('status').textContent));
  assert.equal(await text(page, '#status'), 'Ссылка скопирована.');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), page.url());
  assert.deepEqual(errors, []);
  await page.close();
});

test('English or Russian from lang= or the browser\'s languages; every text in both', async () => {
  const cases = [
    { query: 'lunation=1232&fps=0', languages: ['en-US', 'en'], lang: 'en', pause: 'Pause', list: 'Upcoming eclipses' },
    { query: 'lunation=1232&fps=0', languages: ['ru-RU', 'ru'], lang: 'ru', pause: 'Пауза', list: 'Ближайшие затмения' },
    { query: 'lunation=1232&fps=0&lang=en', languages: ['ru-RU'], lang: 'en', pause: 'Pause', list: 'Upcoming eclipses' },
    { query: 'lunation=1232&fps=0', languages: ['de-DE'], lang: 'en', pause: 'Pause', list: 'Upcoming eclipses' },
  ];
  for (const c of cases) {
    const { page, errors } = await openPage(c.query, { languages: c.languages });
    await phase(page, 'running', 'waiting');
    assert.equal(await page.evaluate(() => document.documentElement.lang), c.lang, c.query);
    assert.equal(await text(page, '#list-title'), c.list, c.query);
    assert.match(await text(page, '#play'), new RegExp(`^(${c.pause}|${c.lang === 'en' ? 'Play' : 'Пуск'})$`), c.query);
    const missing = await page.evaluate(async () => (await import('./js/texts.mjs')).missingTexts());
    assert.deepEqual(missing, []);
    assert.deepEqual(errors, [], c.query);
    await page.close();
  }
});

test('on a phone (390×844), in English and Russian, nothing is cut or overflows, no word or number broken; the date line is readable; buttons a finger can hit', async () => {
  const running = { en: 'Playing. The Stop button stops the show.', ru: 'Идёт показ. Кнопка «Стоп» — остановить.' };
  for (const [lang, query] of [['en', ''], ['ru', ''], ['en', 'lunar&'], ['ru', 'lunar&']]) {
    const lunar = query !== '';
    const { page, errors } = await openPage(`${lunar ? 'lunar&lunation=1548' : 'date=2024-04-08&precise'}&at=32.78,-96.80`
                                            + `&lang=${lang}&fps=2&frame=100`, { viewport: kPhone });
    await page.waitForFunction(() => document.body.dataset.picture === '102');
    await page.waitForSelector('#local table');
    const layout = await page.evaluate(() => {
      const wide = [...document.querySelectorAll('body *')].filter(e => {
        const box = e.getBoundingClientRect();
        return box.width > 0 && (box.right > window.innerWidth + 0.5 || box.left < -0.5) && !e.closest('dialog');
      }).map(e => `${e.tagName}#${e.id}.${e.className}`);
      const cut = ['facts', 'local', 'list', 'report', 'playback'].filter(id => {
        const e = document.getElementById(id);
        return e.scrollWidth > e.clientWidth + 1;
      });
      const small = [...document.querySelectorAll('button, select, #source')].filter(e => {
        const box = e.getBoundingClientRect();
        return box.width > 0 && (box.width < 44 || box.height < 44);
      }).map(e => e.id || e.textContent);
      // Each word or number of the facts, the contacts and the list on one line.
      const broken = [];
      for (const cell of document.querySelectorAll('#facts dt, #facts dd, #local dt, #local dd, #local tbody th, #local td, #list td')) {
        const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          for (const token of node.data.matchAll(/\S+/g)) {
            const range = document.createRange();
            range.setStart(node, token.index);
            range.setEnd(node, token.index + token[0].length);
            if (new Set([...range.getClientRects()].map(r => Math.round(r.top))).size > 1) broken.push(token[0]);
          }
        }
      }
      const caption = document.getElementById('caption');
      return { overflow: document.documentElement.scrollWidth - window.innerWidth, wide, cut, small, broken,
               captionPx: parseFloat(getComputedStyle(caption).fontSize), caption: caption.textContent };
    });
    const where = `${lang} ${query}`;
    assert.equal(layout.overflow, 0, `${where}: ${JSON.stringify(layout)}`);
    assert.deepEqual(layout.wide, [], where);
    assert.deepEqual(layout.cut, [], where);
    assert.deepEqual(layout.small, [], where);
    assert.deepEqual(layout.broken, [], where);
    assert.ok(layout.captionPx >= 16, `${where}: the date line at ${layout.captionPx} px`);
    assert.match(layout.caption, lunar ? /^2025\/03\/14 {2}\d\d:\d\d:\d\d UT$/ : /^2024\/04\/08 {2}\d\d:\d\d:\d\d UT$/);
    // A tap on the stage plays on; the status names the button that stops, not a key.
    await page.tap('#play');
    await page.waitForFunction(() => Number(document.body.dataset.picture) > 102);
    assert.equal(await text(page, '#status'), running[lang], where);
    assert.deepEqual(errors, [], where);
    await page.close();
  }
});
