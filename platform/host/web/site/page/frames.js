// The program's frames on the canvas. The page draws only when the program sends a frame, and
// keeps the last one to draw it again where the browser dropped the canvas's picture (a page shown
// again after it was hidden); a hidden page draws nothing.

import { canvas } from './elements.js';
import { Module } from './program.js';

let context = null;
let image = null;  // the last frame
let ended = false;  // the program closed its screen

export const framesEnded = () => ended;
export function endFrames() {
  ended = true;
}

// Sizes the canvas for the program's screen.
export function openCanvas(width, height) {
  canvas.width = width;
  canvas.height = height;
  context = canvas.getContext('2d', { alpha: false });
  image = context.createImageData(width, height);
}

// Copies the newest frame from the program's memory (heap), if one waits; frames that came
// meanwhile were replaced by it.
export function drawFrame(heap) {
  const pixels = Module._korvalo_web_frame_begin();
  try {
    if (pixels === 0 || ended || image === null) return;
    image.data.set(heap.subarray(pixels, pixels + image.data.length));
  } finally {
    Module._korvalo_web_frame_end();
  }
  showFrame();
}

export function showFrame() {
  if (context !== null && !ended && !document.hidden) context.putImageData(image, 0, 0);
}
