// The projection: orthogonal, a named projection's axis cross or a free
// one typed into the fields, as the window's projection box has it.
import {crossCheck, maxAxisRatio, namedCross, orthogonalCross} from "./core.js";
import {$, option, setFlag, setValue} from "./dom.js";
import {redraw} from "./redraw.js";
import {controls, projections, sliderPositions, state} from "./state.js";
import {arg, axisName, projectionText, tr} from "./text.js";

// Why a cross is no view, in the window's words; "" if it is one.
export function crossRefusal(cross) {
  if (!crossCheck(cross)) return "";
  for (let i = 0; i < 3; ++i) {
    const ratio = cross[2 * i + 1];
    if (!(ratio > 0))
      return arg(tr("TProjectionBox", "Refused: the ratio of the %1 must be above 0."),
        axisName(i));
    if (ratio > maxAxisRatio())
      return arg(tr("TProjectionBox", "Refused: the ratio of the %1 must be at most %2."),
        axisName(i), maxAxisRatio());
  }
  return tr("TProjectionBox",
    "Refused: the three axes lie on one line; that is no view of a cube.");
}

const projectionSelect = $("projection");
const angleFields = ["angle-x", "angle-y", "angle-z"].map($);
const ratioFields = ["ratio-x", "ratio-y", "ratio-z"].map($);

// Draws with this cross (a named projection's, or a free one).
function useCross(cross, projection) {
  controls.namedView = null;
  state.cross = cross.slice();
  state.projection = projection;
  controls.crossPositions = sliderPositions();
  redraw();
}

// What the items of the choice do, as in the window.
export function chooseProjection(choice) {
  $("cross-message").textContent = "";
  if (choice === "orthogonal") {
    if (!state.cross) return;
    state.cross = null;
    state.projection = "orthogonal";
    redraw();
  } else if (choice !== "free") {
    useCross(namedCross(choice), choice);
  } else {
    // Free: the cross drawn now, or the orthogonal view's own images; a
    // view whose images are no cross (seen along an axis) starts from
    // the cabinet view.
    let cross = namedCross("cabinet");
    if (state.cross) {
      cross = state.cross;
    } else {
      const images = orthogonalCross(state.azimuth, state.elevation);
      if (!crossRefusal(images)) cross = images;
    }
    useCross(cross, "free");
  }
}

// Draws with the cross in the fields if it is a view; otherwise says why
// not and changes nothing.
function applyFields() {
  // As the window's fields hold them: angles -360 to 360 in hundredths,
  // ratios 0 to 99 in thousandths.
  const field = (input, lo, hi, scale) =>
    Math.min(hi, Math.max(lo, Math.round((Number(input.value) || 0) * scale) / scale)) + 0;
  const cross = [];
  for (let i = 0; i < 3; ++i)
    cross.push(field(angleFields[i], -360, 360, 100), field(ratioFields[i], 0, 99, 1000));
  const refusal = crossRefusal(cross);
  $("cross-message").textContent = refusal;
  if (!refusal) useCross(cross, "free");
}

export function showProjection() {
  setValue(projectionSelect, state.projection);
  const cross = state.cross || orthogonalCross(state.azimuth, state.elevation);
  const free = state.projection === "free";
  for (let i = 0; i < 3; ++i) {
    // A field being typed in keeps what is typed.
    if (document.activeElement !== angleFields[i]) setValue(angleFields[i], cross[2 * i]);
    if (document.activeElement !== ratioFields[i]) setValue(ratioFields[i], cross[2 * i + 1]);
    setFlag(angleFields[i], "disabled", !free);
    setFlag(ratioFields[i], "disabled", !free);
  }
  setFlag($("apply-cross"), "disabled", !free);
}

// The choice's items and the fields' names, in the page's language.
export function buildProjection() {
  projectionSelect.replaceChildren(...projections().map((p) => option(p, projectionText(p))));
  for (let i = 0; i < 3; ++i) {
    angleFields[i].setAttribute("aria-label",
      arg(tr("TProjectionBox", "Angle of the %1"), axisName(i)));
    ratioFields[i].setAttribute("aria-label",
      arg(tr("TProjectionBox", "Ratio of the %1"), axisName(i)));
  }
}

export function wireProjection() {
  projectionSelect.addEventListener("change", () => chooseProjection(projectionSelect.value));
  $("apply-cross").addEventListener("click", applyFields);
  for (const field of angleFields.concat(ratioFields))
    field.addEventListener("keydown", (event) => {
      if (event.key === "Enter") applyFields();
    });
}
