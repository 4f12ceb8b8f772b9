// The free pair: its points M, P and Q, dragged by the pointer or moved by
// the keys, and the cube's face turned into a free pair. A move hands the
// core the point's new place.
import {facePair, figureSize, formatNumber, freePixel, setFreePoint, takesWords}
  from "./core.js";
import {$, setAttribute, setText} from "./dom.js";
import {beginDrag, endDrag, pointDrag} from "./drag.js";
import {buildProtocol} from "./protocol.js";
import {figureShift, redraw, request} from "./redraw.js";
import {figureWords, free, freeWords, lang, lastStep, state} from "./state.js";
import {arg, shownNumber, tr} from "./text.js";

const picture = $("picture");
// The points by name, in the core's order (0: M, 1: P, 2: Q), and their
// handles.
const POINTS = ["m", "p", "q"];
const handles = {m: $("handle-m"), p: $("handle-p"), q: $("handle-q")};
// Where a point is: M itself, P and Q from M.
const absolute = (name) => name === "m" ? free.m
  : [free.m[0] + free[name][0], free.m[1] + free[name][1]];
const pointName = (name) => ({m: tr("Page", "Centre M"),
  p: tr("Page", "End P of a semi-diameter"), q: tr("Page", "End Q of the other semi-diameter")})[name];
const pointPlace = (name) => arg({m: tr("Page", "M at x %1, y %2"),
  p: tr("Page", "P at x %1, y %2 from M"), q: tr("Page", "Q at x %1, y %2 from M")}[name],
shownNumber(formatNumber(free[name][0])), shownNumber(formatNumber(free[name][1])));
// The same, written anew only for a point that has moved: a drag moves
// one point.
const placesSaid = {};
function pointPlaceOnce(name) {
  const key = `${lang} ${free[name][0]} ${free[name][1]}`;
  const said = placesSaid[name];
  if (said && said.key === key) return said.text;
  placesSaid[name] = {key, text: pointPlace(name)};
  return placesSaid[name].text;
}

// A point's handle: a radius of at least 9 pixels of the figure, and of
// 9 CSS pixels (16 for a fingertip) however small the figure is shown.
const coarse = window.matchMedia("(pointer: coarse)");
export function showHandleRadius(shown) {
  const reach = coarse.matches ? 16 : 9;
  const radius = String(shown > 0 ? Math.max(9, Math.ceil(reach / shown)) : 9);
  for (const name in handles) setAttribute(handles[name], "r", radius);
}
// The handles where their points are, and the points' places in words.
export function showFree() {
  for (const name of POINTS) {
    const [x, y] = freePixel(absolute(name));
    const [dx, dy] = figureShift;
    const handle = handles[name];
    // Moved by its transform, which the browser takes without laying the
    // picture out again, as it would for a new centre.
    setAttribute(handle, "transform", `translate(${x + dx + 0.5} ${y + dy + 0.5})`);
    const place = pointPlaceOnce(name);
    setAttribute(handle, "aria-label", pointName(name));
    setAttribute(handle, "aria-valuetext", place);
    setText($("free-" + name), place);
  }
}

// A point dragged onto another would hide that one's handle under its own
// (the core takes P half a unit from M): a drag keeps P and Q a handle's
// radius (in the figure's pixels, two a unit) from the other points, or
// lets it go farther from one that is nearer already. The keys still step
// nearer, down to the core's half unit.
function coversAnother(name, moved) {
  if (name === "m") return false; // M carries P and Q along
  const radius = Number(handles[name].getAttribute("r"));
  const at = [free.m[0] + moved[0], free.m[1] + moved[1]];
  const now = absolute(name);
  const apart = (a, b) => 2 * Math.hypot(a[0] - b[0], a[1] - b[1]);
  return POINTS.some((other) => other !== name &&
    apart(at, absolute(other)) < radius && apart(at, absolute(other)) < apart(now, absolute(other)));
}

