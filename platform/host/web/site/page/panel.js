// The review, the hint and the statistics beside the screen, as the game words them
// (korvalo_web_panel): the Review and Hint buttons among the page's buttons, the review's
// progress, its verdict (which the game also says, read then by the region of its words), the
// graph and the moves as a
// list of buttons, and the statistics per level with their reset, which the game asks about
// first. The page words nothing the game words: every text comes in the panel's JSON but the
// graph's description and the list's name and keys, the page's own (messages.js).

import { enable, onPress } from './buttons.js';
import {
  graphCaption, graphSvg, hintButton, hintText, leaveButton, noButton, progressBar, progressText, question,
  questionText, resetButton, reviewButton, reviewMoves, reviewTitle, side, statisticsRows,
  statisticsTitle, verdict, yesButton,
} from './elements.js';
import { HostIntent } from './generated.js';
import { tellIntent } from './input.js';
import { layout } from './layout.js';
import { drawGraph, graphDescription } from './review_graph.js';
import { listenToMoves, showMoves } from './review_moves.js';

// What the player means by one of these controls, for the game to decide in its state (a press
// of Hint or Review while it cannot act goes too: the game says why nothing happens).
onPress(hintButton, () => tellIntent(HostIntent.Hint));
onPress(reviewButton, () => tellIntent(HostIntent.Review));
onPress(leaveButton, () => tellIntent(HostIntent.LeaveReview));
onPress(resetButton, () => tellIntent(HostIntent.ResetStatistics));
onPress(yesButton, () => tellIntent(HostIntent.AnswerReset, 1));
onPress(noButton, () => tellIntent(HostIntent.AnswerReset, 0));
listenToMoves(reviewMoves);

function showText(element, text) {
  if (element.textContent !== text) element.textContent = text;
  element.hidden = text === '';
}

function showButton(button, label, canAct) {
  showText(button, label);
  if (canAct !== undefined) enable(button, canAct);
}

let shownVerdict = '';
let shownGraph = '';
let askedBefore = false;

function showReview(review, labels) {
  const working = review.state === 'working';
  const ready = review.state === 'ready';
  showText(reviewTitle, ready || working ? labels.reviewTitle : '');
  progressBar.hidden = !working;
  progressBar.value = review.progress;
  showText(progressText, working ? review.progressText : '');
  // Rebuilt only when the verdict is new.
  const words = ready ? review.verdict : [];
  const text = words.join('\n');
  if (text !== shownVerdict) {
    shownVerdict = text;
    verdict.replaceChildren(...words.map((line) => {
      const p = document.createElement('p');
      p.textContent = line;
      return p;
    }));
  }
  const graph = ready ? review.graph : [];
  const drawn = JSON.stringify([graph, review.turning, review.chosen]);
  if (drawn !== shownGraph) {
    shownGraph = drawn;
    drawGraph(graphSvg, graph, review.turning, review.chosen);
  }
  showText(graphCaption, graphDescription(graph));  // in the page's language of the moment
  graphSvg.toggleAttribute('hidden', graph.length < 2);  // an SVG element has no hidden property
  showButton(leaveButton, ready && review.chosen >= 0 ? labels.leave : '');
  reviewMoves.hidden = !ready || review.moves.length === 0;
  showMoves(reviewMoves, ready ? review.moves : [], review.chosen);
}

function showStatistics(panel) {
  const { labels, statistics } = panel;
  showText(statisticsTitle, statistics.length > 0 ? labels.statisticsTitle : '');
  const rows = statistics.map((row) => row.text);
  if (JSON.stringify(rows) !== JSON.stringify([...statisticsRows.children].map((li) => li.textContent))) {
    statisticsRows.replaceChildren(...rows.map((text) => {
      const li = document.createElement('li');
      li.textContent = text;
      return li;
    }));
  }
  statisticsRows.hidden = rows.length === 0;
  showButton(resetButton, statistics.length > 0 ? labels.reset : '', true);
  // The game's question (the reset's): asked with its answers; the keyboard's focus goes to No,
  // which keeps the statistics, and back to Reset once it is answered.
  const asked = panel.question !== '';
  showText(questionText, panel.question);
  showButton(yesButton, asked ? labels.yes : '');
  showButton(noButton, asked ? labels.no : '');
  question.hidden = !asked;
  if (asked && !askedBefore && side.contains(document.activeElement)) noButton.focus();
  if (!asked && askedBefore && question.contains(document.activeElement)) resetButton.focus();
  askedBefore = asked;
}

let shownSize = '';

export function showPanel(panel) {
  const { labels } = panel;
  showButton(hintButton, labels.hint, panel.canHint);
  showButton(reviewButton, labels.review, panel.canReview);
  showText(hintText, panel.hint);
  showReview(panel.review, labels);
  showStatistics(panel);
  // The review or the statistics widen the column beside the screen: the screen is placed again.
  const wide = panel.review.state !== 'idle' || panel.statistics.length > 0;
  side.classList.toggle('wide', wide);
  const size = `${wide} ${panel.review.state} ${panel.review.moves.length} ${panel.statistics.length}`;
  if (size !== shownSize) {
    shownSize = size;
    layout();
  }
}
