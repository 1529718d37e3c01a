// The stage: the program's window on the page (platform/web/window_canvas.cpp
// calls it) and the show's playback. The screen's pixels are kept at their
// stored size on a canvas of their own; the stage's canvas shows them scaled
// up by whole numbers, and the browser's smooth scaling takes that to the
// 4:3 area the program chose, as in the desktop window.
//
// The pictures of a show are counted from 1: the new mode's blank screen,
// the title, the frames (195 of the Sun's show, as many as its eclipse
// lasts of the Moon's), the closing screen. The program reads the
// playback controls (paused, speed, the picture to run to) whenever it
// waits, and runs without showing to a picture the view asks for.
import { kFrames } from './address.mjs';
import * as program from './program.mjs';

// The picture of frame 1, after the blank screen and the title.
export const kFirstFramePicture = 3;
export const frameOfPicture = index => index - kFirstFramePicture + 1;
export const pictureOfFrame = frame => frame + kFirstFramePicture - 1;

export class ScreenView {
  constructor(stage, canvas, listener) {
    this.stage = stage;
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.stored = document.createElement('canvas');
    this.storedContext = this.stored.getContext('2d');
    this.keyTarget = '#' + stage.id;
    this.listener = listener;   // onOpen(), onPicture(index, frameText), onPhase(phase), onSeekDone()
    this.pictures = 0;          // pictures shown on the canvas this visit
    this.shownAt = [];          // when each was shown (ms, the page's clock)
    this.index = 0;             // the picture on show: its place in its show
    this.frameText = null;      // the date line of the frame on show
    this.frames = kFrames;      // the frames of the show, which the page sets before it starts
    this.hasPicture = false;
    this.waiting = false;
    this.observer = null;
    this.saved = 0;
    // The playback controls.
    this.paused = false;
    this.speed = 1;
    this.seek = 0;
    this.steps = 0;
    this.stopAsked = false;  // by the page, to start another show
    this.endAsked = false;   // by the viewer: Stop, as Escape
  }

  // --- What the program calls ---------------------------------------------

  open(width, height, resized) {
    this.stored.width = width;
    this.stored.height = height;
    this.canvas.hidden = false;
    this.hasPicture = false;
    this.index = 0;
    this.observer = new ResizeObserver(() => resized());
    this.observer.observe(this.stage);
    this.listener.onOpen();
    this.listener.onPhase('running');
  }

  show(rgba, width, height, index) {
    this.storedContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    this.hasPicture = true;
    this.index = index;
    this.pictures += 1;
    this.shownAt.push(performance.now());
    const frame = frameOfPicture(index);
    this.frameText = frame >= 1 && frame <= this.frames ? program.keepFrame() : null;
    if (this.seek !== 0 && index >= this.seek) {
      this.seek = 0;
      this.listener.onSeekDone();
    }
    document.getElementById('save').disabled = false;
    document.body.dataset.pictures = String(this.pictures);
    document.body.dataset.picture = String(index);
    this.listener.onPicture(index, this.frameText);
  }

  outputSize() {
    const ratio = window.devicePixelRatio || 1;
    return [Math.round(this.stage.clientWidth * ratio), Math.round(this.stage.clientHeight * ratio)];
  }

  place(x, y, width, height, scaleX, scaleY) {
    const ratio = window.devicePixelRatio || 1;
    const w = this.stored.width * scaleX;
    const h = this.stored.height * scaleY;
    if (this.canvas.width !== w || this.canvas.height !== h) {
      this.canvas.width = w;
      this.canvas.height = h;
    }
    Object.assign(this.canvas.style, {
      left: x / ratio + 'px', top: y / ratio + 'px', width: width / ratio + 'px', height: height / ratio + 'px',
    });
    this.context.imageSmoothingEnabled = false;
    this.context.drawImage(this.stored, 0, 0, w, h);
  }

  waitingForKey(waiting) {
    this.waiting = waiting;
    // A seek ends at the closing screen too, should it ask for a frame the
    // show has not.
    if (waiting && this.seek !== 0) {
      this.seek = 0;
      this.listener.onSeekDone();
    }
    this.listener.onPhase(waiting ? 'waiting' : 'running');
  }

  toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else {
      this.stage.requestFullscreen().catch(() => {});
    }
  }

  // The picture on show as a PNG at its stored size, pixel for pixel.
  savePicture() {
    if (!this.hasPicture) return;
    this.saved += 1;
    const name = 'korventa-' + String(this.saved).padStart(3, '0') + '.png';
    this.stored.toBlob(blob => download(blob, name), 'image/png');
  }

  // Back to the text mode found at start: nothing on the stage.
  close() {
    if (this.observer) this.observer.disconnect();
    this.observer = null;
    this.hasPicture = false;
    this.canvas.hidden = true;
    this.frameText = null;
    document.getElementById('save').disabled = true;
    this.listener.onPhase('closed');
  }

  controls() {
    return { paused: this.paused, speed: this.speed, seek: this.seek, stop: this.stopAsked || this.endAsked };
  }

  takeStep() {
    if (this.steps <= 0) return false;
    this.steps -= 1;
    return true;
  }

  // --- What the page asks of it ----------------------------------------------

  // The stage's pixel under a point of the page, at the stored size.
  storedPixel(clientX, clientY) {
    const box = this.canvas.getBoundingClientRect();
    if (this.canvas.hidden || box.width === 0) return null;
    return [(clientX - box.left) / box.width * this.stored.width, (clientY - box.top) / box.height * this.stored.height];
  }
}

// Downloads `blob` as `name`.
export function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