// Moves a point to a place (M: the whole pair with it) if the exporter
// takes the pair so; otherwise says why not and changes nothing.
function moveFreePoint(name, place) {
  const before = {m: free.m, p: free.p, q: free.q};
  const value = name === "m" ? place : [place[0] - free.m[0], place[1] - free.m[1]];
  const limit = (v) => Math.min(1000, Math.max(-1000, v)) + 0;
  const moved = value.map(limit);
  if (moved[0] === free[name][0] && moved[1] === free[name][1]) return;
  if (pointDrag() && coversAnother(name, moved)) {
    setText($("free-message"), tr("Page", "A dragged point stays clear of the other points' handles; the arrow keys take it nearer."));
    return;
  }
  free[name] = moved;
  // The figure changed at once: a refusal leaves the pair as it was, in
  // the core too. (Where the core has another figure, the redraw hands it
  // this one's words.)
  if (setFreePoint(POINTS.indexOf(name), moved, figureWords()) && !takesWords(figureWords())) {
    // The pair itself, or only its task, refused.
    $("free-message").textContent = takesWords(freeWords()) ? noTask()
      : tr("Page", "P and Q stay at least half a unit from M.");
    Object.assign(free, before);
    return;
  }
  setText($("free-message"), "");
  // Where the point has come is spoken when it rests: a drag would
  // otherwise have a screen reader read out every pixel.
  if (!pointDrag()) setText($("free-spoken"), pointPlace(name));
  redraw(true);
}

// The pointer drags a point: its place is the pixel under the pointer in
// the figure (half a unit a pixel), the figure's box held as the drag
// began.
function modelAt(event) {
  const dragged = pointDrag();
  const point = new DOMPoint(event.clientX, event.clientY).matrixTransform(dragged.matrix);
  const [ox, oy] = dragged.origin;
  return [(Math.round(point.x - 0.5) - ox) / 2, (oy - Math.round(point.y - 0.5)) / 2];
}

// The points' handles: the pointer and the keys.
export function wireFree() {
  for (const name of POINTS) {
    const handle = handles[name];
    handle.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      event.stopPropagation();
      handle.focus();
      handle.setPointerCapture(event.pointerId);
      handle.classList.add("dragged");
      beginDrag({point: name, matrix: picture.getScreenCTM().inverse(), origin: freePixel([0, 0]),
        box: picture.getAttribute("viewBox").split(" ").map(Number), size: figureSize(),
        pointer: event.pointerId});
    });
    handle.addEventListener("pointermove", (event) => {
      const dragged = pointDrag();
      if (!dragged || dragged.pointer !== event.pointerId || dragged.point !== name) return;
      moveFreePoint(name, modelAt(event));
    });
    const end = () => {
      if (!pointDrag()) return;
      endDrag();
      handle.classList.remove("dragged");
      setText($("free-spoken"), pointPlace(name));
      redraw(); // the box fitted to the construction again
    };
    handle.addEventListener("pointerup", end);
    handle.addEventListener("pointercancel", end);
    handle.addEventListener("lostpointercapture", end);
    // The arrow keys move the point by a unit, with Shift by ten; up is up.
    handle.addEventListener("keydown", (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      const steps = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1]};
      const step = steps[event.key];
      if (!step) return;
      event.preventDefault();
      event.stopPropagation();
      const k = event.shiftKey ? 10 : 1;
      const [x, y] = absolute(name);
      moveFreePoint(name, [x + k * step[0], y + k * step[1]]);
    });
  }
}

export const noTask = () => tr("Page", "This pair makes no task: its ellipse would be a circle, or M, P and Q on one line.");

function chooseMode(on) {
  if (free.on === on) return;
  free.on = on;
  $("free-message").textContent = "";
  // A task only where the pair makes one.
  if (on && state.exercise && !takesWords(freeWords().concat("--exercise")))
    state.exercise = false;
  // The pair has the base's steps only.
  if (on) state.step = Math.min(state.step, lastStep());
  buildProtocol();
  redraw();
}

// The choice of the figure, and the face shown turned into a free pair.
export function wireMode() {
  for (const radio of document.querySelectorAll("input[name=mode]"))
    radio.addEventListener("change", () => chooseMode(radio.value === "free" && radio.checked));

  // The cube's face shown turns into a free pair: P and Q of its image,
  // relative to its centre, rounded to hundredths of a unit; M the figure's
  // centre.
  $("face-to-free").addEventListener("click", () => {
    if (state.face < 0) return;
    request();
    const pair = facePair();
    if (!pair) return;
    const r = (v) => Math.round(v * 100) / 100 + 0;
    const before = {m: free.m, p: free.p, q: free.q};
    free.m = [0, 0];
    free.p = [r(pair[0]), r(pair[1])];
    free.q = [r(pair[2]), r(pair[3])];
    if (!takesWords(freeWords())) {
      // A face seen edge-on may have a semi-diameter of no length.
      Object.assign(free, before);
      return;
    }
    $("mode-free").checked = true;
    chooseMode(true);
  });
}
