// The page: the core (WebAssembly) draws each figure into a buffer of canvas
// calls; the drawers turn them into SVG elements, as the exporter's SVG
// writer does, and the controls wire the sliders, the pointer, the
// construction protocol and the address to it. Bundled into the one
// classic script the page loads (app.js), so that it works from a folder.
import {addTranslations, core, useCore} from "./core.js";
import {notOffered, readAddress, showProblems} from "./address.js";
import {$} from "./dom.js";
import {wireFree, wireMode} from "./free.js";
import {wirePrint} from "./print.js";
import {wireProjection} from "./projection.js";
import {buildProtocol, wireProtocol} from "./protocol.js";
import {pictureResized, redraw, shownCalls} from "./redraw.js";
import {showLayout, wireSliders} from "./sliders.js";
import {controls, figureWords, free, narrow, setLanguage, sliderPositions, state}
  from "./state.js";
import {arg, browserLanguage, tr} from "./text.js";

// The same calls as objects, as the tests read them.
function callObjects({count, fields, texts}) {
  const calls = new Array(count);
  for (let i = 0; i < count; ++i) {
    const f = 7 * i;
    const c = {kind: fields[f], x: fields[f + 1], y: fields[f + 2], x2: fields[f + 3],
      y2: fields[f + 4], color: fields[f + 5] >>> 0};
    if (texts.has(i)) [c.text, c.title] = texts.get(i);
    calls[i] = c;
  }
  return calls;
}

// For the tests and the benchmark: what the picture shows, and how many
// times it was drawn.
let objectsOf = null, objects;
Object.defineProperty(window, "ppLastCalls", {get() {
  if (!shownCalls) return undefined;
  if (objectsOf !== shownCalls) [objectsOf, objects] = [shownCalls, callObjects(shownCalls)];
  return objects;
}});
window.ppRedraws = 0;

function ticks(id, max, every) {
  const list = $(id);
  for (let v = 0; v <= max; v += every) {
    const o = document.createElement("option");
    o.value = String(v);
    list.appendChild(o);
  }
}
ticks("azimuth-ticks", 360, 30);
ticks("elevation-ticks", 90, 10);
wireSliders();
wireProjection();
wireProtocol();
wirePrint();
wireFree();
wireMode();
new ResizeObserver(() => {
  if (core) pictureResized();
}).observe($("picture"));
narrow.addEventListener("change", () => {
  showLayout();
  if (core) redraw();
});

setLanguage(browserLanguage());
createParallelprojektion().then((module) => {
  useCore(module);
  addTranslations(window.PP_TEXTS);
  const problems = readAddress();
  buildProtocol();
  showProblems(problems);
  if (state.face >= 0) controls.lastFace = state.face;
  if (state.cross) controls.crossPositions = sliderPositions();
  showLayout();
  redraw();
  // Load to first picture, for the benchmark: the figure is in the page.
  window.ppFirstPicture = performance.now();
  window.ppReady = true;
  document.documentElement.dataset.ready = "true";
}).catch((error) => {
  const box = $("message");
  box.textContent = arg(tr("Page", "The picture cannot be drawn: %1"), error);
  box.hidden = false;
});
// For the tests and the benchmark: the core, once loaded, the state and
// the figure's argument words.
window.ppCore = () => core;
window.ppState = state;
window.ppFree = free;
window.ppWords = figureWords;
window.ppNotOffered = notOffered;
