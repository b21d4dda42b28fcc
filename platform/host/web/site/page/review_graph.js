// The review's graph: black's expected final margin after each move, drawn in SVG, the exact
// part solid and the estimated part dashed, the turning point and the chosen move marked; with a
// text alternative that says the same in words (the page's own templates, messages.js).

import { fillText, MESSAGES } from './messages.js';

const SVG = 'http://www.w3.org/2000/svg';
const WIDTH = 200;
const HEIGHT = 80;

function element(name, attributes) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  return node;
}

// A margin as players write it: +4, 0, -3.
export const signed = (margin) => (margin > 0 ? `+${margin}` : String(margin));

// The graph's words: where it starts and ends, and from which move it is exact.
export function graphDescription(points) {
  if (points.length < 2) return '';
  const words = [fillText(MESSAGES.graphFrom, {
    first: signed(points[0].margin), last: signed(points[points.length - 1].margin),
    moves: points.length - 1,
  })];
  // The moves are solved exactly from some point on to the end; before it they are estimated.
  let exactFrom = points.length;
  while (exactFrom > 0 && points[exactFrom - 1].exact) --exactFrom;
  if (exactFrom < points.length) {
    words.push(exactFrom === 0 ? MESSAGES.graphAllExact : fillText(MESSAGES.graphExact, { move: exactFrom }));
  } else {
    words.push(MESSAGES.graphEstimated);
  }
  return words.join(' ');
}

// Draws the points (the start first, then one after each move) into the svg element.
export function drawGraph(svg, points, turning, chosen) {
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${WIDTH} ${HEIGHT}`);
  svg.setAttribute('preserveAspectRatio', 'none');
  if (points.length < 2) return;
  const range = Math.max(8, ...points.map((p) => Math.abs(p.margin)));
  const x = (i) => 2 + (WIDTH - 4) * i / (points.length - 1);
  const y = (i) => HEIGHT / 2 - points[i].margin * (HEIGHT / 2 - 3) / range;  // black ahead is up
  const line = (attributes) => svg.appendChild(element('line', { 'vector-effect': 'non-scaling-stroke', ...attributes }));
  line({ class: 'axis', x1: 0, y1: HEIGHT / 2, x2: WIDTH, y2: HEIGHT / 2 });
  if (turning > 0 && turning < points.length) {
    line({ class: 'turning', x1: x(turning), y1: 0, x2: x(turning), y2: HEIGHT });
  }
  if (chosen >= 0 && chosen + 1 < points.length) {
    line({ class: 'chosen', x1: x(chosen + 1), y1: 0, x2: x(chosen + 1), y2: HEIGHT });
  }
  // One path for the exact stretches and one for the estimated (a stretch is exact when both of
  // its ends are).
  const paths = { exact: '', estimate: '' };
  for (let i = 1; i < points.length; ++i) {
    const kind = points[i - 1].exact && points[i].exact ? 'exact' : 'estimate';
    paths[kind] += `M${x(i - 1).toFixed(1)} ${y(i - 1).toFixed(1)}L${x(i).toFixed(1)} ${y(i).toFixed(1)}`;
  }
  for (const [kind, d] of Object.entries(paths)) {
    if (d !== '') svg.appendChild(element('path', { class: kind, d, 'vector-effect': 'non-scaling-stroke' }));
  }
  if (turning > 0 && turning < points.length) {
    svg.appendChild(element('circle', { class: 'turning-point', cx: x(turning), cy: y(turning), r: 3 }));
  }
}
