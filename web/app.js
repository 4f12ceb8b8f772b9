// The page: the core (WebAssembly) draws each figure into a buffer of canvas
// calls; this script turns them into SVG elements, as the exporter's SVG
// writer does, and wires the sliders, the pointer, the construction protocol
// and the address to it.
"use strict";

(function () {
  const W = 673;
  const H = 561;
  const FACES = ["top", "x100", "y100", "bottom", "x0", "y0"];
  const HIDDEN = ["shown", "dashed", "omitted"];
  const TURNS = ["larger", "left", "right"];
  const PROJECTIONS = ["orthogonal", "cavalier", "cabinet", "military", "free"];

  // Every text the page shows is a tr() call with its English text as
  // written in the translation file; the German comes from that file at
  // build time (web/ts2js.py, which fails the build for a text it lacks).
  // The tables are functions: they are read in the language of the moment.
  const faceText = (i) => [tr("TProtocolWindow", "top (Z = 100)"),
    tr("TProtocolWindow", "x100 (X = 100)"), tr("TProtocolWindow", "y100 (Y = 100)"),
    tr("TProtocolWindow", "bottom (Z = 0)"), tr("TProtocolWindow", "x0 (X = 0)"),
    tr("TProtocolWindow", "y0 (Y = 0)")][i];
  // A free pair has no face: its first and seventh steps say so.
  const stepSentence = (k) => (free.on && k === 1
    ? tr("Construction", "Conjugate semi-diameters: MP and MQ are given; the tangent at the end of each is parallel to the other.")
    : free.on && k === 7
      ? tr("Construction", "The ellipse: it runs through the four vertices and through P and Q, and touches at the vertices the lines perpendicular to the axes.")
      : faceStepSentence(k));
  const faceStepSentence = (k) => [
    tr("Construction", "Conjugate semi-diameters: the images MP and MQ of two perpendicular radii of the circle are conjugate semi-diameters of its ellipse."),
    tr("Construction", "Turn through 90°: MP is turned through 90° about M to MP′, so that P′ and Q together fix the axes."),
    tr("Construction", "Segment P′Q and its midpoint D: D is the centre of Rytz's circle."),
    tr("Construction", "Rytz's circle: the circle about D through M; each of its diameters is seen from M at a right angle (Thales' theorem)."),
    tr("Construction", "U and V: the circle meets the line P′Q in U and V, so MU and MV are perpendicular and are the directions of the axes."),
    tr("Construction", "Axes and vertices: the semi-axes |QV| on MU and |QU| on MV, laid off from M, give the four vertices; the longer axis is the major axis, the shorter the minor axis."),
    tr("Construction", "The ellipse: the image of the face's circle runs through the four vertices and touches there the lines perpendicular to the axes."),
    tr("Construction", "Circles of curvature: the perpendicular from the corner of the rectangle of the semi-axes to its diagonal meets the axes in the centres of the circles that fit the ellipse best at its vertices, of radii b²/a and a²/b; their arcs guide the hand drawing the ellipse."),
  ][k - 1];
  const viewTexts = (name) => ({
    isometric: [tr("TProtocolWindow", "&Isometric"), tr("TProtocolWindow", "isometric")],
    dimetric: [tr("TProtocolWindow", "&Dimetric"), tr("TProtocolWindow", "dimetric")],
    front: [tr("TProtocolWindow", "&Front"), tr("TProtocolWindow", "front view")],
    side: [tr("TProtocolWindow", "&Side"), tr("TProtocolWindow", "side view")],
    top: [tr("TProtocolWindow", "&Top"), tr("TProtocolWindow", "top view")],
  })[name];
  const turnText = (i) => [tr("TProtocolWindow", "larger circle"), tr("TProtocolWindow", "left"),
    tr("TProtocolWindow", "right")][i];
  const projectionText = (i) => [tr("TProjectionBox", "orthogonal (azimuth and elevation)"),
    tr("TProjectionBox", "cavalier (x 225°, 1)"), tr("TProjectionBox", "cabinet (x 225°, ½)"),
    tr("TProjectionBox", "military (x 225°, y 315°)"), tr("TProjectionBox", "free axis cross")][i];
  const axisName = (i) => [tr("TProjectionBox", "x axis"), tr("TProjectionBox", "y axis"),
    tr("TProjectionBox", "z axis")][i];

  const $ = (id) => document.getElementById(id);
  const SVG_NS = "http://www.w3.org/2000/svg";

  // --- Language --------------------------------------------------------
  let lang = "en";
  function tr(context, english) {
    if (lang !== "de") return english;
    const table = window.PP_TEXTS && window.PP_TEXTS.de[context];
    return (table && table[english]) || english;
  }
  // The construction's own titles, as the core names them.
  function trCore(english) {
    const table = window.PP_TEXTS && window.PP_TEXTS.de.Construction;
    return lang === "de" && table && table[english] || english;
  }
  // Qt's placeholders: "%1 of %2" with its arguments.
  const arg = (text, ...values) => text.replace(/%(\d)/g, (m, d) => String(values[Number(d) - 1]));
  // A label without its mnemonic marker: "Fa&ce:" -> "Face:".
  const plain = (text) => text.replace(/&(.)/g, "$1");

  // A screen narrower than the picture at 12/13 of its size (a phone): the
  // figure is fitted to its drawing, as the exporter's --fit fits it, so
  // that it can be as wide as the screen with its labels above 12 pixels.
  const narrow = window.matchMedia("(max-width: 640px)");

  // --- State, the address ----------------------------------------------
  // The angles of the orthogonal view (any decimals), the construction,
  // hidden edges, and the projection: a cross [angle, ratio of x, y, z] of
  // a named projection or a free one, drawn instead of the angles.
  const state = {azimuth: 60, elevation: 20, face: -1, step: 7, hidden: 0, turn: 0,
    exercise: false, projection: "orthogonal", cross: null};
  // The free pair of conjugate semi-diameters: the centre M and the ends P
  // and Q relative to M, in model units with y up, as the exporter's
  // --centre and --conjugate take them; drawn instead of the cube in the
  // free mode, with the step, the quarter turn and the exercise above.
  const free = {on: false, m: [0, 0], p: [80, 10], q: [25, 55]};
  let namedView = null; // {index, azimuth, elevation} while the sliders stand on it
  // The slider positions the cross's x axis stood at when it was chosen: a
  // slider that leaves its position sets the x axis's angle or ratio.
  let crossPositions = [0, 0];

  function browserLanguage() {
    const langs = navigator.languages && navigator.languages.length ? navigator.languages
      : [navigator.language || "en"];
    for (const l of langs) {
      const code = String(l).toLowerCase().slice(0, 2);
      if (code === "de" || code === "en") return code;
    }
    return "en";
  }

  // A value quoted and escaped as the exporter quotes it in its messages.
  const quoted = (value) => withString(String(value), (p) => core.UTF8ToString(core._pp_quoted(p)));
  function withString(text, use) {
    const p = core.allocateUTF8(text);
    try {
      return use(p);
    } finally {
      core._free(p);
    }
  }
  // An angle or ratio as the exporter writes it: shortest decimals.
  const formatNumber = (v) => core.UTF8ToString(core._pp_format_angle(v));

  // Six numbers in the core's memory for the cross functions.
  function withCross(cross, use) {
    const p = core._malloc(48);
    try {
      core.HEAPF64.set(cross, p >> 3);
      return use(p);
    } finally {
      core._free(p);
    }
  }
  const crossText = (cross) => withCross(cross, (p) => core.UTF8ToString(core._pp_format_cross(p)));
  const namedCross = (name) => {
    const i = PROJECTIONS.indexOf(name) - 1;
    return withCross([0, 0, 0, 0, 0, 0], (p) => {
      core._pp_named_projection_cross(i, p);
      return Array.from(core.HEAPF64.subarray(p >> 3, (p >> 3) + 6));
    });
  };
  const orthogonalCross = (azimuth, elevation) => withCross([0, 0, 0, 0, 0, 0], (p) => {
    core._pp_orthogonal_cross(azimuth, elevation, p);
    return Array.from(core.HEAPF64.subarray(p >> 3, (p >> 3) + 6));
  });
  // The named projection whose cross this is, or null.
  const crossName = (cross) => PROJECTIONS.slice(1, 4).find((name) =>
    namedCross(name).every((v, i) => v === cross[i])) || null;
  // Why a cross is no view, in the window's words; "" if it is one.
  function crossRefusal(cross) {
    if (!withCross(cross, (p) => core.UTF8ToString(core._pp_check_cross(p)))) return "";
    for (let i = 0; i < 3; ++i) {
      const ratio = cross[2 * i + 1];
      if (!(ratio > 0))
        return arg(tr("TProjectionBox", "Refused: the ratio of the %1 must be above 0."),
          axisName(i));
      if (ratio > core._pp_max_axis_ratio())
        return arg(tr("TProjectionBox", "Refused: the ratio of the %1 must be at most %2."),
          axisName(i), core._pp_max_axis_ratio());
    }
    return tr("TProjectionBox",
      "Refused: the three axes lie on one line; that is no view of a cube.");
  }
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

  // Reads the address; returns the messages for bad parameters (each names
  // the parameter; the default stands for a bad value) and for repeated
  // ones (the last value counts).
  function readAddress() {
    const notes = [];
    const note = (name, text) => notes.push(
      arg(tr("Page", "Address parameter %1: %2"), quoted(name), text));
    const values = new Map();
    for (const [name, value] of new URLSearchParams(location.search)) {
      if (!values.has(name)) values.set(name, []);
      values.get(name).push(value);
    }
    const known = ["azimuth", "elevation", "view", "projection", "axes", "construction", "step",
      "turn", "exercise", "hidden", "lang", "mode", "m", "p", "q"];
    const unknown = [...values.keys()].filter((name) => !known.includes(name));
    // The value that counts: the last one given, and a word that says so.
    const given = (name) => {
      const list = values.get(name);
      if (list.length > 1)
        note(name, arg(tr("Page", "given %1 times; the last value counts: %2"), list.length,
          quoted(list[list.length - 1])));
      return list[list.length - 1];
    };
    // Whether the exporter takes the value of one option, as one figure.
    const takes = (...words) => !withString(words.join("\n"),
      (p) => core.UTF8ToString(core._pp_check(p)));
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
    lang = browserLanguage();
    if (values.has("lang")) lang = oneOf("lang", ["de", "en"], lang);
    const viewNames = [];
    for (let i = 0; i < core._pp_named_view_count(); ++i)
      viewNames.push(core.UTF8ToString(core._pp_named_view_name(i)));
    const viewIndex = values.has("view")
      ? viewNames.indexOf(oneOf("view", viewNames, quoted("azimuth") + ", " + quoted("elevation")))
      : -1;
    if (values.has("azimuth") && viewIndex < 0) state.azimuth = number("azimuth", 0, 360, 60);
    if (values.has("elevation") && viewIndex < 0) state.elevation = number("elevation", 0, 90, 20);
    if (viewIndex >= 0) {
      // A standard view at its exact angles, as the exporter's --view.
      state.azimuth = core._pp_named_view_azimuth(viewIndex);
      state.elevation = core._pp_named_view_elevation(viewIndex);
      namedView = {name: viewNames[viewIndex], azimuth: state.azimuth,
        elevation: state.elevation, exact: true, exactAzimuth: state.azimuth,
        exactElevation: state.elevation};
      for (const angle of ["azimuth", "elevation"])
        if (values.has(angle))
          note(angle, arg(tr("Page", "%1 and %2 both set the angles; %1 counts"), quoted("view"),
            quoted(angle)));
    }
    if (values.has("projection")) {
      const name = oneOf("projection", PROJECTIONS.slice(0, 4), "orthogonal");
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
      const face = oneOf("construction", ["none"].concat(FACES), "none");
      state.face = FACES.indexOf(face);
    }
    if (values.has("step")) {
      const text = given("step");
      if (takes("--construction", "top", "--step", text)) {
        state.step = Number(text);
      } else {
        note("step", arg(tr("Page", "%1 is not a step from %2 to %3 (using %4)"), quoted(text),
          1, stepCount, kEllipseStep));
      }
    }
    if (values.has("turn")) state.turn = TURNS.indexOf(oneOf("turn", TURNS, "larger"));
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
    if (values.has("hidden")) state.hidden = HIDDEN.indexOf(oneOf("hidden", HIDDEN, "shown"));
    unknown.slice(0, UNKNOWN_NAMED).forEach((name) =>
      note(name, tr("Page", "unknown parameter, ignored")));
    if (unknown.length > UNKNOWN_NAMED)
      notes.push(arg(tr("Page", "and %1 more unknown parameters, ignored"),
        unknown.length - UNKNOWN_NAMED));
    return notes;
  }

  function showProblems(problems) {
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
  // what parallelprojektion-export takes for the same figure.
  // "80,10": a point as the exporter's --centre and --conjugate write it.
  const pointText = (point) => formatNumber(point[0]) + "," + formatNumber(point[1]);
  // The free pair as the exporter's words.
  function freeWords() {
    const words = ["--conjugate", pointText(free.p) + ":" + pointText(free.q)];
    if (free.m[0] || free.m[1]) words.push("--centre", pointText(free.m));
    return words;
  }

  function figureWords() {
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
      const name = state.projection !== "free" && crossName(state.cross);
      if (name) words.push("--projection", name);
      else words.push("--axes", crossText(state.cross));
    } else {
      words.push("--azimuth", formatNumber(state.azimuth), "--elevation",
        formatNumber(state.elevation));
    }
    if (state.hidden) words.push("--hidden", HIDDEN[state.hidden]);
    if (state.face >= 0) {
      words.push("--construction", FACES[state.face]);
      if (state.exercise) words.push("--exercise");
      else words.push("--step", String(state.step));
      if (state.turn) words.push("--turn", TURNS[state.turn]);
    }
    if (narrow.matches) words.push("--fit");
    words.push("--language", lang);
    return words;
  }

  function writeAddress() {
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
      const name = state.projection !== "free" && crossName(state.cross);
      params.push(name ? ["projection", name] : ["axes", crossText(state.cross)]);
    }
    if (state.face >= 0) {
      params.push(["construction", FACES[state.face]], ["step", state.step]);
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

  // --- The core --------------------------------------------------------
  let core = null;
  let stepCount = 8; // the construction's steps, as the core has them
  const kEllipseStep = 7; // the step a figure shows unless told

  // Every language's texts, in every context, into the core's catalogues.
  function setTranslations() {
    for (const [language, contexts] of Object.entries(window.PP_TEXTS))
      for (const [context, table] of Object.entries(contexts))
        for (const [english, translated] of Object.entries(table))
          withString(language, (l) => withString(context, (c) => withString(english,
            (a) => withString(translated, (b) => core._pp_add_text(l, c, a, b)))));
  }

  // Hands the figure to the core; a refusal is the page's own fault.
  function request() {
    const error = requestWords(figureWords());
    if (error) throw new Error("the core refused the figure: " + error);
  }
  // Hands these words to the core unless they are its figure already (a
  // free pair's request constructs the figure to find its frame); returns
  // "" or the core's refusal, after which the core has its default figure.
  let requested = null;
  function requestWords(words) {
    const joined = words.join("\n");
    if (joined === requested) return "";
    const error = withString(joined, (p) => core.UTF8ToString(core._pp_request(p)));
    requested = error ? null : joined;
    return error;
  }

  // The calls of the figure, as the core recorded them: seven integers a
  // call (kind, x, y, x2, y2, colour, text index) copied in one piece, and
  // the texts of those that have one. A drag redraws many times a second,
  // and what it leaves behind the browser must collect, in one of them.
  function recordFigure() {
    request();
    const count = core._pp_draw(1);
    const base = core._pp_calls() >> 2;
    const fields = core.HEAP32.slice(base, base + 7 * count);
    const texts = new Map();
    for (let i = 0; i < count; ++i)
      if (fields[7 * i + 6] >= 0)
        texts.set(i, [core.UTF8ToString(core._pp_call_text(i)),
          fields[7 * i] === KIND.Group ? core.UTF8ToString(core._pp_call_title(i)) : ""]);
    return {count, fields, texts};
  }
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
  let shownCalls = null;
  Object.defineProperty(window, "ppLastCalls", {get() {
    if (shownCalls && !shownCalls.objects) shownCalls.objects = callObjects(shownCalls);
    return shownCalls ? shownCalls.objects : undefined;
  }});
  window.ppRedraws = 0;

  // --- Calls to SVG elements (the exporter's SVG writer's shapes) -------
  const KIND = {Move: 0, Line: 1, Pen: 2, Fill: 3, Text: 4, Style: 5, Width: 6, TextColor: 7,
    TextSize: 8, Group: 9, EndGroup: 10, Ellipse: 11, Dot: 12};
  const PATTERNS = [[], [12, 3], [1, 2], [24, 3, 1, 3]]; // solid, dash, dot, dash-dot
  // A colour as "#rrggbb", the label font at a size, and a pattern's
  // dashes at a line width ("" for a solid line), each made once.
  const hexes = new Map();
  const hex = (color) => hexes.get(color) ||
    hexes.set(color, "#" + color.toString(16).padStart(6, "0")).get(color);
  const fontNames = new Map();
  const fonts = (size) => fontNames.get(size) ||
    fontNames.set(size, `${size}px "DejaVu Sans", Verdana, sans-serif`).get(size);
  const dashTables = new Map();
  const dashes = (style, width) => {
    const key = style * 1000 + width;
    if (!dashTables.has(key))
      dashTables.set(key, PATTERNS[style].map((v) => Math.floor(v * width + 0.5)).join(" "));
    return dashTables.get(key);
  };

  // A text or an attribute set only where it changes: the same value set
  // again would still have the browser lay the page out anew.
  const setText = (e, text) => {
    const node = e.firstChild;
    if (node && node === e.lastChild && node.nodeType === Node.TEXT_NODE) {
      // The text node kept: its data changed costs less than a new node.
      if (node.data !== text) node.data = text;
    } else if (e.textContent !== text) {
      e.textContent = text;
    }
  };
  const setAttribute = (e, name, value) => {
    value = String(value);
    if (e.getAttribute(name) !== value) e.setAttribute(name, value);
  };
  // A field's or a choice's value likewise, and a flag of a control.
  const setValue = (e, value) => {
    value = String(value);
    if (e.value !== value) e.value = value;
  };
  const setFlag = (e, name, on) => {
    if (e[name] !== on) e[name] = on;
  };

  // --- Writing the elements in place -----------------------------------
  // The picture's elements are written in order into those shown: the
  // element at each place is kept where it is of the same kind and changed
  // only where it differs (from one view to the next mostly the points of
  // the same shapes), and a redraw builds nothing that the browser would
  // have to collect. Each element keeps the values it was last given (pp),
  // so that a comparison reads plain values, not its attributes.
  class TSvgWriter {
    constructor(root) {
      this.levels = [{parent: root, next: root.firstElementChild}];
    }
    // The element of this kind at the writer's place: the one shown there,
    // or a new one in its place.
    element(name) {
      const level = this.levels[this.levels.length - 1];
      const shown = level.next;
      if (shown && shown.tagName === name && shown.pp) {
        level.next = shown.nextElementSibling;
        return shown;
      }
      const e = document.createElementNS(SVG_NS, name);
      e.pp = {};
      if (shown) {
        level.next = shown.nextElementSibling;
        shown.replaceWith(e);
      } else {
        level.parent.appendChild(e);
      }
      return e;
    }
    // What follows goes into this element, until close().
    open(e) {
      this.levels.push({parent: e, next: e.firstElementChild});
    }
    // The elements left over at this level are removed.
    close() {
      const level = this.levels.length > 1 ? this.levels.pop() : this.levels[0];
      for (let e = level.next; e;) {
        const next = e.nextElementSibling;
        e.remove();
        e = next;
      }
    }
  }
  // An attribute's value, or none (null), where it differs; a text's
  // content likewise.
  function give(e, name, value) {
    if (e.pp[name] === value) return;
    if (value === null) e.removeAttribute(name);
    else e.setAttribute(name, value);
    e.pp[name] = value;
  }
  function giveText(e, text) {
    if (e.pp.text === text) return;
    e.textContent = text;
    e.pp.text = text;
  }
  // A group in one of its roles (the strokes of a run of lines, the place
  // of a text, a step): every attribute a group may have, so that a group
  // that had another role before keeps nothing of it.
  function giveGroup(e, {fill = null, strokeWidth = null, linecap = null, transform = null,
    id = null}) {
    give(e, "fill", fill);
    give(e, "stroke-width", strokeWidth);
    give(e, "stroke-linecap", linecap);
    give(e, "transform", transform);
    give(e, "data-id", id);
  }
  const STROKES = {fill: "none", strokeWidth: 1, linecap: "square",
    transform: "translate(0.5 0.5)"};

  // Walks the figure's calls, each moved by the shift [dx, dy], and hands
  // what they draw to a drawer: polylines (their coordinates in a row, x,
  // y, x, y...), the end of a run of them, discs, the white ground, texts
  // (at their baselines: the canvas places the top-left corner, SVG the
  // baseline, and DejaVu Sans at 13 pixels has an ascent of 12), and the
  // steps' groups.
  function walkCalls({count, fields, texts}, [dx, dy], drawer) {
    const points = [];
    let currentX = 0, currentY = 0; // the pen's place when no line is drawn
    let color = 0, textColor = 0, textSize = 0, style = 0, width = 1;
    let strokes = false;
    const flush = () => {
      if (points.length) {
        currentX = points[points.length - 2];
        currentY = points[points.length - 1];
      }
      if (points.length >= 4) {
        drawer.polyline(points, color, style, width);
        strokes = true;
      }
      points.length = 0;
    };
    const other = () => {
      flush();
      if (strokes) drawer.strokesEnd();
      strokes = false;
    };
    for (let i = 0; i < count; ++i) {
      const f = 7 * i;
      const kind = fields[f], x = fields[f + 1] + dx, y = fields[f + 2] + dy;
      switch (kind) {
      case KIND.Move:
        flush();
        points.push(x, y);
        break;
      case KIND.Line:
        if (!points.length) points.push(currentX, currentY);
        points.push(x, y);
        break;
      case KIND.Pen: flush(); color = fields[f + 5] >>> 0; break;
      case KIND.Style: flush(); style = fields[f + 1]; break;
      case KIND.Width: flush(); width = Math.max(1, fields[f + 1]); break;
      case KIND.TextColor: textColor = fields[f + 5] >>> 0; break;
      case KIND.TextSize: textSize = Math.max(0, fields[f + 1]); break;
      case KIND.Dot:
        // A point: a disc on the pixel's centre, x2 pixels across.
        other();
        drawer.dot(x + 0.5, y + 0.5, Math.max(1, fields[f + 3]) / 2, color);
        currentX = x + 1;
        currentY = y;
        break;
      case KIND.Fill:
        other();
        drawer.ground(x, y, fields[f + 3] - fields[f + 1], fields[f + 4] - fields[f + 2]);
        break;
      case KIND.Text: {
        other();
        const size = textSize > 0 ? textSize : 13;
        drawer.text(x, y + Math.floor((12 * size + 6) / 13), size, textColor, texts.get(i)[0]);
        break;
      }
      case KIND.Group:
        other();
        drawer.group(texts.get(i)[0], texts.get(i)[1]);
        break;
      case KIND.EndGroup:
        other();
        drawer.groupEnd();
        break;
      }
    }
    other();
  }

  // The calls as SVG elements in the figure's group, shifted by `shift`.
  // The strokes of one pen in a row are one path, a subpath each (a dash
  // pattern begins anew with each, as with a line of its own): a redraw
  // then changes a few elements, not one for every line.
  function callsToSvg(calls, target, shift) {
    const writer = new TSvgWriter(target);
    let strokesOpen = false;
    let path = "", pathStroke = "", pathWidth = 1, pathDash = "";
    const writePath = () => {
      if (!path) return;
      const e = writer.element("path");
      give(e, "stroke", pathStroke);
      give(e, "stroke-width", pathWidth !== 1 ? pathWidth : null);
      give(e, "stroke-linecap", pathDash ? "butt" : null);
      give(e, "stroke-dasharray", pathDash || null);
      give(e, "d", path);
      path = "";
    };
    walkCalls(calls, shift, {
      polyline(points, color, style, width) {
        if (!strokesOpen) {
          const g = writer.element("g");
          giveGroup(g, STROKES);
          writer.open(g);
          strokesOpen = true;
        }
        const stroke = hex(color), dash = dashes(style, width);
        if (path && (stroke !== pathStroke || width !== pathWidth || dash !== pathDash))
          writePath();
        pathStroke = stroke;
        pathWidth = width;
        pathDash = dash;
        path += "M" + points.join(" ");
      },
      strokesEnd() {
        writePath();
        writer.close();
        strokesOpen = false;
      },
      dot(cx, cy, r, color) {
        const e = writer.element("circle");
        give(e, "cx", cx);
        give(e, "cy", cy);
        give(e, "r", r);
        give(e, "fill", hex(color));
      },
      ground(x, y, width, height) {
        const e = writer.element("rect");
        give(e, "x", x);
        give(e, "y", y);
        give(e, "width", width);
        give(e, "height", height);
        give(e, "fill", "#ffffff");
      },
      text(x, baseline, size, color, content) {
        // Each text in a group of its own that moves it to its place: a
        // label that moves then changes only the group's transform, and its
        // text is not laid out anew.
        const place = writer.element("g");
        giveGroup(place, {transform: `translate(${x} ${baseline})`});
        writer.open(place);
        const text = writer.element("text");
        give(text, "font-size", size + "px");
        give(text, "fill", hex(color));
        giveText(text, content);
        text.pp.atX = x;
        text.pp.atY = baseline;
        writer.close();
      },
      group(id, title) {
        const g = writer.element("g");
        giveGroup(g, {id});
        writer.open(g);
        giveText(writer.element("title"), title);
      },
      groupEnd() {
        if (writer.levels.length > 1) writer.close();
      },
    });
    while (writer.levels.length > 1) writer.close();
    writer.close();
  }

  // --- While a point is dragged: the figure on a canvas ------------------
  // A drag redraws the whole construction at every move. As SVG elements
  // each of its lines, points and texts would be laid out anew by the
  // browser, which takes longer than constructing them; so while a point
  // moves, the figure is painted on a canvas under the picture, at the
  // screen's own resolution and with the same shapes, and the SVG figure,
  // hidden meanwhile, is drawn again when the point is let go.
  const dragCanvas = $("drag-picture");
  function showCanvas(on) {
    if (on && dragCanvas.hidden) {
      const r = picture.getBoundingClientRect(), form = $("form").getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      dragCanvas.style.left = r.left - form.left + "px";
      dragCanvas.style.top = r.top - form.top + "px";
      dragCanvas.style.width = r.width + "px";
      dragCanvas.style.height = r.height + "px";
      dragCanvas.width = Math.round(r.width * ratio);
      dragCanvas.height = Math.round(r.height * ratio);
    }
    setFlag(dragCanvas, "hidden", !on);
    document.body.classList.toggle("dragging", on);
  }
  // The calls painted on the canvas, which shows the box; `shown` CSS
  // pixels to a pixel of the figure, for the labels that grow.
  function callsToCanvas(calls, shift, box, shown, [width, height]) {
    const ctx = dragCanvas.getContext("2d");
    const k = dragCanvas.width / box[2];
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = "#ffffff";
    ctx.fillRect(0, 0, dragCanvas.width, dragCanvas.height);
    ctx.setTransform(k, 0, 0, k, -box[0] * k, -box[1] * k);
    ctx.miterLimit = 4; // as in SVG
    // The pen, the dashes and the font set only where they change: the
    // canvas parses each.
    let font = "", pen = "", dash = null;
    walkCalls(calls, shift, {
      polyline(points, color, style, lineWidth) {
        ctx.beginPath();
        ctx.moveTo(points[0] + 0.5, points[1] + 0.5);
        for (let i = 2; i < points.length; i += 2) ctx.lineTo(points[i] + 0.5, points[i + 1] + 0.5);
        const pattern = dashes(style, lineWidth);
        if (pattern !== dash) {
          dash = pattern;
          ctx.setLineDash(pattern ? pattern.split(" ").map(Number) : []);
          ctx.lineCap = pattern ? "butt" : "square";
        }
        ctx.lineWidth = lineWidth;
        if (pen !== hex(color)) ctx.strokeStyle = pen = hex(color);
        ctx.stroke();
      },
      strokesEnd() {},
      dot(cx, cy, r, color) {
        ctx.beginPath();
        ctx.arc(cx, cy, r, 0, 2 * Math.PI);
        ctx.fillStyle = hex(color);
        ctx.fill();
      },
      ground(x, y, w, h) {
        ctx.fillStyle = "#ffffff";
        ctx.fillRect(x, y, w, h);
      },
      text(x, baseline, size, color, content) {
        if (font !== fonts(size)) ctx.font = font = fonts(size);
        ctx.fillStyle = hex(color);
        const zoom = SMALLEST_LABEL / (shown * size);
        if (!(shown > 0 && zoom > 1)) {
          ctx.fillText(content, x, baseline);
          return;
        }
        // Grown as fitLabels grows the SVG text.
        const [gx, gy, cx, cy] = grownLabel(labelBox(content, size, ctx), x, baseline, zoom,
          width, height);
        ctx.save();
        ctx.translate(x + gx, baseline + gy);
        ctx.scale(zoom, zoom);
        ctx.translate(-cx, -cy);
        ctx.fillText(content, 0, 0);
        ctx.restore();
      },
      group() {},
      groupEnd() {},
    });
  }

  // --- Redraw ------------------------------------------------------------
  const picture = $("picture");
  const azimuthInput = $("azimuth");
  const elevationInput = $("elevation");

  // How far the figure is drawn from its own place (see freeShift), and
  // the scale it was last seen at (see shownScale).
  let figureShift = [0, 0];
  let shownKnown = 0;
  // Draws the figure and shows the page's state. Where only the free pair
  // has moved (pairOnly), the angles, the projection and the construction's
  // controls stay as they are: a drag moves nothing else.
  function redraw(pairOnly = false) {
    const calls = recordFigure();
    // The figure's own size: the picture's, or its frame's when fitted.
    const width = core._pp_figure_width(), height = core._pp_figure_height();
    const origin = free.on ? freePixel([0, 0]) : null;
    const box = free.on ? freeBox(width, height, origin) : [0, 0, width, height];
    figureShift = free.on ? freeShift(origin) : [0, 0];
    if (picture.getAttribute("viewBox") !== box.join(" ")) {
      shownKnown = 0;
      picture.setAttribute("viewBox", box.join(" "));
      picture.setAttribute("width", box[2]);
      picture.setAttribute("height", box[3]);
    }
    document.body.classList.toggle("free", free.on);
    setFlag($("free-box"), "hidden", !free.on);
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

  // The slider positions: the angles' nearest whole degrees, or under a
  // cross its x axis, the angle (0 to 360) and the ratio, (90 - position)
  // / 90, as in the window: at the bottom half a step above 0 (an axis of
  // ratio 0 is no view), which is shown at the bottom again.
  const BOTTOM_RATIO = 0.005;
  function sliderPositions() {
    if (!state.cross) return [Math.round(state.azimuth), 90 - Math.round(state.elevation)];
    const angle = ((state.cross[0] % 360) + 360) % 360;
    return [Math.min(360, Math.max(0, Math.round(angle))),
      Math.min(90, Math.max(0, Math.round(90 - 90 * state.cross[1])))];
  }
  const ratioOfPosition = (position) => position < 90 ? (90 - position) / 90 : BOTTOM_RATIO;

  function showAngles() {
    const [a, e] = sliderPositions();
    setValue(azimuthInput, a);
    setValue(elevationInput, e);
    let az, el;
    if (state.cross) {
      // The sliders steer the receding x axis of the cross.
      az = arg(tr("TProtocolWindow", "x axis: %1°"), formatNumber(state.cross[0]));
      el = arg(tr("TProtocolWindow", "Ratio: %1"), formatNumber(state.cross[1]));
    } else {
      az = arg(tr("TProtocolWindow", "Azimuth: %1°"), formatNumber(state.azimuth));
      el = arg(tr("TProtocolWindow", "Elevation: %1°"), formatNumber(state.elevation));
    }
    setAttribute(azimuthInput, "aria-valuetext", az);
    setAttribute(elevationInput, "aria-valuetext", el);
    setText($("azimuth-text"), az);
    setText($("elevation-text"), el);
    if (namedView && (state.cross || namedView.azimuth !== state.azimuth ||
        namedView.elevation !== state.elevation))
      namedView = null;
    let viewText = "";
    if (namedView) {
      const name = viewTexts(namedView.name)[1];
      viewText = (namedView.exact ? "" : "≈ ") + name + ` (${namedView.exactAzimuth.toFixed(4)}°, ` +
        `${namedView.exactElevation.toFixed(4)}°)`;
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
      if (azimuthPosition !== crossPositions[0]) {
        cross[0] = azimuthPosition;
        crossPositions[0] = azimuthPosition;
      }
      if (elevationPosition !== crossPositions[1]) {
        cross[1] = ratioOfPosition(elevationPosition);
        crossPositions[1] = elevationPosition;
      }
      if (cross.every((v, i) => v === state.cross[i])) return;
      state.cross = cross;
      if (state.projection !== "free" && crossName(cross) !== state.projection)
        state.projection = "free";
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
    redraw();
  }

  // --- Sliders: the window's keys --------------------------------------
  // Arrows step 1, page keys 2, Left, Up and Page Up toward the smaller
  // position; Home and End to the ends. The elevation slider holds
  // 90 - elevation, with its minimum at the top.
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
  // A slider's move leaves the other slider's value as it is (decimals too).
  sliderKeys(azimuthInput, (p) => state.cross ? setPositions(p, sliderPositions()[1])
    : setAngles(p, state.elevation));
  sliderKeys(elevationInput, (p) => state.cross ? setPositions(sliderPositions()[0], p)
    : setAngles(state.azimuth, 90 - p));

  // --- The pointer on the picture --------------------------------------
  // The pixel of the 673 x 561 picture under the pointer, as the window
  // counts it (whole logical pixels from the top-left corner); a fitted
  // figure stands for the whole picture, so a finger on a phone steers
  // from edge to edge as the mouse does on the picture.
  // A fitted figure's frame follows the view, so a drag keeps the box the
  // figure had where it began.
  let dragBox = null;
  function pixelAt(event) {
    const r = dragBox || picture.getBoundingClientRect();
    return [Math.floor((event.clientX - r.left) * W / r.width),
      Math.floor((event.clientY - r.top) * H / r.height)];
  }
  function steer(event) {
    const [x, y] = pixelAt(event);
    const a = Math.min(360, Math.max(0, core._pp_slider_from_pointer(x, W, 360)));
    const e = Math.min(90, Math.max(0, core._pp_slider_from_pointer(y, H, 90)));
    setPositions(a, e);
  }
  picture.addEventListener("pointerdown", (event) => {
    if (event.button > 2 || free.on) return;
    // A left press holds the pointer: the drag goes on outside the picture.
    if (event.button === 0) {
      picture.setPointerCapture(event.pointerId);
      dragBox = picture.getBoundingClientRect();
    }
    event.preventDefault();
    steer(event);
  });
  for (const end of ["pointerup", "pointercancel", "lostpointercapture"])
    picture.addEventListener(end, () => { dragBox = null; });
  picture.addEventListener("pointermove", (event) => {
    // Only a drag with the left button alone, no key held.
    if (event.buttons !== 1 || event.shiftKey || event.ctrlKey || event.altKey || event.metaKey ||
        !dragBox)
      return;
    steer(event);
  });
  picture.addEventListener("contextmenu", (event) => event.preventDefault());

  // --- The projection ----------------------------------------------------
  const projectionSelect = $("projection");
  const angleFields = ["angle-x", "angle-y", "angle-z"].map($);
  const ratioFields = ["ratio-x", "ratio-y", "ratio-z"].map($);

  // Draws with this cross (a named projection's, or a free one).
  function useCross(cross, projection) {
    namedView = null;
    state.cross = cross.slice();
    state.projection = projection;
    crossPositions = sliderPositions();
    redraw();
  }

  // What the items of the choice do, as in the window.
  function chooseProjection(choice) {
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

  function showProjection() {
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

  projectionSelect.addEventListener("change", () => chooseProjection(projectionSelect.value));
  $("apply-cross").addEventListener("click", applyFields);
  for (const field of angleFields.concat(ratioFields))
    field.addEventListener("keydown", (event) => {
      if (event.key === "Enter") applyFields();
    });

  // --- The construction protocol ---------------------------------------
  const faceSelect = $("face");
  const stepsList = $("steps");
  const turnSelect = $("turn");

  function option(value, text) {
    const o = document.createElement("option");
    o.value = value;
    o.textContent = text;
    return o;
  }

  function buildProtocol() {
    faceSelect.replaceChildren(option("-1", tr("TProtocolWindow", "none")));
    FACES.forEach((face, i) => faceSelect.appendChild(option(String(i), faceText(i))));
    turnSelect.replaceChildren(...TURNS.map((t, i) => option(String(i), turnText(i))));
    projectionSelect.replaceChildren(...PROJECTIONS.map((p, i) => option(p, projectionText(i))));
    stepsList.replaceChildren();
    for (let k = 1; k <= stepCount; ++k) {
      const li = document.createElement("li");
      const b = document.createElement("button");
      b.type = "button";
      b.dataset.step = String(k);
      const title = document.createElement("span");
      title.className = "title";
      title.textContent = `${k}. ` + trCore(core.UTF8ToString(core._pp_step_title(k)));
      const sentence = document.createElement("span");
      sentence.className = "sentence";
      sentence.textContent = stepSentence(k);
      b.append(title, sentence);
      b.addEventListener("click", () => chooseStep(k));
      li.appendChild(b);
      stepsList.appendChild(li);
    }
    const views = $("views");
    views.replaceChildren();
    const count = core._pp_named_view_count();
    for (let i = 0; i < count; ++i) {
      const name = core.UTF8ToString(core._pp_named_view_name(i));
      const b = document.createElement("button");
      b.type = "button";
      b.dataset.view = name;
      b.textContent = plain(viewTexts(name)[0]);
      b.title = tr("TProtocolWindow", "Sets the sliders to the nearest whole degrees of this view.");
      b.addEventListener("click", () => chooseView(i, name));
      views.appendChild(b);
    }
    for (const e of document.querySelectorAll("[data-text]")) {
      const [context, english] = e.dataset.text.split(/\|(.*)/s);
      e.textContent = plain(trText(context, english));
    }
    turnSelect.title = tr("TProtocolWindow", "Which way MP is turned about M: the way that gives the larger Rytz circle, or left or right. The axes are the same.");
    $("exercise").parentElement.title = tr("TProtocolWindow", "Shows the task instead of the solution: the picture without the face's ellipse, with M, P and Q.");
    for (let i = 0; i < 3; ++i) {
      angleFields[i].setAttribute("aria-label",
        arg(tr("TProjectionBox", "Angle of the %1"), axisName(i)));
      ratioFields[i].setAttribute("aria-label",
        arg(tr("TProjectionBox", "Ratio of the %1"), axisName(i)));
    }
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
    if (core) showPrintSize();
  }
  // The texts the page's HTML names in data-text ("Context|English"): the
  // build checks them as it checks the tr() calls.
  const trText = (context, english) => tr(context, english);

  function showConstruction() {
    setValue(faceSelect, state.face);
    setValue(turnSelect, state.turn);
    setFlag($("exercise"), "checked", state.exercise);
    // The exercise has no steps: it shows the task.
    const stepsOn = !state.exercise;
    const shown = state.face >= 0 || free.on;
    for (const b of stepsList.querySelectorAll("button")) {
      const k = Number(b.dataset.step);
      setText(b.querySelector(".sentence"), stepSentence(k));
      if (shown && stepsOn && k === state.step) setAttribute(b, "aria-current", "step");
      else b.removeAttribute("aria-current");
      b.classList.toggle("done", shown && stepsOn && k < state.step);
      setFlag(b, "disabled", !stepsOn);
    }
    for (const id of ["first", "previous"])
      setFlag($(id), "disabled", !stepsOn || state.step <= 1);
    for (const id of ["next", "last"])
      setFlag($(id), "disabled", !stepsOn || state.step >= stepCount);
    setFlag($("dashed"), "checked", state.hidden === 1);
    setFlag($("face-to-free"), "disabled", state.face < 0);
  }

  function chooseStep(k) {
    state.step = Math.min(stepCount, Math.max(1, k));
    // Choosing a step shows it, of the face chosen last (top at first).
    if (state.face < 0 && !free.on) state.face = lastFace;
    redraw();
  }
  let lastFace = 0;
  function chooseFace(face) {
    state.face = face;
    if (face >= 0) lastFace = face;
    redraw();
  }

  function chooseView(index, name) {
    // A standard view is an orthogonal one.
    chooseProjection("orthogonal");
    const azimuth = core._pp_named_view_azimuth(index);
    const elevation = core._pp_named_view_elevation(index);
    const a = Math.round(azimuth), e = Math.round(elevation);
    namedView = {name, azimuth: a, elevation: e, exact: a === azimuth && e === elevation,
      exactAzimuth: azimuth, exactElevation: elevation};
    state.azimuth = a;
    state.elevation = e;
    redraw();
  }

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
    if (state.exercise && state.face < 0 && !free.on) state.face = lastFace;
    redraw();
  });
  $("first").addEventListener("click", () => chooseStep(1));
  $("previous").addEventListener("click", () => chooseStep(state.step - 1));
  $("next").addEventListener("click", () => chooseStep(state.step + 1));
  $("last").addEventListener("click", () => chooseStep(stepCount));
  $("dashed").addEventListener("change", () => {
    state.hidden = $("dashed").checked ? 1 : 0;
    redraw();
  });
  $("language").addEventListener("change", () => {
    lang = $("language").value;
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
      // top, x100, y100, bottom, x0, y0, then off; Shift the other way.
      const order = [-1, 0, 1, 2, 3, 4, 5];
      const i = order.indexOf(state.face);
      chooseFace(order[(i + (event.shiftKey ? 6 : 1)) % 7]);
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

  // --- Downloads -------------------------------------------------------
  function fileName(extension) {
    if (free.on)
      return `parallelprojektion-conjugate-${pointText(free.p)}-${pointText(free.q)}` +
        (state.exercise ? "-exercise" : `-step${state.step}`) +
        (state.turn ? `-${TURNS[state.turn]}` : "") + "." + extension;
    let name = "parallelprojektion-";
    if (!state.cross) name += `az${formatNumber(state.azimuth)}-el${formatNumber(state.elevation)}`;
    else name += (state.projection !== "free" && crossName(state.cross)) || "axes";
    if (state.face >= 0)
      name += `-${FACES[state.face]}` + (state.exercise ? "-exercise" : `-step${state.step}`);
    if (state.face >= 0 && state.turn) name += `-${TURNS[state.turn]}`;
    return name + "." + extension;
  }
  function save(blob, name) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }
  // The exporter's SVG file of the figure, at the scale chosen for print.
  function figureSvg() {
    const words = figureWords();
    const scale = printScale();
    if (scale) words.push("--scale", formatNumber(scale));
    return withString(words.join("\n"), (p) => core.UTF8ToString(core._pp_svg(p)));
  }
  $("download-svg").addEventListener("click", () =>
    save(new Blob([figureSvg()], {type: "image/svg+xml"}), fileName("svg")));
  $("download-png").addEventListener("click", () => {
    // The picture as shown, drawn into a bitmap of its size.
    const image = new Image();
    const copy = picture.cloneNode(true);
    copy.querySelector("#handles").remove();
    const source = new XMLSerializer().serializeToString(copy);
    image.onload = () => {
      // The figure's own size: the picture's, or its frame's when fitted.
      const canvas = document.createElement("canvas");
      canvas.width = Number(picture.getAttribute("width"));
      canvas.height = Number(picture.getAttribute("height"));
      canvas.getContext("2d").drawImage(image, 0, 0, canvas.width, canvas.height);
      canvas.toBlob((blob) => save(blob, fileName("png")), "image/png");
    };
    image.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(source);
  });

  // --- The free pair -----------------------------------------------------
  // The free figure's frame holds its whole construction and grows with
  // it; the page shows it in a box of the picture's proportions centred on
  // the model origin, at the picture's scale while the frame fits in it, so
  // that a point dragged stays under the pointer.
  //
  // While a point is dragged the box stays as it was when the drag began:
  // the point stays under the pointer, and the figure does not breathe
  // under the hand. The frame, and with it the figure's origin, may still
  // move as the construction grows; the figure is then shifted back, so
  // that the model origin keeps its place (which is also what keeps a move
  // cheap: a new box lays out every label anew, a shift does not). What
  // the construction reaches beyond the box meanwhile shows when the point
  // is let go and the box fits it again.
  function freeBox(width, height, [ox, oy]) {
    if (dragged) return dragged.box;
    const k = Math.max(1, 2 * Math.max(ox + 0.5, width - ox - 0.5) / W,
      2 * Math.max(oy + 0.5, height - oy - 0.5) / H);
    const w = Math.ceil(W * k), h = Math.ceil(H * k);
    return [ox + 0.5 - w / 2, oy + 0.5 - h / 2, w, h];
  }
  // The shift of the figure and the handles that keeps the model origin
  // where the box has it. The shift is drawn into the elements' own
  // coordinates: what does not move with the point dragged then stays as
  // it is, and only what moves is laid out anew.
  const freeShift = ([ox, oy]) => dragged ? [dragged.origin[0] - ox, dragged.origin[1] - oy] : [0, 0];
  // The pixel of a model point in the figure drawn.
  const freePixel = (point) => withCross([0, 0, 0, 0, 0, 0], (buffer) => {
    core._pp_free_pixel(point[0], point[1], buffer);
    return Array.from(core.HEAP32.subarray(buffer >> 2, (buffer >> 2) + 2));
  });
  const handles = {m: $("handle-m"), p: $("handle-p"), q: $("handle-q")};
  // Where a point is: M itself, P and Q from M.
  const absolute = (name) => name === "m" ? free.m
    : [free.m[0] + free[name][0], free.m[1] + free[name][1]];
  const pointName = (name) => ({m: tr("Page", "Centre M"),
    p: tr("Page", "End P of a semi-diameter"), q: tr("Page", "End Q of the other semi-diameter")})[name];
  const pointPlace = (name) => arg({m: tr("Page", "M at x %1, y %2"),
    p: tr("Page", "P at x %1, y %2 from M"), q: tr("Page", "Q at x %1, y %2 from M")}[name],
  formatNumber(free[name][0]), formatNumber(free[name][1]));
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
  function showHandleRadius(shown) {
    const reach = coarse.matches ? 16 : 9;
    const radius = String(shown > 0 ? Math.max(9, Math.ceil(reach / shown)) : 9);
    for (const name in handles) setAttribute(handles[name], "r", radius);
  }
  // The handles where their points are, and the points' places in words.
  function showFree() {
    for (const name of ["m", "p", "q"]) {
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

  // Moves a point to a place (M: the whole pair with it) if the exporter
  // takes the pair so; otherwise says why not and changes nothing.
  function moveFreePoint(name, place) {
    const before = {m: free.m, p: free.p, q: free.q};
    const value = name === "m" ? place : [place[0] - free.m[0], place[1] - free.m[1]];
    const limit = (v) => Math.min(1000, Math.max(-1000, v)) + 0;
    const moved = value.map(limit);
    if (moved[0] === free[name][0] && moved[1] === free[name][1]) return;
    free[name] = moved;
    // The figure asked for at once: a refusal leaves the pair as it was.
    if (requestWords(figureWords())) {
      // The pair itself, or only its task, refused.
      $("free-message").textContent = takesWords(freeWords()) ? noTask()
        : tr("Page", "P and Q stay at least half a unit from M.");
      Object.assign(free, before);
      request(); // the figure shown, with the core again
      return;
    }
    setText($("free-message"), "");
    // Where the point has come is spoken when it rests: a drag would
    // otherwise have a screen reader read out every pixel.
    if (!dragged) setText($("free-spoken"), pointPlace(name));
    redraw(true);
  }

  // The pointer drags a point: its place is the pixel under the pointer in
  // the figure (half a unit a pixel), the figure's box held as the drag
  // began.
  let dragged = null;
  function modelAt(event) {
    const point = new DOMPoint(event.clientX, event.clientY).matrixTransform(dragged.matrix);
    const [ox, oy] = dragged.origin;
    return [(Math.round(point.x - 0.5) - ox) / 2, (oy - Math.round(point.y - 0.5)) / 2];
  }
  for (const name of ["m", "p", "q"]) {
    const handle = handles[name];
    handle.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      event.stopPropagation();
      handle.focus();
      handle.setPointerCapture(event.pointerId);
      handle.classList.add("dragged");
      dragged = {name, matrix: picture.getScreenCTM().inverse(), origin: freePixel([0, 0]),
        box: picture.getAttribute("viewBox").split(" ").map(Number),
        size: [core._pp_figure_width(), core._pp_figure_height()], pointer: event.pointerId};
    });
    handle.addEventListener("pointermove", (event) => {
      if (!dragged || dragged.pointer !== event.pointerId || dragged.name !== name) return;
      moveFreePoint(name, modelAt(event));
    });
    const end = () => {
      if (!dragged) return;
      dragged = null;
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

  // Whether the exporter takes these words for one figure.
  const takesWords = (words) => !withString(words.join("\n"),
    (p) => core.UTF8ToString(core._pp_check(p)));
  const noTask = () => tr("Page", "This pair makes no task: its ellipse would be a circle, or M, P and Q on one line.");

  function chooseMode(on) {
    if (free.on === on) return;
    free.on = on;
    $("free-message").textContent = "";
    // A task only where the pair makes one.
    if (on && state.exercise && !takesWords(freeWords().concat("--exercise")))
      state.exercise = false;
    buildProtocol();
    redraw();
  }
  for (const radio of document.querySelectorAll("input[name=mode]"))
    radio.addEventListener("change", () => chooseMode(radio.value === "free" && radio.checked));

  // The cube's face shown turns into a free pair: P and Q of its image,
  // relative to its centre, rounded to hundredths of a unit; M the figure's
  // centre.
  $("face-to-free").addEventListener("click", () => {
    if (state.face < 0) return;
    request();
    const pair = withCross([0, 0, 0, 0, 0, 0], (buffer) => {
      if (!core._pp_face_pair(buffer)) return null;
      return Array.from(core.HEAPF64.subarray(buffer >> 3, (buffer >> 3) + 4));
    });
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

  // --- Labels on a small screen ----------------------------------------
  // A figure shown smaller than its size (a phone, a narrow window) would
  // draw its labels below 12 CSS pixels: each such label then grows about
  // its own centre, where the placer put it, to 12, moved only as far as
  // it takes to stay inside the figure.
  const SMALLEST_LABEL = 12;
  let labelsGrown = false; // whether a label has a transform of its own
  function fitLabels(shown) {
    const texts = $("figure").getElementsByTagName("text");
    const sizes = Array.from(texts, (text) =>
      parseFloat(text.pp ? text.pp["font-size"] : text.getAttribute("font-size")));
    // Shown large enough, as on a desktop, and nothing grown before:
    // nothing to do, and nothing laid out for it.
    if (!labelsGrown && !(shown > 0 && SMALLEST_LABEL > shown * Math.min(...sizes))) return;
    labelsGrown = false;
    // Inside the figure; while a point is dragged, the figure as the drag
    // found it, where the shift keeps what stays.
    const [width, height] = dragged ? dragged.size : [core._pp_figure_width(), core._pp_figure_height()];
    for (let i = 0; i < texts.length; ++i) {
      const text = texts[i];
      const zoom = SMALLEST_LABEL / (shown * sizes[i]);
      if (!(shown > 0 && zoom > 1)) {
        if (text.hasAttribute("transform")) text.removeAttribute("transform");
        continue;
      }
      labelsGrown = true;
      // The text's box in its own coordinates, and where its group puts it.
      const ax = text.pp ? text.pp.atX : 0, ay = text.pp ? text.pp.atY : 0;
      const [x, y, cx, cy] = grownLabel(textBox(text, shown), ax, ay, zoom, width, height);
      setAttribute(text, "transform", `translate(${x} ${y}) scale(${zoom}) translate(${-cx} ${-cy})`);
    }
  }
  // A label grown by zoom about its box's centre (cx, cy), in the text's
  // own coordinates, the text standing at (ax, ay): where that centre goes
  // (x, y) to keep the grown box inside the figure, width by height.
  function grownLabel(box, ax, ay, zoom, width, height) {
    const inside = (centre, size, extent) =>
      Math.min(Math.max(centre, zoom * size / 2), Math.max(zoom * size / 2, extent - zoom * size / 2));
    const cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    return [inside(ax + cx, box.width, width) - ax, inside(ay + cy, box.height, height) - ay, cx, cy];
  }
  // A label's box as the SVG text had it (see textBox), or as the canvas
  // measures it where the SVG has not shown that text.
  function labelBox(content, size, ctx) {
    const known = textBoxes.get(size + "px " + content);
    if (known) return known;
    const m = ctx.measureText(content);
    return {x: 0, y: -m.fontBoundingBoxAscent, width: m.width,
      height: m.fontBoundingBoxAscent + m.fontBoundingBoxDescent};
  }
  // A text's box in its own coordinates, as getBBox has it, without a
  // layout where the same text was measured before at the same scale.
  const textBoxes = new Map();
  let textBoxesShown = 0;
  function textBox(text, shown) {
    const data = text.pp;
    if (!data) return text.getBBox();
    if (textBoxesShown !== shown) {
      textBoxes.clear();
      textBoxesShown = shown;
    }
    const key = data["font-size"] + " " + data.text;
    if (!textBoxes.has(key)) {
      const {x, y, width, height} = text.getBBox();
      textBoxes.set(key, {x, y, width, height});
    }
    return textBoxes.get(key);
  }
  new ResizeObserver(() => {
    if (!core) return;
    shownKnown = 0;
    const shown = shownScale();
    fitLabels(shown);
    if (free.on) showHandleRadius(shown);
  }).observe(picture);

  // --- Print: the figure alone on A4 at a scale ---------------------------
  // Millimetres on paper per model unit (the picture has 2 pixels to the
  // unit), as the exporter's --scale; 0 for none: the figure is then as wide
  // as the page.
  const scaleInput = $("scale");
  function printScale() {
    const text = scaleInput.value.trim();
    if (!text || !core) return 0;
    const scale = Number(text);
    const min = core._pp_min_scale(), largest = core._pp_largest_a4_scale(...shownSize());
    return scale >= min && scale <= largest ? scale : 0;
  }
  // The size of what the picture shows, in the figure's pixels: the
  // figure, or the free pair's box.
  const shownSize = () => [Number(picture.getAttribute("width")),
    Number(picture.getAttribute("height"))];
  // CSS pixels on the screen per pixel of what the picture shows, as last
  // measured (shownKnown, 0: not since the picture's size or box changed).
  const shownScale = () =>
    shownKnown || (shownKnown = picture.getBoundingClientRect().width / shownSize()[0]);
  // The print size of the figure, and what the chosen scale gives or why
  // it is not taken.
  function showPrintSize() {
    const root = document.documentElement.style;
    const box = $("scale-message");
    const text = scaleInput.value.trim();
    const scale = printScale();
    box.classList.toggle("refused", Boolean(text) && !scale);
    if (scale) {
      const mmPerPixel = scale / 2;
      root.setProperty("--print-width", shownSize()[0] * mmPerPixel + "mm");
      root.setProperty("--print-height", shownSize()[1] * mmPerPixel + "mm");
      box.textContent = arg(tr("Page", "A cube edge of 100 units is %1 mm on paper."),
        formatNumber(100 * scale));
      return;
    }
    root.removeProperty("--print-width");
    root.removeProperty("--print-height");
    const min = core._pp_min_scale(), largest = core._pp_largest_a4_scale(...shownSize());
    const number = Number(text);
    if (!text) setText(box, "");
    else if (number > largest && number <= 15)
      box.textContent = arg(tr("Page", "At %1 mm per unit the figure does not fit on A4; the largest scale that fits is %2."),
        formatNumber(number), formatNumber(largest));
    else
      box.textContent = arg(tr("Page", "%1 is not a scale from %2 to %3 mm per unit; the figure fills the page's width."),
        quoted(text), formatNumber(min), formatNumber(largest));
  }
  scaleInput.addEventListener("input", showPrintSize);
  $("print").addEventListener("click", () => window.print());

  // --- Full screen: the picture and its sliders alone --------------------
  const form = $("form");
  const fullscreenButton = $("fullscreen");
  function showFullscreen() {
    const on = document.fullscreenElement === form;
    fullscreenButton.setAttribute("aria-pressed", String(on));
    const name = on ? tr("Page", "Leave full screen") : tr("Page", "Full screen");
    fullscreenButton.setAttribute("aria-label", name);
    fullscreenButton.title = name;
  }
  fullscreenButton.hidden = !document.fullscreenEnabled;
  fullscreenButton.addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else form.requestFullscreen().catch(() => {});
  });
  document.addEventListener("fullscreenchange", showFullscreen);

  // On a phone the elevation slider lies under the azimuth slider; a turn
  // of the phone across the width redraws the figure fitted or whole.
  function showLayout() {
    elevationInput.setAttribute("aria-orientation", narrow.matches ? "horizontal" : "vertical");
  }
  narrow.addEventListener("change", () => {
    showLayout();
    if (core) redraw();
  });

  // --- Start -----------------------------------------------------------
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

  lang = browserLanguage();
  createParallelprojektion().then((module) => {
    core = module;
    stepCount = core._pp_construction_steps();
    setTranslations();
    const problems = readAddress();
    buildProtocol();
    showProblems(problems);
    if (state.face >= 0) lastFace = state.face;
    if (state.cross) crossPositions = sliderPositions();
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
  // For the tests and the benchmark: the core, once loaded, and the
  // figure's argument words.
  window.ppCore = () => core;
  window.ppState = state;
  window.ppFree = free;
  window.ppWords = figureWords;
})();
