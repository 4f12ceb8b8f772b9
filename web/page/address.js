// The address: the page's state as parameters, read when the page opens
// (with a message for each bad parameter, the default standing for its
// value) and written as the state changes. Each parameter stands for one
// of the exporter's options, whose rules check its value.
import {crossText, faces, formatNumber, namedCross, namedViews, optionTable, quoted, solids,
  stepCount, takesWords} from "./core.js";
import {$} from "./dom.js";
import {crossRefusal} from "./projection.js";
import {HIDDEN, TURNS, controls, free, freeWords, lang, pointText, projectionName, projections,
  setLanguage, state} from "./state.js";
import {arg, browserLanguage, tr} from "./text.js";

// The options the page's words may hold that the address does not offer:
// the page fits the figure itself on a narrow screen (--fit, with its
// --margin), its print field sets the scale, and the caption, the SVG
// file's curves and the exercise's form of address are the exporter's own.
const NOT_OFFERED = ["fit", "margin", "scale", "caption", "smooth", "address"];

// The address's parameters, as the core's option table names them (a free
// pair's --conjugate is p and q, its --centre m), with the option each
// stands for; and mode, which switches between the cube and the free pair.
function parameters() {
  const names = new Map([["mode", null]]);
  for (const row of optionTable())
    for (const name of row.address ? row.address.split(",") : []) names.set(name, row);
  return names;
}
// The value of an option that stands when it is not given.
const optionDefault = (name) => optionTable().find((row) => row.name === name).default;
// The options of the page's words that the address neither offers nor
// names as not offered: none, unless the table has grown.
const unplaced = () => optionTable().filter((row) => row.page && !row.address &&
  !NOT_OFFERED.includes(row.name)).map((row) => row.name);
// For the tests: the options the address does not offer.
export const notOffered = () => [...NOT_OFFERED];

// "AX:KX,AY:KY,AZ:KZ" as six numbers (decimals as the exporter reads
// them), or null.
function readCross(text) {
  const m = /^(-?\d+(?:\.\d+)?):(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?):(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?):(-?\d+(?:\.\d+)?)$/
    .exec(text);
  if (!m || text.length > 400) return null;
  const cross = m.slice(1).map((v) => Number(v) + 0);
  for (let i = 0; i < 6; i += 2)
    if (!(Math.abs(cross[i]) <= 360)) return null;
  return cross;
}

// Messages about the address: at most this many unknown parameters by
// name, the rest counted.
const UNKNOWN_NAMED = 3;
// The page's languages, as the address's lang names them.
const LANGUAGES = ["de", "en"];
// The C0 controls and DEL, which no value of the exporter's holds.
const CONTROL = /[\x00-\x1f\x7f]/;

