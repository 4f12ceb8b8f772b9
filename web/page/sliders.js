// The sliders and the pointer on the picture: the angles of the orthogonal
// view, or under an axis cross its receding x axis, as in the window. A
// move hands the core the new numbers.
import {formatNumber, pictureSize, positionsFromPointer, ratioOfPosition, setAngles as turnTo,
  setCross} from "./core.js";
import {$, setAttribute, setText, setValue} from "./dom.js";
import {beginDrag, endDrag, pictureDrag} from "./drag.js";
import {redraw} from "./redraw.js";
import {controls, crossName, figureWords, free, lang, narrow, projectionName, sliderPositions, state}
  from "./state.js";
import {arg, shownNumber, tr, viewTexts} from "./text.js";

const picture = $("picture");
const azimuthInput = $("azimuth");
const elevationInput = $("elevation");

export function showAngles() {
  const [a, e] = sliderPositions();
  setValue(azimuthInput, a);
  setValue(elevationInput, e);
  let az, el;
  if (state.cross) {
    // The sliders steer the receding x axis of the cross.
    az = arg(tr("TProtocolWindow", "x axis: %1°"), shownNumber(formatNumber(state.cross[0])));
    el = arg(tr("TProtocolWindow", "Ratio: %1"), shownNumber(formatNumber(state.cross[1])));
  } else {
    az = arg(tr("TProtocolWindow", "Azimuth: %1°"), shownNumber(formatNumber(state.azimuth)));
    el = arg(tr("TProtocolWindow", "Elevation: %1°"), shownNumber(formatNumber(state.elevation)));
  }
  setAttribute(azimuthInput, "aria-valuetext", az);
  setAttribute(elevationInput, "aria-valuetext", el);
  setText($("azimuth-text"), az);
  setText($("elevation-text"), el);
  const namedView = controls.namedView;
  if (namedView && (state.cross || namedView.azimuth !== state.azimuth ||
      namedView.elevation !== state.elevation))
    controls.namedView = null;
  let viewText = "";
  if (controls.namedView) {
    const name = viewTexts(namedView.name)[1];
    viewText = (namedView.exact ? "" : "≈ ") + name +
      ` (${shownNumber(namedView.exactAzimuth.toFixed(4))}°${lang === "de" ? ";" : ","} ` +
      `${shownNumber(namedView.exactElevation.toFixed(4))}°)`;
  }
  setText($("view-name"), viewText);
}

// The sliders (or the pointer) at these positions. Orthogonal: the
// angles. Under a cross, as in the window: a slider that has left the
// position the cross's x axis stood at sets its angle or ratio, and the
// cross is a free one from then on.
function setPositions(azimuthPosition, elevationPosition) {
  if (state.cross) {
    const cross = state.cross.slice();
    const positions = controls.crossPositions;
    if (azimuthPosition !== positions[0]) {
      cross[0] = azimuthPosition;
      positions[0] = azimuthPosition;
    }
    if (elevationPosition !== positions[1]) {
      cross[1] = ratioOfPosition(elevationPosition);
      positions[1] = elevationPosition;
    }
    if (cross.every((v, i) => v === state.cross[i])) return;
    state.cross = cross;
    if (state.projection !== "free" && crossName(cross) !== state.projection)
      state.projection = "free";
    if (!free.on) setCross(cross, projectionName() !== null, figureWords());
    redraw();
    return;
  }
  setAngles(azimuthPosition, 90 - elevationPosition);
}

function setAngles(azimuth, elevation) {
  azimuth = Math.min(360, Math.max(0, azimuth));
  elevation = Math.min(90, Math.max(0, elevation));
  if (azimuth === state.azimuth && elevation === state.elevation) return;
  state.azimuth = azimuth;
  state.elevation = elevation;
  // The core turns the figure it has; where it has none of the cube's
  // orthogonal views the redraw hands it the figure's words.
  if (!free.on) turnTo(azimuth, elevation, figureWords());
  redraw();
}

// The window's keys: arrows step 1, page keys 2, Left, Up and Page Up
// toward the smaller position; Home and End to the ends. The elevation
// slider holds 90 - elevation, with its minimum at the top.
function sliderKeys(input, apply) {
  input.addEventListener("keydown", (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const max = Number(input.max);
    const keySteps = {ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1, PageUp: -2,
      PageDown: 2};
    let position = Number(input.value);
    if (event.key in keySteps) position += keySteps[event.key];
    else if (event.key === "Home") position = 0;
    else if (event.key === "End") position = max;
    else return;
    event.preventDefault();
    apply(Math.min(max, Math.max(0, position)));
  });
  input.addEventListener("input", () => apply(Number(input.value)));
}

// The pixel of the picture under the pointer, as the window counts it
// (whole logical pixels from the top-left corner); a fitted figure stands
// for the whole picture, so a finger on a phone steers from edge to edge
// as the mouse does on the picture. A fitted figure's frame follows the
// view, so a drag keeps the box the figure had where it began.
function pixelAt(event) {
  const [W, H] = pictureSize();
  const dragged = pictureDrag();
  const r = dragged ? dragged.box : picture.getBoundingClientRect();
  return [Math.floor((event.clientX - r.left) * W / r.width),
    Math.floor((event.clientY - r.top) * H / r.height)];
}
const steer = (event) => setPositions(...positionsFromPointer(...pixelAt(event)));

export function wireSliders() {
  // A slider's move leaves the other slider's value as it is (decimals too).
  sliderKeys(azimuthInput, (p) => state.cross ? setPositions(p, sliderPositions()[1])
    : setAngles(p, state.elevation));
  sliderKeys(elevationInput, (p) => state.cross ? setPositions(sliderPositions()[0], p)
    : setAngles(state.azimuth, 90 - p));

  picture.addEventListener("pointerdown", (event) => {
    if (event.button > 2 || free.on) return;
    // A left press holds the pointer: the drag goes on outside the picture.
    if (event.button === 0) {
      picture.setPointerCapture(event.pointerId);
      beginDrag({picture: true, box: picture.getBoundingClientRect()});
    }
    event.preventDefault();
    steer(event);
  });
  for (const end of ["pointerup", "pointercancel", "lostpointercapture"])
    picture.addEventListener(end, () => {
      if (pictureDrag()) endDrag();
    });
  picture.addEventListener("pointermove", (event) => {
    // Only a drag with the left button alone, no key held.
    if (event.buttons !== 1 || event.shiftKey || event.ctrlKey || event.altKey || event.metaKey ||
        !pictureDrag())
      return;
    steer(event);
  });
  picture.addEventListener("contextmenu", (event) => event.preventDefault());
}

// On a phone the elevation slider lies under the azimuth slider; a turn
// of the phone across the width redraws the figure fitted or whole.
export function showLayout() {
  elevationInput.setAttribute("aria-orientation", narrow.matches ? "horizontal" : "vertical");
}
