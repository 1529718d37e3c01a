// The show's playback: pause and play, a frame forward and back, a slider
// over the frames, the speed, replay and stop, each with a button a finger
// can hit and a key on the picture; the help with the keys; a pause while
// the tab is hidden; and the show recorded as a video from the canvas.
//
// A step forward lets the paused program show one more picture; a seek
// forward has it run on without showing to the frame asked for; a seek
// back starts the show again at that frame, run fast to it (the frames of
// a show are not kept: 197 pictures of 640 × 350 would be 44 MB).
import { kSpeeds } from './address.mjs';
import * as program from './program.mjs';
import { download, frameOfPicture, pictureOfFrame } from './show.mjs';

const $ = id => document.getElementById(id);

// The words of the status while the show plays: its key, or on a touch
// screen its button.
export const runningText = t => (window.matchMedia('(pointer: coarse)').matches ? t.runningTouch : t.running);

// The video's picture, as the desktop's video makes it: the screen at the
// monitor's 4:3 shape, 960 × 720.
const kVideoWidth = 960;
const kVideoHeight = 720;
// How long the closing screen is held in the video, ms (as the desktop's).
const kClosingHold = 4000;

// A video of the show's pictures: each picture the show draws is one frame
// of the video, at the moment it is drawn, so that each is held for its
// time. The picture is the screen's pixels repeated a whole number of
// times across and down, then scaled smoothly to 960 × 720, as the window
// and the desktop's video scale it. `done(blob)` takes the video.
class VideoRecording {
  constructor(screen, type, done) {
    this.screen = screen;
    this.begun = false;
    this.finished = false;
    this.timer = null;
    this.wide = document.createElement('canvas');
    this.canvas = document.createElement('canvas');
    this.canvas.width = kVideoWidth;
    this.canvas.height = kVideoHeight;
    // No frame but those asked for (requestFrame), one a picture.
    const stream = this.canvas.captureStream(0);
    this.track = stream.getVideoTracks()[0];
    this.recorder = new MediaRecorder(stream, { mimeType: type });
    const chunks = [];
    this.recorder.ondataavailable = event => { if (event.data.size > 0) chunks.push(event.data); };
    this.recorder.onstop = () => done(new Blob(chunks, { type: type.split(';')[0] }));
  }

  begin() {
    this.begun = true;
    this.recorder.start(1000);
  }

  // The screen as it is now, one frame.
  picture() {
    if (this.finished) return;
    const { width, height } = this.screen;
    const across = Math.ceil(kVideoWidth / width);
    const down = Math.ceil(kVideoHeight / height);
    if (this.wide.width !== width * across || this.wide.height !== height * down) {
      this.wide.width = width * across;
      this.wide.height = height * down;
    }
    const wide = this.wide.getContext('2d');
    wide.imageSmoothingEnabled = false;
    wide.drawImage(this.screen, 0, 0, this.wide.width, this.wide.height);
    const picture = this.canvas.getContext('2d');
    picture.imageSmoothingEnabled = true;
    picture.imageSmoothingQuality = 'low';  // bilinear, as the desktop's filter
    picture.drawImage(this.wide, 0, 0, kVideoWidth, kVideoHeight);
    this.track.requestFrame();
  }

  finishAfter(ms) {
    if (this.timer === null && !this.finished) this.timer = setTimeout(() => this.finish(), ms);
  }

  // The last picture once more (drawn anew: a canvas gives no frame when
  // nothing was drawn on it since the last), so that it is held until now;
  // the video ends once that frame has reached the recorder (a tenth of a
  // second).
  finish() {
    if (this.finished) return;
    clearTimeout(this.timer);
    if (this.recorder.state === 'recording') this.picture();
    this.finished = true;
    if (this.recorder.state !== 'recording') return;
    setTimeout(() => this.recorder.stop(), 100);
  }
}

