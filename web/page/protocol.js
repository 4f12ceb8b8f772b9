// The construction protocol: the face, the steps, the quarter turn and the
// exercise, the standard views, hidden edges, the language and the
// window's keys; and the page's texts in its language.
import {faces, namedViews, solids, stepTable, takesWords} from "./core.js";
import {$, option, setAttribute, setFlag, setText, setValue} from "./dom.js";
import {noTask} from "./free.js";
import {showFullscreen, showPrintSize} from "./print.js";
import {buildProjection, chooseProjection} from "./projection.js";
import {redraw} from "./redraw.js";
import {TURNS, controls, figureWords, free, lang, lastStep, setLanguage, solidShown, state}
  from "./state.js";
import {faceText, plain, solidText, tr, trText, turnText, viewTexts} from "./text.js";

const faceSelect = $("face");
const solidSelect = $("solid");
const stepsList = $("steps");
const turnSelect = $("turn");

// The page's texts in its language, and the choices and steps in it.
export function buildProtocol() {
  faceSelect.replaceChildren(option("-1", tr("TProtocolWindow", "none")));
  faces().forEach((face, i) => faceSelect.appendChild(option(String(i), faceText(face))));
  solidSelect.replaceChildren(option("-1", tr("Solid", "none")),
    ...solids().map((s, i) => option(String(i), solidText(s.name))));
  turnSelect.replaceChildren(...TURNS.map((t, i) => option(String(i), turnText(i))));
  buildProjection();
  // The steps' buttons follow the figure (showSteps).
  stepsShown = null;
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

// The steps' buttons with their titles and sentences as the core's step
// table has them for the figure drawn (its language, a free pair's or a
// face's, a solid's steps after the base's), made anew only where that
// has changed.
let stepsShown = null;
function showSteps() {
  const key = lang + (free.on ? " free" : "") + solidShown();
  if (stepsShown === key) return;
  stepsShown = key;
  stepsList.replaceChildren();
  for (const {id, title, sentence} of stepTable(solidShown())) {
    const li = document.createElement("li");
    const b = document.createElement("button");
    b.type = "button";
    b.dataset.step = String(id);
    const t = document.createElement("span");
    t.className = "title";
    t.textContent = `${id}. ${title}`;
    const s = document.createElement("span");
    s.className = "sentence";
    s.textContent = sentence;
    b.append(t, s);
    b.addEventListener("click", () => chooseStep(id));
    li.appendChild(b);
    stepsList.appendChild(li);
  }
}

export function showConstruction() {
  showSteps();
  setValue(faceSelect, state.face);
  setValue(solidSelect, state.solid);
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
    setFlag($(id), "disabled", !stepsOn || state.step >= lastStep());
  // A task the solid cannot go with is not offered beside it.
  setFlag($("exercise"), "disabled", !free.on && !exerciseOffered());
  setFlag($("dashed"), "checked", state.hidden === 1);
  setFlag($("face-to-free"), "disabled", state.face < 0);
}

// Whether the core takes the task beside the solid chosen.
const exerciseOffered = () => state.solid < 0 || takesWords(["--construction", "top", "--solid",
  solids()[state.solid].name, "--exercise"]);

function chooseStep(k) {
  state.step = Math.min(lastStep(), Math.max(1, k));
  // Choosing a step shows it, of the face chosen last (top at first).
  if (state.face < 0 && !free.on) state.face = controls.lastFace;
  redraw();
}
function chooseFace(face) {
  state.face = face;
  if (face >= 0) controls.lastFace = face;
  redraw();
}

// A solid shows its finished form, on the face chosen last (top at
// first); none the base's steps again.
function chooseSolid(solid) {
  state.solid = solid;
  if (solid >= 0) {
    state.step = lastStep();
    if (state.face < 0) state.face = controls.lastFace;
    if (!exerciseOffered()) state.exercise = false;
  } else {
    state.step = Math.min(state.step, lastStep());
  }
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
  solidSelect.addEventListener("change", () => chooseSolid(Number(solidSelect.value)));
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
  $("last").addEventListener("click", () => chooseStep(lastStep()));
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
