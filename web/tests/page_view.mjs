// What the page shows, read by the tests: the picture on show, the texts,
// the body's data attributes that say what the program does.

// The picture on show at its stored size: its size, the colour of pixels and
// the count of pixels of a colour within a rectangle.
export function storedScreen(page) {
  return page.evaluate(() => {
    const stored = window.korventaView.stored;
    const { data } = stored.getContext('2d').getImageData(0, 0, stored.width, stored.height);
    return { width: stored.width, height: stored.height, rgba: Array.from(data) };
  }).then(({ width, height, rgba }) => ({
    width,
    height,
    at: (x, y) => rgba.slice((y * width + x) * 4, (y * width + x) * 4 + 3),
    count(color, x0, y0, x1, y1) {
      let n = 0;
      for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x) {
          const i = (y * width + x) * 4;
          if (rgba[i] === color[0] && rgba[i + 1] === color[1] && rgba[i + 2] === color[2]) ++n;
        }
      }
      return n;
    },
  }));
}

// How the picture on show differs from a PNG, decoded by the browser: the
// sizes and the number of pixels that differ.
export function differenceFrom(page, png) {
  return page.evaluate(async base64 => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const stored = window.korventaView.stored;
    const result = { png: [image.width, image.height], shown: [stored.width, stored.height], differing: 0 };
    if (image.width !== stored.width || image.height !== stored.height) return result;
    const a = context.getImageData(0, 0, image.width, image.height).data;
    const b = stored.getContext('2d').getImageData(0, 0, stored.width, stored.height).data;
    for (let i = 0; i < a.length; i += 4) {
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++result.differing;
    }
    return result;
  }, png.toString('base64'));
}

export const text = (page, selector) => page.$eval(selector, element => element.textContent);
export const dataset = page => page.evaluate(() => ({ ...document.body.dataset }));
export const shownAt = page => page.evaluate(() => window.korventaView.shownAt.slice());
export const canvasHidden = page => page.$eval('#screen', canvas => canvas.hidden);
export const pictures = async page => Number((await dataset(page)).pictures || 0);
export const lines = output => output.replace(/\n$/, '').split('\n');
// The rows of a CSV the program printed, by its header's names.
export function csvRows(output) {
  const [header, ...rows] = lines(output);
  const names = header.split(',');
  return rows.map(row => Object.fromEntries(row.split(',').map((field, i) => [names[i], field])));
}
// The rows of the list: lunation, the link's address, marked as shown.
export const listed = page => page.$$eval('#list tbody tr', rows => rows.map(row => ({
  lunation: row.dataset.lunation, href: row.querySelector('a').getAttribute('href'), shown: row.className === 'shown',
})));