export class Playback {
  // `hooks`: restart(seek, paused, forVideo) starts the show again (to be
  // recorded as a video when `forVideo`); stateChanged()
  // after the controls changed what the address holds; say(text).
  constructor(view, hooks) {
    this.view = view;
    this.hooks = hooks;
    this.t = null;
    this.autoPaused = false;
    this.recording = null;  // the video being recorded (VideoRecording)
    this.listen();
  }

  texts(t) {
    this.t = t;
    this.refresh();
  }

  // The frames of the show (view.frames: 195 of the Sun's, as many as its
  // eclipse lasts of the Moon's).
  frames() {
    return this.view.frames;
  }

  // The frame on show (1 to frames()), or 0 on the title, the closing
  // screen or with no show.
  frame() {
    const frame = frameOfPicture(this.view.index);
    return frame >= 1 && frame <= this.frames() ? frame : 0;
  }

  // What the address keeps of the playback: the speed, and the frame while
  // paused at one.
  address() {
    const frame = this.frame();
    return { speed: this.view.speed === 1 ? null : String(this.view.speed),
             frame: this.view.paused && frame ? String(frame) : null };
  }

  speedFrom(speed) {
    this.view.speed = speed === null ? 1 : Number(speed);
    $('speed').value = String(this.view.speed);
  }

  started(seek) {
    this.seeking = seek !== 0;
    this.refresh();
  }

  seekDone() {
    this.seeking = false;
    this.refresh();
    this.hooks.stateChanged();
  }

  pictureShown() {
    if (this.recording && this.recording.begun) this.recording.picture();
    const frame = this.frame();
    if (frame && !$('frame').matches(':active')) $('frame').value = String(frame);
    $('frame-label').textContent = this.t.frameOf(frame || (this.view.index > 2 ? this.frames() : 1), this.frames());
    if (this.view.paused && !this.seeking) this.hooks.stateChanged();
  }

  refresh() {
    if (!this.t) return;
    const running = program.showRunning();
    const phase = document.body.dataset.phase;
    $('play').textContent = this.view.paused ? this.t.resume : this.t.pause;
    $('play').setAttribute('aria-pressed', String(this.view.paused));
    $('play').disabled = !running || phase === 'waiting';
    $('step').disabled = !running || phase === 'waiting';
    $('step-back').disabled = !running && phase !== 'ended';
    $('stop').disabled = !running;
    $('frame').disabled = phase === 'refused' || phase === 'loading';
    $('frame').max = String(this.frames());
    $('frame-label').textContent = this.t.frameOf(this.frame() || 1, this.frames());
    if (this.seeking) this.hooks.say(this.t.seeking);
    else if (phase === 'running') this.hooks.say(this.view.paused ? this.t.paused : runningText(this.t));
    $('replay').disabled = phase === 'refused' || phase === 'loading';
    // The recording ends once the closing screen, which waits for a key,
    // has been held; at once when the show ends before.
    if (this.recording && this.recording.begun) {
      if (!running) this.recording.finish();
      else if (phase === 'waiting') this.recording.finishAfter(kClosingHold);
    }
  }

  togglePause() {
    if (!program.showRunning()) return;
    this.view.paused = !this.view.paused;
    this.refresh();
    this.hooks.stateChanged();
  }

  step() {
    if (!program.showRunning() || document.body.dataset.phase === 'waiting') return;
    if (!this.view.paused) {
      this.view.paused = true;
      this.refresh();
    }
    this.view.steps += 1;
  }

  stepBack() {
    const frame = this.frame();
    this.seekFrame(frame > 1 ? frame - 1 : 1, true);
  }

  // Shows frame `frame` (1 to frames()): run on to it, or the show started again
  // and run to it; paused there when `pause`, else playing on from it.
  seekFrame(frame, pause) {
    const target = pictureOfFrame(Math.min(this.frames(), Math.max(1, frame)));
    if (pause) this.view.paused = true;
    this.seeking = true;
    const ahead = program.showRunning() && document.body.dataset.phase === 'running' && target > this.view.index;
    if (ahead) {
      this.view.seek = target;
      this.refresh();
    } else {
      this.hooks.restart(target, this.view.paused);
    }
  }

