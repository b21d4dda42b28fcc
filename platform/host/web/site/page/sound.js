// The game's sounds (korvalo_web_sound), made by the page with Web Audio: short, quiet tones, one
// sound at a time, each after the one before (a move is a disc placed, then its discs turning).
// A page may start sound only from a tap or a key, so the audio starts at the first one; a
// browser without audio, or one that refuses it, stays silent. Between sounds the audio rests.
// The sound switch tells the game, as its M key does: the game turns its sound on or off and
// reports the setting.

import { soundSwitch } from './elements.js';
import { HostIntent } from './generated.js';
import { tellIntent } from './input.js';
import { keepActivationKeys } from './keys.js';
import { soundOn } from './settings.js';

const VOLUME = 0.12;
// Each sound's notes: frequency (Hz, gliding to `to`), start and length (s), wave, loudness.
const SOUNDS = {
  place: [{ f: 620, t: 0, d: 0.07, wave: 'triangle' }],
  turn: [{ f: 700, to: 1050, t: 0, d: 0.12, v: 0.7 }],
  refused: [{ f: 190, to: 150, t: 0, d: 0.14, wave: 'triangle' }],
  pass: [{ f: 523, t: 0, d: 0.1 }, { f: 392, t: 0.12, d: 0.16 }],
  won: [{ f: 523, t: 0, d: 0.11 }, { f: 659, t: 0.11, d: 0.11 }, { f: 784, t: 0.22, d: 0.11 },
    { f: 1047, t: 0.33, d: 0.32 }],
  lost: [{ f: 392, t: 0, d: 0.16 }, { f: 330, t: 0.17, d: 0.16 }, { f: 262, t: 0.34, d: 0.36 }],
  tie: [{ f: 440, t: 0, d: 0.13 }, { f: 440, t: 0.18, d: 0.22 }],
};

// A sound that would have to wait longer than this behind the ones before it is dropped: it
// would come too late to mean anything.
const LONGEST_WAIT = 0.5;

let audio = null;  // the AudioContext, once a tap or a key started it
let soundsEnd = 0;  // when the last sound asked for ends, on the audio's clock
// Between sounds the audio rests: suspended a moment after the last one ends, so that an idle
// page costs the machine nothing, and resumed for the next, which starts once the audio runs.
const REST_AFTER_MS = 300;
let resting = false;  // suspended by the page itself (not by the browser's rule of a first tap)
let restTimer = 0;
let waiting = [];  // the notes of sounds asked for while the audio resumes

function restLater() {
  clearTimeout(restTimer);
  const left = Math.max(0, soundsEnd - audio.currentTime) * 1000;
  restTimer = setTimeout(() => {
    if (audio.state !== 'running' || waiting.length > 0) return;
    if (audio.currentTime < soundsEnd) return restLater();
    resting = true;
    audio.suspend().catch(() => {});
  }, left + REST_AFTER_MS);
}

function startAudio() {
  if (audio === null) {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context();
    } catch (e) {
      return;  // no audio here: silent
    }
  }
  if (audio.state !== 'suspended') return restLater();
  audio.resume().then(() => {
    resting = false;
    restLater();
  }, () => {});
}

function play(notes) {
  const begin = Math.max(audio.currentTime, soundsEnd);
  if (begin - audio.currentTime > LONGEST_WAIT) return;
  soundsEnd = begin + Math.max(...notes.map((note) => note.t + note.d)) + 0.03;
  const out = audio.createGain();
  out.gain.value = VOLUME;
  out.connect(audio.destination);
  for (const note of notes) {
    const start = begin + note.t;
    const end = start + note.d;
    const tone = audio.createOscillator();
    tone.type = note.wave || 'sine';
    tone.frequency.setValueAtTime(note.f, start);
    if (note.to) tone.frequency.exponentialRampToValueAtTime(note.to, end);
    // A soft start and a decay: no clicks.
    const envelope = audio.createGain();
    envelope.gain.setValueAtTime(0.0001, start);
    envelope.gain.exponentialRampToValueAtTime(note.v || 1, start + 0.008);
    envelope.gain.exponentialRampToValueAtTime(0.0001, end);
    tone.connect(envelope).connect(out);
    tone.start(start);
    tone.stop(end + 0.02);
  }
  restLater();
}

export function playSound(name) {
  const notes = SOUNDS[name];
  if (!notes || !soundOn() || audio === null) return;
  if (audio.state === 'running' && waiting.length === 0) return play(notes);
  // Held by the browser until a tap: silent. Resting, or waking from rest: the sound waits for
  // the audio to run, and is then played from its start, after those asked for before it.
  if (!resting) return;
  waiting.push(notes);
  if (waiting.length > 1) return;
  audio.resume().then(() => {
    resting = false;
    const sounds = waiting;
    waiting = [];
    for (const each of sounds) play(each);
  }, () => { waiting = []; });
}

// The first tap or key, and any later one while the browser holds the audio suspended.
window.addEventListener('pointerdown', startAudio, true);
window.addEventListener('keydown', startAudio, true);

keepActivationKeys(soundSwitch);
soundSwitch.addEventListener('click', () => tellIntent(HostIntent.Sound));
