// The construction protocol: the face, the steps, the quarter turn and the
// exercise, the standard views, hidden edges, the language and the
// window's keys; and the page's texts in its language.
import {faces, namedViews, stepCount, stepTable, takesWords} from "./core.js";
import {$, option, setAttribute, setFlag, setText, setValue} from "./dom.js";
import {noTask} from "./free.js";
import {showFullscreen, showPrintSize} from "./print.js";
import {buildProjection, chooseProjection} from "./projection.js";
import {redraw} from "./redraw.js";
import {TURNS, controls, figureWords, free, lang, setLanguage, state} from "./state.js";
import {faceText, plain, tr, trText, turnText, viewTexts} from "./text.js";

const faceSelect = $("face");
const stepsList = $("steps");
const turnSelect = $("turn");

// The page's texts in its language, and the choices and steps in it.
export function buildProtocol() {
  faceSelect.replaceChildren(option("-1", tr("TProtocolWindow", "none")));
  faces().forEach((face, i) => faceSelect.appendChild(option(String(i), faceText(face))));
  turnSelect.replaceChildren(...TURNS.map((t, i) => option(String(i), turnText(i))));
  buildProjection();
  // The steps' buttons; their texts follow the figure (showSteps).
  stepsList.replaceChildren();
  stepsShown = null;
  for (let k = 1; k <= stepCount(); ++k) {
    const li = document.createElement("li");
    const b = document.createElement("button");
    b.type = "button";
    b.dataset.step = String(k);
    const title = document.createElement("span");
    title.className = "title";
    const sentence = document.createElement("span");
    sentence.className = "sentence";
    b.append(title, sentence);
    b.addEventListener("click", () => chooseStep(k));
    li.appendChild(b);
    stepsList.appendChild(li);
  }
  const views = $("views");
  views.replaceChildren();
  for (const {name, azimuth, elevation} of namedViews()) {
    const b = document.createElement("button");
    b.type = "button";
    b.dataset.view = name;
    b.textContent = plain(viewTexts(name)[0]);
    b.title = tr("TProtocolWindow", "Sets the sliders to the nearest whole degrees of this view.");
    b.addEventListener("click", () => chooseView(name, azimuth, elevation));
    views.appendChild(b);
  }
  for (const e of document.querySelectorAll("[data-text]")) {
    const [context, english] = e.dataset.text.split(/\|(.*)/s);
    e.textContent = plain(trText(context, english));
  }
  turnSelect.title = tr("TProtocolWindow", "Which way MP is turned about M: the way that gives the larger Rytz circle, or left or right. The axes are the same.");
  $("exercise").parentElement.title = tr("TProtocolWindow", "Shows the task instead of the solution: the picture without the face's ellipse, with M, P and Q.");
  $("picture-name").textContent = tr("Accessibility", "Picture of the cube");
  $("picture-description").textContent = tr("Accessibility",
    "A cube with a circle on each face in parallel projection; a press or a drag with the left button sets azimuth and elevation from the pointer");
  $("azimuth-description").textContent = tr("Accessibility",
    "Viewing direction about the vertical axis, 0 to 360 degrees");
  $("elevation-description").textContent = tr("Accessibility",
    "Viewing direction above the horizontal, 0 to 90 degrees: top is the view from straight above");
  document.documentElement.lang = lang;
  $("language").value = lang;
  $("mode-cube").checked = !free.on;
  $("mode-free").checked = free.on;
  if (free.on) {
    $("picture-name").textContent = tr("Page", "Free conjugate diameters");
    $("picture-description").textContent = tr("Page",
      "Rytz's construction of the ellipse with the conjugate semi-diameters MP and MQ; M, P and Q can be dragged");
  }
  showFullscreen();
  showPrintSize();
}

// The steps' titles and sentences as the core's step table has them for
// the figure drawn (its language, a free pair's or a face's), read anew
// only where that has changed.
let stepsShown = null;
function showSteps() {
  const key = lang + (free.on ? " free" : "");
  if (stepsShown === key) return;
  stepsShown = key;
  for (const {id, title, sentence} of stepTable()) {
    const b = stepsList.querySelector(`button[data-step="${id}"]`);
    setText(b.querySelector(".title"), `${id}. ${title}`);
    setText(b.querySelector(".sentence"), sentence);
  }
}