  setSpeed(speed) {
    this.view.speed = speed;
    $('speed').value = String(speed);
    this.hooks.stateChanged();
  }

  faster(up) {
    const speeds = kSpeeds.map(Number);
    const i = speeds.indexOf(this.view.speed);
    const next = speeds[Math.min(speeds.length - 1, Math.max(0, (i < 0 ? 2 : i) + (up ? 1 : -1)))];
    this.setSpeed(next);
  }

  replay() {
    this.view.paused = false;
    this.seeking = false;
    this.hooks.restart(0, false);
  }

  // As Escape: the program ends its show at once.
  stop() {
    if (program.showRunning()) this.view.endAsked = true;
  }

  help() {
    const dialog = $('help');
    if (dialog.open) dialog.close();
    else dialog.showModal();
  }

  // The show from its start recorded as a video (WebM where the browser
  // can), downloaded once the closing screen has been held as the
  // desktop's video holds it, or at once when the show ends before.
  recordVideo(name) {
    const type = window.MediaRecorder && HTMLCanvasElement.prototype.captureStream
      && ['video/webm;codecs=vp9', 'video/webm', 'video/mp4'].find(m => MediaRecorder.isTypeSupported(m));
    if (!type) {
      this.hooks.say(this.t.videoUnsupported);
      return;
    }
    if (this.recording) this.recording.finish();
    const recording = new VideoRecording(this.view.stored, type, blob => {
      if (this.recording === recording) this.recording = null;
      download(blob, `${name}.${type.startsWith('video/mp4') ? 'mp4' : 'webm'}`);
    });
    this.recording = recording;
    this.view.paused = false;
    this.seeking = false;
    this.hooks.restart(0, false, true);
    this.hooks.say(this.t.recordingVideo);
  }

  // The show the page starts has opened its screen.
  showOpened() {
    if (this.recording && !this.recording.begun) this.recording.begin();
  }

  listen() {
    $('play').addEventListener('click', () => this.togglePause());
    $('step').addEventListener('click', () => this.step());
    $('step-back').addEventListener('click', () => this.stepBack());
    $('replay').addEventListener('click', () => this.replay());
    $('stop').addEventListener('click', () => this.stop());
    $('speed').addEventListener('change', () => this.setSpeed(Number($('speed').value)));
    $('help-button').addEventListener('click', () => this.help());
    $('frame').addEventListener('input', () => this.seekFrame(Number($('frame').value), this.view.paused));
    // The keys on the picture, beside those the program itself takes.
    $('stage').addEventListener('keydown', event => {
      if (event.ctrlKey || event.metaKey || event.altKey) return;
      const actions = {
        ' ': () => this.togglePause(), k: () => this.togglePause(), K: () => this.togglePause(),
        '.': () => this.step(), ArrowRight: () => this.step(),
        ',': () => this.stepBack(), ArrowLeft: () => this.stepBack(),
        Home: () => this.seekFrame(1, true), End: () => this.seekFrame(this.frames(), true),
        '+': () => this.faster(true), '=': () => this.faster(true), '-': () => this.faster(false),
        r: () => this.replay(), R: () => this.replay(), '?': () => this.help(),
      };
      const action = actions[event.key];
      if (!action || document.body.dataset.phase === 'waiting') return;
      event.preventDefault();
      action();
    });
    // No show runs on in a hidden tab.
    document.addEventListener('visibilitychange', () => {
      if (document.hidden && !this.view.paused) {
        this.autoPaused = true;
        this.view.paused = true;
      } else if (!document.hidden && this.autoPaused) {
        this.autoPaused = false;
        this.view.paused = false;
      }
      this.refresh();
    });
  }
}