// Reads the address; returns the messages for bad parameters (each names
// the parameter; the default stands for a bad value) and for repeated
// ones (the last value counts).
export function readAddress() {
  const notes = [];
  const note = (name, text) => notes.push(
    arg(tr("Page", "Address parameter %1: %2"), quoted(name), text));
  const values = new Map();
  for (const [name, value] of new URLSearchParams(location.search)) {
    if (!values.has(name)) values.set(name, []);
    values.get(name).push(value);
  }
  const known = parameters();
  const unknown = [...values.keys()].filter((name) => !known.has(name));
  if (unplaced().length)
    console.error("the address neither offers nor names the options " + unplaced().join(", "));
  // The figure the address starts from: the options' defaults.
  state.azimuth = Number(optionDefault("azimuth"));
  state.elevation = Number(optionDefault("elevation"));
  state.step = Number(optionDefault("step"));
  // The value that counts: the last one given, and a word that says so.
  const given = (name) => {
    const list = values.get(name);
    if (list.length > 1)
      note(name, arg(tr("Page", "given %1 times; the last value counts: %2"), list.length,
        quoted(list[list.length - 1])));
    return list[list.length - 1];
  };
  // Whether the exporter takes the value of one option, as one figure. The
  // core reads the words one a line, as C strings: a line feed in a value
  // would split it, a NUL cut it short, so a control character is refused
  // here, and the value is named with it.
  const takes = (...words) => !words.some((word) => CONTROL.test(word)) && takesWords(words);
  const number = (name, lo, hi, fallback) => {
    const text = given(name);
    if (takes("--" + name, text)) return Number(text) + 0;
    note(name, arg(tr("Page", "%1 is not a number from %2 to %3 (using %4)"), quoted(text), lo,
      hi, fallback));
    return fallback;
  };
  const oneOf = (name, choices, fallback) => {
    const text = given(name);
    if (choices.includes(text)) return text;
    note(name, arg(tr("Page", "%1 is not one of %2 (using %3)"), quoted(text),
      choices.join(", "), fallback));
    return fallback;
  };
  // The notes in the language the address asks for, its own among them.
  setLanguage(browserLanguage());
  const asked = values.has("lang") ? values.get("lang").slice(-1)[0] : "";
  if (LANGUAGES.includes(asked)) setLanguage(asked);
  if (values.has("lang")) setLanguage(oneOf("lang", LANGUAGES, lang));
  const viewNames = namedViews().map((v) => v.name);
  const viewIndex = values.has("view")
    ? viewNames.indexOf(oneOf("view", viewNames, quoted("azimuth") + ", " + quoted("elevation")))
    : -1;
  if (values.has("azimuth") && viewIndex < 0) state.azimuth = number("azimuth", 0, 360, state.azimuth);
  if (values.has("elevation") && viewIndex < 0) state.elevation = number("elevation", 0, 90, state.elevation);
  if (viewIndex >= 0) {
    // A standard view at its exact angles, as the exporter's --view.
    state.azimuth = namedViews()[viewIndex].azimuth;
    state.elevation = namedViews()[viewIndex].elevation;
    controls.namedView = {name: viewNames[viewIndex], azimuth: state.azimuth,
      elevation: state.elevation, exact: true, exactAzimuth: state.azimuth,
      exactElevation: state.elevation};
    for (const angle of ["azimuth", "elevation"])
      if (values.has(angle))
        note(angle, arg(tr("Page", "%1 and %2 both set the angles; %1 counts"), quoted("view"),
          quoted(angle)));
  }
  if (values.has("projection")) {
    const name = oneOf("projection", projections().slice(0, -1), optionDefault("projection"));
    if (name !== "orthogonal") {
      state.projection = name;
      state.cross = namedCross(name);
    }
  }
  if (values.has("axes")) {
    if (values.has("projection"))
      note("axes", arg(tr("Page", "%1 and %2 both choose the projection; %2 counts"),
        quoted("projection"), quoted("axes")));
    const text = given("axes");
    const cross = readCross(text);
    const refusal = cross ? crossRefusal(cross) : "";
    if (cross && takes("--axes", text)) {
      state.cross = cross;
      state.projection = "free";
    } else {
      state.cross = null;
      state.projection = "orthogonal";
      note("axes", arg(refusal ? tr("Page", "%1: %2 (using the orthogonal projection)")
        : tr("Page", "%1 is not AX:KX,AY:KY,AZ:KZ (using the orthogonal projection)"),
      quoted(text), refusal));
    }
  }
  if (values.has("construction")) {
    const face = oneOf("construction", ["none"].concat(faces()), "none");
    state.face = faces().indexOf(face);
  }
  // A solid on the face's circle (top at first, as for the exercise): its
  // finished form unless a step is given; not on a free pair, nor beside a
  // task it cannot go with.
  const last = (name) => values.has(name) ? values.get(name).slice(-1)[0] : "";
  const solidWords = [];
  if (values.has("solid")) {
    const names = solids().map((s) => s.name);
    const name = oneOf("solid", ["none"].concat(names), "none");
    const task = last("exercise") === "1" && !takesWords(["--construction", "top", "--solid",
      name, "--exercise"]);
    if (name !== "none" && (last("mode") === "free" || task)) {
      note("solid", arg(tr("Page", "not with %1, ignored"),
        quoted(task ? "exercise=1" : "mode=free")));
    } else if (name !== "none") {
      state.solid = names.indexOf(name);
      state.step = stepCount(state.solid);
      if (state.face < 0) state.face = 0;
      solidWords.push("--solid", name);
    }
  }
  if (values.has("step")) {
    const text = given("step");
    if (takes("--construction", "top", ...solidWords, "--step", text)) {
      state.step = Number(text);
    } else {
      note("step", arg(tr("Page", "%1 is not a step from %2 to %3 (using %4)"), quoted(text),
        1, stepCount(state.solid), state.solid < 0 ? optionDefault("step") : state.step));
    }
  }
  if (values.has("turn"))
    state.turn = TURNS.indexOf(oneOf("turn", TURNS, optionDefault("turn")));
  if (values.has("exercise")) state.exercise = oneOf("exercise", ["0", "1"], "0") === "1";
  // The free pair: M, P and Q as the exporter's --centre and --conjugate
  // take them, each checked with a partner that the exporter takes.
  if (values.has("mode")) free.on = oneOf("mode", ["cube", "free"], "cube") === "free";
  const points = {m: (t) => ["--conjugate", "1,1:1,-1", "--centre", t],
    p: (t) => ["--conjugate", t + ":1,1"], q: (t) => ["--conjugate", "1,1:" + t]};
  for (const name of ["m", "p", "q"]) {
    if (!values.has(name)) continue;
    const text = given(name);
    if (!free.on) {
      note(name, arg(tr("Page", "only with %1, ignored"), quoted("mode=free")));
      continue;
    }
    const point = /^([^,]*),([^,]*)$/.exec(text);
    if (point && takes(...points[name](text))) {
      free[name] = [Number(point[1]) + 0, Number(point[2]) + 0];
    } else {
      note(name, arg(tr("Page", "%1 is not X,Y in model units from -1000 to 1000, at least half a unit from M (using %2)"),
        quoted(text), pointText(free[name])));
    }
  }
  if (free.on && state.exercise && !takes(...freeWords(), "--exercise")) {
    note("exercise", tr("Page", "this pair makes no task: its ellipse is a circle, or M, P and Q lie on one line (using 0)"));
    state.exercise = false;
  }
  // The exercise shows the construction of a face (top at first), as its
  // check box in the window does.
  if (state.exercise && state.face < 0 && !free.on) state.face = 0;
  if (values.has("hidden"))
    state.hidden = HIDDEN.indexOf(oneOf("hidden", HIDDEN, optionDefault("hidden")));
  unknown.slice(0, UNKNOWN_NAMED).forEach((name) =>
    note(name, tr("Page", "unknown parameter, ignored")));
  const more = unknown.length - UNKNOWN_NAMED;
  if (more > 0)
    notes.push(arg(more === 1 ? tr("Page", "and %1 more unknown parameter, ignored")
      : tr("Page", "and %1 more unknown parameters, ignored"), more));
  return notes;
}

