// The program's module object, which Emscripten's runtime finds as window.Module: the page's
// functions that the program calls are set on it (calls.js, and keep.js beside the page's
// script), and the program's exports (Module._korvalo_web_event, ...) appear on it once its
// runtime is up.

export const Module = {};
window.Module = Module;