export function showConstruction() {
  showSteps();
  setValue(faceSelect, state.face);
  setValue(turnSelect, state.turn);
  setFlag($("exercise"), "checked", state.exercise);
  // The exercise has no steps: it shows the task.
  const stepsOn = !state.exercise;
  const shown = state.face >= 0 || free.on;
  for (const b of stepsList.querySelectorAll("button")) {
    const k = Number(b.dataset.step);
    if (shown && stepsOn && k === state.step) setAttribute(b, "aria-current", "step");
    else b.removeAttribute("aria-current");
    b.classList.toggle("done", shown && stepsOn && k < state.step);
    setFlag(b, "disabled", !stepsOn);
  }
  for (const id of ["first", "previous"])
    setFlag($(id), "disabled", !stepsOn || state.step <= 1);
  for (const id of ["next", "last"])
    setFlag($(id), "disabled", !stepsOn || state.step >= stepCount());
  setFlag($("dashed"), "checked", state.hidden === 1);
  setFlag($("face-to-free"), "disabled", state.face < 0);
}

function chooseStep(k) {
  state.step = Math.min(stepCount(), Math.max(1, k));
  // Choosing a step shows it, of the face chosen last (top at first).
  if (state.face < 0 && !free.on) state.face = controls.lastFace;
  redraw();
}
function chooseFace(face) {
  state.face = face;
  if (face >= 0) controls.lastFace = face;
  redraw();
}

function chooseView(name, azimuth, elevation) {
  // A standard view is an orthogonal one.
  chooseProjection("orthogonal");
  const a = Math.round(azimuth), e = Math.round(elevation);
  controls.namedView = {name, azimuth: a, elevation: e, exact: a === azimuth && e === elevation,
    exactAzimuth: azimuth, exactElevation: elevation};
  state.azimuth = a;
  state.elevation = e;
  redraw();
}

export function wireProtocol() {
  faceSelect.addEventListener("change", () => chooseFace(Number(faceSelect.value)));
  turnSelect.addEventListener("change", () => {
    state.turn = Number(turnSelect.value);
    redraw();
  });
  $("exercise").addEventListener("change", () => {
    state.exercise = $("exercise").checked;
    if (free.on && state.exercise && !takesWords(figureWords())) {
      // No task where the ellipse is a circle or a segment.
      state.exercise = false;
      $("exercise").checked = false;
      $("free-message").textContent = noTask();
      return;
    }
    if (state.exercise && state.face < 0 && !free.on) state.face = controls.lastFace;
    redraw();
  });
  $("first").addEventListener("click", () => chooseStep(1));
  $("previous").addEventListener("click", () => chooseStep(state.step - 1));
  $("next").addEventListener("click", () => chooseStep(state.step + 1));
  $("last").addEventListener("click", () => chooseStep(stepCount()));
  $("dashed").addEventListener("change", () => {
    state.hidden = $("dashed").checked ? 1 : 0;
    redraw();
  });
  $("language").addEventListener("change", () => {
    setLanguage($("language").value);
    buildProtocol();
    redraw();
  });

  // The window's keys beside the sliders: C and Shift+C the faces, + and -
  // the steps, Esc off, H hidden edges.
  document.addEventListener("keydown", (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const t = event.target;
    if (t instanceof HTMLSelectElement || (t instanceof HTMLInputElement && t.type !== "range" &&
        t.type !== "checkbox")) return;
    const key = event.key;
    const shown = state.face >= 0 || free.on;
    // The free pair has no faces nor hidden edges.
    if (free.on && ["c", "C", "h", "H", "Escape"].includes(key)) return;
    if (key === "c" || key === "C") {
      // The faces in drawing order (top, x100, y100, bottom, x0, y0), then
      // off; Shift the other way.
      const order = [-1, ...faces().keys()];
      const i = order.indexOf(state.face);
      chooseFace(order[(i + (event.shiftKey ? order.length - 1 : 1)) % order.length]);
    } else if (key === "+" || key === "=") {
      if (shown) chooseStep(state.step + 1);
    } else if (key === "-") {
      if (shown) chooseStep(state.step - 1);
    } else if (key === "Escape") {
      chooseFace(-1);
    } else if (key === "h" || key === "H") {
      state.hidden = state.hidden === 1 ? 0 : 1;
      redraw();
    } else {
      return;
    }
    event.preventDefault();
  });
}