export function showProblems(problems) {
  const box = $("message");
  if (!problems.length) {
    box.hidden = true;
    box.textContent = "";
    return;
  }
  // One line: each parameter by name, with the value that stands instead.
  box.textContent = problems.join("; ");
  box.hidden = false;
}

// The figure as the exporter's argument words: what the core draws, and

export function writeAddress() {
  // Every value is one of the page's own words or numbers: nothing to
  // encode.
  let params = [["azimuth", formatNumber(state.azimuth)],
    ["elevation", formatNumber(state.elevation)]];
  if (free.on) {
    // A task or a step of the free construction: the pair, what is shown.
    params = [["mode", "free"]];
    if (free.m[0] || free.m[1]) params.push(["m", pointText(free.m)]);
    params.push(["p", pointText(free.p)], ["q", pointText(free.q)]);
    params.push(state.exercise ? ["exercise", 1] : ["step", state.step]);
    if (state.turn) params.push(["turn", TURNS[state.turn]]);
    params.push(["lang", lang]);
    try {
      history.replaceState(null, "", "?" + params.map(([k, v]) => k + "=" + v).join("&"));
    } catch (e) {
      // As below.
    }
    return;
  }
  if (state.cross) {
    const name = projectionName();
    params.push(name ? ["projection", name] : ["axes", crossText(state.cross)]);
  }
  if (state.face >= 0) {
    params.push(["construction", faces()[state.face]]);
    if (state.solid >= 0) params.push(["solid", solids()[state.solid].name]);
    params.push(["step", state.step]);
    if (state.turn) params.push(["turn", TURNS[state.turn]]);
    if (state.exercise) params.push(["exercise", 1]);
  }
  if (state.hidden) params.push(["hidden", HIDDEN[state.hidden]]);
  params.push(["lang", lang]);
  try {
    history.replaceState(null, "", "?" + params.map(([k, v]) => k + "=" + v).join("&"));
  } catch (e) {
    // Some browsers keep the address of a local file fixed; the page works on.
  }
}
