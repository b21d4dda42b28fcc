// The program's calls to the page (the host's EM_ASM blocks), and its start-up settings.

import { showBoard } from './board_access.js';
import { showGameState } from './buttons.js';
import { makeControls } from './controls_access.js';
import { access, body, canvas, mark, soundSwitch } from './elements.js';
import { drawFrame, endFrames, openCanvas } from './frames.js';
import { closeHelp } from './help.js';
import { startListening, stopListening } from './input.js';
import { followProgramLanguage, preferredTags } from './language.js';
import { layout, setScreenSize } from './layout.js';
import { fail, MESSAGES, show } from './messages.js';
import { keepForOffline } from './offline.js';
import { Module } from './program.js';
import { say } from './said.js';
import { changeSettings, loadSettings } from './settings.js';
import { playSound } from './sound.js';

Object.assign(Module, {
  // The window's thread opens the screen: size the canvas and start listening.
  korvalo_web_open(title, width, height) {
    mark('screen opened');
    if (!canvas || !canvas.getContext) return 0;
    document.title = title || document.title;
    setScreenSize(width, height);
    openCanvas(width, height);
    makeControls();
    // The words the game says from its first frame on are read: the region is there before.
    access.hidden = soundSwitch.hidden = false;
    startListening();
    // Measured once this call has returned: the window's thread waits for it, and the page's
    // layout is the browser's to work out in its own time.
    setTimeout(layout, 0);
    return 1;
  },
  // A new frame waits.
  korvalo_web_draw(heap) {
    drawFrame(heap);
    if (body.dataset.state === 'loading') {
      mark('first frame');
      show('running', null);
      // Now that the page's controls beside the screen show and can be measured; after this
      // call, as above.
      setTimeout(layout, 0);
      keepForOffline();
    }
  },
  // The game's state after each change, shown beside the screen in the game's words (the level
  // and the discs also come as numbers, for a page that would draw them).
  korvalo_web_state(level, black, white, flags, spoken, shown, levelNames) {
    showGameState(flags, spoken, shown, levelNames);
  },
  // The board as the screen shows it (board_access.js), the game's words (said.js) and sounds
  // (sound.js), the player's settings (settings.js).
  korvalo_web_board(board, lastMove, cursor, words) { showBoard(board, lastMove, cursor, words); },
  korvalo_web_say(text, aboutCursor) { say(text, aboutCursor); },
  korvalo_web_sound(name) { playSound(name); },
  korvalo_web_settings(flags) { changeSettings(flags); },
  korvalo_web_settings_load() { return loadSettings(); },
  // The browser's preferred languages, and the one of them the program chose (language.js).
  korvalo_web_languages() { return preferredTags(); },
  korvalo_web_language_chosen(tag) { followProgramLanguage(tag); },
  // The program has closed its window: nothing more is drawn.
  korvalo_web_closed() {
    endFrames();
    stopListening();
    closeHelp();
    show('ended', MESSAGES.ended);
  },
  onRuntimeInitialized() { mark('workers ready'); },
  onAbort(what) { fail(MESSAGES.failed, what); },
  print(text) { console.log(text); },
  printErr(text) { console.error(text); },
});
