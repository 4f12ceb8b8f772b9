// The page's one state: the figure the picture shows, written to the
// address and read from it, and handed to the core as the exporter's
// argument words (or, while a drag changes it, as numbers).
import {crossSliderPositions, crossText, faces, formatNumber, namedCross, namedProjections,
  solids, stepCount} from "./core.js";

// The exporter's words for hidden edges and the quarter turn, by the
// state's index.
export const HIDDEN = ["shown", "dashed", "omitted"];
export const TURNS = ["larger", "left", "right"];
// The projections of the choice: orthogonal, the named ones, a free cross.
export const projections = () => ["orthogonal", ...namedProjections().map((p) => p.name), "free"];

// The cube: the angles of the orthogonal view (any decimals), the
// construction (face -1: none) and the solid on its circle (an index of
// the core's solids, -1: none; kept while no face is shown), hidden
// edges, and the projection: a cross [angle, ratio of x, y, z] of a named
// projection or a free one, drawn instead of the angles.
export const state = {azimuth: 60, elevation: 20, face: -1, step: 7, hidden: 0, turn: 0,
  exercise: false, projection: "orthogonal", cross: null, solid: -1};
// The free pair of conjugate semi-diameters: the centre M and the ends P
// and Q relative to M, in model units with y up, as the exporter's
// --centre and --conjugate take them; drawn instead of the cube in the
// free mode, with the step, the quarter turn and the exercise above.
export const free = {on: false, m: [0, 0], p: [80, 10], q: [25, 55]};
// The page's language ("en" or "de"): its texts' and its figure's.
export let lang = "en";
export function setLanguage(code) {
  lang = code;
}
// What the controls remember beside the figure: the standard view the
// sliders stand on ({name, azimuth, elevation, exact, exactAzimuth,
// exactElevation}), the slider positions the cross's x axis stood at when
// it was chosen (a slider that leaves its position sets the x axis's
// angle or ratio), and the face chosen last.
export const controls = {namedView: null, crossPositions: [0, 0], lastFace: 0};

// A screen narrower than the picture at 12/13 of its size (a phone): the
// figure is fitted to its drawing, as the exporter's --fit fits it, so
// that it can be as wide as the screen with its labels above 12 pixels.
export const narrow = window.matchMedia("(max-width: 640px)");

// The solid whose steps the construction has (-1: none; a free pair has
// none), and its last step.
export const solidShown = () => free.on ? -1 : state.solid;
export const lastStep = () => stepCount(solidShown());

// "80,10": a point as the exporter's --centre and --conjugate write it.
export const pointText = (point) => formatNumber(point[0]) + "," + formatNumber(point[1]);
// The named projection whose cross this is, or null.
export const crossName = (cross) => namedProjections().map((p) => p.name).find((name) =>
  namedCross(name).every((v, i) => v === cross[i])) || null;
// The cross's name where the figure is its named projection, otherwise
// null (its axes).
export const projectionName = () => state.projection !== "free" && crossName(state.cross) || null;

// The free pair as the exporter's words.
export function freeWords() {
  const words = ["--conjugate", pointText(free.p) + ":" + pointText(free.q)];
  if (free.m[0] || free.m[1]) words.push("--centre", pointText(free.m));
  return words;
}

// The figure as the exporter's argument words: what the core draws, and
// what parallelprojektion-export takes for the same figure.
export function figureWords() {
  if (free.on) {
    const words = freeWords();
    if (state.exercise) words.push("--exercise");
    else words.push("--step", String(state.step));
    if (state.turn) words.push("--turn", TURNS[state.turn]);
    words.push("--language", lang);
    return words;
  }
  const words = [];
  if (state.cross) {
    const name = projectionName();
    if (name) words.push("--projection", name);
    else words.push("--axes", crossText(state.cross));
  } else {
    words.push("--azimuth", formatNumber(state.azimuth), "--elevation",
      formatNumber(state.elevation));
  }
  if (state.hidden) words.push("--hidden", HIDDEN[state.hidden]);
  if (state.face >= 0) {
    words.push("--construction", faces()[state.face]);
    if (state.solid >= 0) words.push("--solid", solids()[state.solid].name);
    if (state.exercise) words.push("--exercise");
    else words.push("--step", String(state.step));
    if (state.turn) words.push("--turn", TURNS[state.turn]);
  }
  if (narrow.matches) words.push("--fit");
  words.push("--language", lang);
  return words;
}

// The slider positions: the angles' nearest whole degrees, or under a
// cross those of its x axis, as the window's.
export function sliderPositions() {
  if (!state.cross) return [Math.round(state.azimuth), 90 - Math.round(state.elevation)];
  return crossSliderPositions(state.cross);
}
