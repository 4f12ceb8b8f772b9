// The redraw: the figure from the core into the picture, and the page's
// controls showing the state.
import {drawFigure, figureSize, freePixel, pictureSize, requestWords} from "./core.js";
import {$, setFlag} from "./dom.js";
import {callsToCanvas, callsToSvg, showCanvas} from "./draw.js";
import {pointDrag} from "./drag.js";
import {fitLabels} from "./labels.js";
import {writeAddress} from "./address.js";
import {showAngles} from "./sliders.js";
import {showProjection} from "./projection.js";
import {showConstruction} from "./protocol.js";
import {showFree, showHandleRadius} from "./free.js";
import {showPrintSize} from "./print.js";
import {figureWords, free, narrow} from "./state.js";

const picture = $("picture");

// Hands the figure to the core; a refusal is the page's own fault.
export function request() {
  const error = requestWords(figureWords());
  if (error) throw new Error("the core refused the figure: " + error);
}

// The calls shown last, for the tests and the benchmark.
export let shownCalls = null;

// How far the figure is drawn from its own place (see freeShift), and
// the scale it was last seen at (see shownScale).
export let figureShift = [0, 0];
let shownKnown = 0;
// Draws the figure and shows the page's state. Where only the free pair
// has moved (pairOnly), the angles, the projection and the construction's
// controls stay as they are: a drag moves nothing else.
export function redraw(pairOnly = false) {
  request();
  const calls = drawFigure();
  // The figure's own size: the picture's, or its frame's when fitted.
  const [width, height] = figureSize();
  const origin = free.on ? freePixel([0, 0]) : null;
  const box = free.on ? freeBox(width, height) : [0, 0, width, height];
  figureShift = free.on ? freeShift(origin) : [0, 0];
  if (picture.getAttribute("viewBox") !== box.join(" ")) {
    shownKnown = 0;
    picture.setAttribute("viewBox", box.join(" "));
    picture.setAttribute("width", box[2]);
    picture.setAttribute("height", box[3]);
  }
  document.body.classList.toggle("free", free.on);
  setFlag($("free-box"), "hidden", !free.on);
  const dragged = pointDrag();
  if (dragged) {
    showCanvas(true);
    callsToCanvas(calls, figureShift, box, shownScale(), dragged.size);
  } else {
    callsToSvg(calls, $("figure"), figureShift);
    showCanvas(false);
  }
  shownCalls = calls;
  ++window.ppRedraws;
  if (free.on) showFree();
  showPrintSize();
  if (!pairOnly) {
    showAngles();
    showProjection();
    showConstruction();
  }
  // Then what follows the size the picture is shown at, as the page was
  // last laid out unless the box has changed since: a move of a drag is
  // then laid out once, when the browser draws it.
  const shown = shownScale();
  if (free.on) showHandleRadius(shown);
  if (!dragged) fitLabels(shown);
  // A drag redraws many times a second; the browser refuses address
  // changes that come that fast, so the address follows once it rests.
  clearTimeout(addressTimer);
  window.ppAddressPending = true; // for the tests: the address has yet to follow
  addressTimer = setTimeout(() => {
    writeAddress();
    window.ppAddressPending = false;
  }, 150);
}
let addressTimer = 0;

// The size of what the picture shows, in the figure's pixels: the
// figure, or the free pair's box.
export const shownSize = () => [Number(picture.getAttribute("width")),
  Number(picture.getAttribute("height"))];
// CSS pixels on the screen per pixel of what the picture shows, as last
// measured (shownKnown, 0: not since the picture's size or box changed).
const shownScale = () =>
  shownKnown || (shownKnown = picture.getBoundingClientRect().width / shownSize()[0]);
// The picture's size on the screen has changed.
export function pictureResized() {
  shownKnown = 0;
  const shown = shownScale();
  fitLabels(shown);
  if (free.on) showHandleRadius(shown);
}

// The free figure's frame holds its whole construction and nothing else,
// and grows with it. On a phone the page shows the frame itself, as wide
// as the screen; elsewhere a box of the picture's proportions centred on
// the frame, at the picture's scale while the frame fits in it, so that
// the page keeps its layout and a point dragged stays under the pointer.
//
// While a point is dragged the box stays as it was when the drag began:
// the point stays under the pointer, and the figure does not breathe
// under the hand. The frame, and with it the figure's origin, may still
// move as the construction grows; the figure is then shifted back, so
// that the model origin keeps its place (which is also what keeps a move
// cheap: a new box lays out every label anew, a shift does not). What
// the construction reaches beyond the box meanwhile shows when the point
// is let go and the box fits it again.
function freeBox(width, height) {
  const dragged = pointDrag();
  if (dragged) return dragged.box;
  if (narrow.matches) return [0, 0, width, height];
  const [W, H] = pictureSize();
  const k = Math.max(1, width / W, height / H);
  const w = Math.ceil(W * k), h = Math.ceil(H * k);
  return [(width - w) / 2, (height - h) / 2, w, h];
}
// The shift of the figure and the handles that keeps the model origin
// where the box has it. The shift is drawn into the elements' own
// coordinates: what does not move with the point dragged then stays as
// it is, and only what moves is laid out anew.
function freeShift([ox, oy]) {
  const dragged = pointDrag();
  return dragged ? [dragged.origin[0] - ox, dragged.origin[1] - oy] : [0, 0];
}
