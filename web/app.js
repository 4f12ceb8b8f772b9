// The page: the core (WebAssembly) draws each figure into a buffer of canvas
// calls; this script turns them into SVG elements, as the exporter's SVG
// writer does, and wires the sliders, the pointer, the construction protocol
// and the address to it.
"use strict";

(function () {
  const W = 673;
  const H = 561;
  const FACES = ["top", "x100", "y100", "bottom", "x0", "y0"];
  const FACE_TEXTS = ["top (Z = 100)", "x100 (X = 100)", "y100 (Y = 100)", "bottom (Z = 0)",
    "x0 (X = 0)", "y0 (Y = 0)"];
  const STEP_SENTENCES = [
    "Conjugate semi-diameters: the images MP and MQ of two perpendicular radii of the circle are conjugate semi-diameters of its ellipse.",
    "Turn through 90°: MP is turned through 90° about M to MP′, so that P′ and Q together fix the axes.",
    "Segment P′Q and its midpoint D: D is the centre of Rytz's circle.",
    "Rytz's circle: the circle about D through M; each of its diameters is seen from M at a right angle (Thales' theorem).",
    "U and V: the circle meets the line P′Q in U and V, so MU and MV are perpendicular and are the directions of the axes.",
    "Axes and vertices: the semi-axes |QV| on MU and |QU| on MV, laid off from M, give the four vertices; the longer axis is the major axis, the shorter the minor axis.",
    "The ellipse: the image of the face's circle, traced through its four vertices as a polyline of 37 points.",
  ];
  const VIEW_TEXTS = {
    isometric: ["&Isometric", "isometric"], dimetric: ["&Dimetric", "dimetric"],
    front: ["&Front", "front view"], side: ["&Side", "side view"], top: ["&Top", "top view"],
  };
  const HIDDEN = ["shown", "dashed", "omitted"];
  // The page's own words, beyond the program's translation file.
  const PAGE_DE = {
    "Download SVG": "SVG herunterladen",
    "Download PNG": "PNG herunterladen",
    "Language:": "Sprache:",
    "Address parameter": "Adressparameter",
    "unknown parameter, ignored": "unbekannter Parameter, nicht beachtet",
    "is not a whole number from": "ist keine ganze Zahl von",
    "to": "bis",
    "using": "es gilt",
    "is not one of": "ist keiner der Werte",
    "The picture cannot be drawn: ": "Das Bild kann nicht gezeichnet werden: ",
  };

  const $ = (id) => document.getElementById(id);
  const SVG_NS = "http://www.w3.org/2000/svg";

  // --- Language --------------------------------------------------------
  let lang = "en";
  function tr(context, english) {
    if (lang !== "de") return english;
    if (context === "Page") return PAGE_DE[english] || english;
    const table = window.PP_TEXTS && window.PP_TEXTS.de[context];
    return (table && table[english]) || english;
  }
  // A label without its mnemonic marker: "Fa&ce:" -> "Face:".
  const plain = (text) => text.replace(/&(.)/g, "$1");

  // --- State, the address ----------------------------------------------
  const state = {azimuth: 60, elevation: 20, face: -1, step: 7, hidden: 0};
  let namedView = null; // {index, azimuth, elevation} while the sliders stand on it

  function browserLanguage() {
    const langs = navigator.languages && navigator.languages.length ? navigator.languages
      : [navigator.language || "en"];
    for (const l of langs) {
      const code = String(l).toLowerCase().slice(0, 2);
      if (code === "de" || code === "en") return code;
    }
    return "en";
  }

  // Reads the address; returns the messages for bad parameters (each names
  // the parameter); the defaults stand for those.
  function readAddress() {
    const problems = [];
    const params = new URLSearchParams(location.search);
    const whole = (name, lo, hi, fallback) => {
      const text = params.get(name);
      if (!/^\d{1,3}$/.test(text) || Number(text) < lo || Number(text) > hi) {
        problems.push([name, text, `${tr("Page", "is not a whole number from")} ${lo} ` +
          `${tr("Page", "to")} ${hi}`, fallback]);
        return fallback;
      }
      return Number(text);
    };
    const oneOf = (name, values, fallback) => {
      const text = params.get(name);
      if (!values.includes(text)) {
        problems.push([name, text, `${tr("Page", "is not one of")} ${values.join(", ")}`, fallback]);
        return null;
      }
      return text;
    };
    lang = browserLanguage();
    if (params.has("lang")) lang = oneOf("lang", ["de", "en"], lang) || lang;
    const known = ["azimuth", "elevation", "construction", "step", "hidden", "lang"];
    for (const name of new Set(params.keys()))
      if (!known.includes(name)) problems.push([name, params.get(name), tr("Page", "unknown parameter, ignored")]);
    if (params.has("azimuth")) state.azimuth = whole("azimuth", 0, 360, 60);
    if (params.has("elevation")) state.elevation = whole("elevation", 0, 90, 20);
    if (params.has("construction")) {
      const face = oneOf("construction", ["none"].concat(FACES), "none");
      state.face = face === null ? -1 : FACES.indexOf(face);
    }
    if (params.has("step")) state.step = whole("step", 1, 7, 7);
    if (params.has("hidden")) {
      const h = oneOf("hidden", HIDDEN, "shown");
      state.hidden = h === null ? 0 : HIDDEN.indexOf(h);
    }
    return problems;
  }

  function showProblems(problems) {
    const box = $("message");
    if (!problems.length) {
      box.hidden = true;
      box.textContent = "";
      return;
    }
    // One line: each bad parameter by name, with the value that stands instead.
    box.textContent = problems.map(([name, value, reason, fallback]) =>
      `${tr("Page", "Address parameter")} “${name}”: “${value}” ${reason}` +
      (fallback !== undefined ? ` (${tr("Page", "using")} ${fallback})` : "")).join("; ");
    box.hidden = false;
  }

  function writeAddress() {
    const params = new URLSearchParams();
    params.set("azimuth", state.azimuth);
    params.set("elevation", state.elevation);
    if (state.face >= 0) {
      params.set("construction", FACES[state.face]);
      params.set("step", state.step);
    }
    if (state.hidden) params.set("hidden", HIDDEN[state.hidden]);
    params.set("lang", lang);
    try {
      history.replaceState(null, "", "?" + params.toString());
    } catch (e) {
      // Some browsers keep the address of a local file fixed; the page works on.
    }
  }

  // --- The core --------------------------------------------------------
  let core = null;

  function setTranslations() {
    core._pp_clear_translations();
    if (lang !== "de") return;
    const table = window.PP_TEXTS.de.Construction;
    for (const english of Object.keys(table)) {
      const a = core.allocateUTF8(english);
      const b = core.allocateUTF8(table[english]);
      core._pp_add_translation(a, b);
      core._free(a);
      core._free(b);
    }
  }

  // The calls of the figure, as the core recorded them.
  function recordFigure(azimuth, elevation) {
    const count = core._pp_draw(azimuth, elevation, state.hidden, state.face, state.step, 1);
    const base = core._pp_calls() >> 2;
    const heap = core.HEAP32;
    const calls = new Array(count);
    for (let i = 0; i < count; ++i) {
      const f = base + 7 * i;
      const c = {kind: heap[f], x: heap[f + 1], y: heap[f + 2], x2: heap[f + 3], y2: heap[f + 4],
        color: heap[f + 5] >>> 0};
      if (heap[f + 6] >= 0) {
        c.text = core.UTF8ToString(core._pp_call_text(i));
        c.title = core.UTF8ToString(core._pp_call_title(i));
      }
      calls[i] = c;
    }
    return calls;
  }

  // --- Calls to SVG elements (as the exporter's SVG writer) ------------
  const KIND = {Move: 0, Line: 1, Pen: 2, Fill: 3, Text: 4, Style: 5, Width: 6, TextColor: 7,
    TextSize: 8, Group: 9, EndGroup: 10, Ellipse: 11, Dot: 12};
  const PATTERNS = [[], [12, 3], [1, 2], [24, 3, 1, 3]]; // solid, dash, dot, dash-dot
  const hex = (color) => "#" + color.toString(16).padStart(6, "0");

  function svgElement(name, attributes) {
    const e = document.createElementNS(SVG_NS, name);
    for (const key in attributes) e.setAttribute(key, attributes[key]);
    return e;
  }

  function callsToSvg(calls, target) {
    const stack = [target];
    let strokes = null;
    let points = [];
    let current = [0, 0];
    let color = 0, textColor = 0, textSize = 0, style = 0, width = 1;
    const top = () => stack[stack.length - 1];
    const closeStrokes = () => { strokes = null; };
    const flush = () => {
      if (points.length) current = points[points.length - 1];
      if (points.length >= 2) {
        if (!strokes) {
          strokes = svgElement("g", {fill: "none", "stroke-width": 1, "stroke-linecap": "square",
            transform: "translate(0.5 0.5)"});
          top().appendChild(strokes);
        }
        const a = {stroke: hex(color)};
        let shape;
        if (points.length === 2) {
          shape = "line";
          Object.assign(a, {x1: points[0][0], y1: points[0][1], x2: points[1][0], y2: points[1][1]});
        } else {
          shape = "polyline";
          a.points = points.map((p) => p[0] + "," + p[1]).join(" ");
        }
        if (width !== 1) a["stroke-width"] = width;
        if (PATTERNS[style].length) {
          a["stroke-linecap"] = "butt";
          a["stroke-dasharray"] = PATTERNS[style].map((v) => Math.floor(v * width + 0.5)).join(" ");
        }
        strokes.appendChild(svgElement(shape, a));
      }
      points = [];
    };
    for (const c of calls) {
      switch (c.kind) {
      case KIND.Move: flush(); points = [[c.x, c.y]]; break;
      case KIND.Line:
        if (!points.length) points.push(current);
        points.push([c.x, c.y]);
        break;
      case KIND.Pen: flush(); color = c.color; break;
      case KIND.Style: flush(); style = c.x; break;
      case KIND.Width: flush(); width = Math.max(1, c.x); break;
      case KIND.TextColor: textColor = c.color; break;
      case KIND.TextSize: textSize = Math.max(0, c.x); break;
      case KIND.Dot:
        // A point: a disc on the pixel's centre, x2 pixels across.
        flush(); closeStrokes();
        top().appendChild(svgElement("circle", {cx: c.x + 0.5, cy: c.y + 0.5,
          r: Math.max(1, c.x2) / 2, fill: hex(color)}));
        current = [c.x + 1, c.y];
        break;
      case KIND.Fill:
        flush(); closeStrokes();
        top().appendChild(svgElement("rect", {x: c.x, y: c.y, width: c.x2 - c.x,
          height: c.y2 - c.y, fill: "#ffffff"}));
        break;
      case KIND.Text: {
        flush(); closeStrokes();
        // The canvas places the top-left corner; SVG the baseline: DejaVu
        // Sans at 13 pixels has an ascent of 12.
        const size = textSize > 0 ? textSize : 13;
        const text = svgElement("text", {x: c.x, y: c.y + Math.floor((12 * size + 6) / 13),
          "font-size": size + "px", fill: hex(textColor)});
        text.textContent = c.text;
        top().appendChild(text);
        break;
      }
      case KIND.Group: {
        flush(); closeStrokes();
        const g = svgElement("g", {"data-id": c.text});
        const title = svgElement("title", {});
        title.textContent = c.title;
        g.appendChild(title);
        top().appendChild(g);
        stack.push(g);
        break;
      }
      case KIND.EndGroup:
        flush(); closeStrokes();
        if (stack.length > 1) stack.pop();
        break;
      }
    }
    flush();
  }

  // --- Redraw ------------------------------------------------------------
  const azimuthInput = $("azimuth");
  const elevationInput = $("elevation");

  // Makes the shown element equal to the new one, changing only what
  // differs: from one view to the next mostly the points of the same shapes.
  function update(shown, fresh) {
    for (const a of Array.from(shown.attributes))
      if (!fresh.hasAttribute(a.name)) shown.removeAttribute(a.name);
    for (const a of Array.from(fresh.attributes))
      if (shown.getAttribute(a.name) !== a.value) shown.setAttribute(a.name, a.value);
    if (!fresh.firstElementChild) {
      if (shown.textContent !== fresh.textContent) shown.textContent = fresh.textContent;
      return;
    }
    const kids = Array.from(fresh.children);
    for (let i = 0; i < kids.length; ++i) {
      const old = shown.children[i];
      if (old && old.tagName === kids[i].tagName) update(old, kids[i]);
      else if (old) old.replaceWith(kids[i]);
      else shown.appendChild(kids[i]);
    }
    while (shown.children.length > kids.length) shown.lastElementChild.remove();
  }

  function redraw() {
    const calls = recordFigure(state.azimuth, state.elevation);
    const fresh = svgElement("g", {id: "figure"});
    callsToSvg(calls, fresh);
    update($("figure"), fresh);
    window.ppLastCalls = calls; // for the tests: what the picture shows
    showAngles();
    showConstruction();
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

  function showAngles() {
    azimuthInput.value = state.azimuth;
    elevationInput.value = 90 - state.elevation;
    const az = tr("TProtocolWindow", "Azimuth: %1°").replace("%1", state.azimuth);
    const el = tr("TProtocolWindow", "Elevation: %1°").replace("%1", state.elevation);
    azimuthInput.setAttribute("aria-valuetext", az);
    elevationInput.setAttribute("aria-valuetext", el);
    $("azimuth-text").textContent = az;
    $("elevation-text").textContent = el;
    if (namedView && (namedView.azimuth !== state.azimuth || namedView.elevation !== state.elevation))
      namedView = null;
    let viewText = "";
    if (namedView) {
      const name = tr("TProtocolWindow", VIEW_TEXTS[namedView.name][1]);
      viewText = (namedView.exact ? "" : "≈ ") + name + ` (${namedView.exactAzimuth.toFixed(4)}°, ` +
        `${namedView.exactElevation.toFixed(4)}°)`;
    }
    $("view-name").textContent = viewText;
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
      const steps = {ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1, PageUp: -2, PageDown: 2};
      let position = Number(input.value);
      if (event.key in steps) position += steps[event.key];
      else if (event.key === "Home") position = 0;
      else if (event.key === "End") position = max;
      else return;
      event.preventDefault();
      apply(Math.min(max, Math.max(0, position)));
    });
    input.addEventListener("input", () => apply(Number(input.value)));
  }
  sliderKeys(azimuthInput, (p) => setAngles(p, state.elevation));
  sliderKeys(elevationInput, (p) => setAngles(state.azimuth, 90 - p));

  // --- The pointer on the picture --------------------------------------
  const picture = $("picture");
  // The pixel of the 673 x 561 picture under the pointer, as the window
  // counts it (whole logical pixels from the top-left corner).
  function pixelAt(event) {
    const r = picture.getBoundingClientRect();
    return [Math.floor((event.clientX - r.left) * W / r.width),
      Math.floor((event.clientY - r.top) * H / r.height)];
  }
  function steer(event) {
    const [x, y] = pixelAt(event);
    setAngles(core._pp_slider_from_pointer(x, W, 360), 90 - core._pp_slider_from_pointer(y, H, 90));
  }
  picture.addEventListener("pointerdown", (event) => {
    if (event.button > 2) return;
    // A left press holds the pointer: the drag goes on outside the picture.
    if (event.button === 0) picture.setPointerCapture(event.pointerId);
    event.preventDefault();
    steer(event);
  });
  picture.addEventListener("pointermove", (event) => {
    // Only a drag with the left button alone, no key held.
    if (event.buttons !== 1 || event.shiftKey || event.ctrlKey || event.altKey || event.metaKey)
      return;
    steer(event);
  });
  picture.addEventListener("contextmenu", (event) => event.preventDefault());

  // --- The construction protocol ---------------------------------------
  const faceSelect = $("face");
  const stepsList = $("steps");

  function buildProtocol() {
    faceSelect.replaceChildren();
    const none = document.createElement("option");
    none.value = "-1";
    none.textContent = tr("TProtocolWindow", "none");
    faceSelect.appendChild(none);
    FACES.forEach((face, i) => {
      const o = document.createElement("option");
      o.value = String(i);
      o.textContent = tr("TProtocolWindow", FACE_TEXTS[i]);
      faceSelect.appendChild(o);
    });
    stepsList.replaceChildren();
    for (let k = 1; k <= 7; ++k) {
      const li = document.createElement("li");
      const b = document.createElement("button");
      b.type = "button";
      b.dataset.step = String(k);
      const title = document.createElement("span");
      title.className = "title";
      title.textContent = `${k}. ` +
        tr("Construction", core.UTF8ToString(core._pp_step_title(k)));
      const sentence = document.createElement("span");
      sentence.className = "sentence";
      sentence.textContent = tr("TProtocolWindow", STEP_SENTENCES[k - 1]);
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
      b.textContent = plain(tr("TProtocolWindow", VIEW_TEXTS[name][0]));
      b.title = tr("TProtocolWindow", "Sets the sliders to the nearest whole degrees of this view.");
      b.addEventListener("click", () => chooseView(i, name));
      views.appendChild(b);
    }
    for (const e of document.querySelectorAll("[data-text]")) {
      const [context, english] = e.dataset.text.split(/\|(.*)/s);
      e.textContent = plain(tr(context, english));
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
  }

  function showConstruction() {
    faceSelect.value = String(state.face);
    for (const b of stepsList.querySelectorAll("button")) {
      const k = Number(b.dataset.step);
      if (state.face >= 0 && k === state.step) b.setAttribute("aria-current", "step");
      else b.removeAttribute("aria-current");
      b.classList.toggle("done", state.face >= 0 && k < state.step);
    }
    $("first").disabled = $("previous").disabled = state.step <= 1;
    $("next").disabled = $("last").disabled = state.step >= 7;
    $("dashed").checked = state.hidden === 1;
  }

  function chooseStep(k) {
    state.step = Math.min(7, Math.max(1, k));
    // Choosing a step shows it, of the face chosen last (top at first).
    if (state.face < 0) state.face = lastFace;
    redraw();
  }
  let lastFace = 0;
  function chooseFace(face) {
    state.face = face;
    if (face >= 0) lastFace = face;
    redraw();
  }

  function chooseView(index, name) {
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
  $("first").addEventListener("click", () => chooseStep(1));
  $("previous").addEventListener("click", () => chooseStep(state.step - 1));
  $("next").addEventListener("click", () => chooseStep(state.step + 1));
  $("last").addEventListener("click", () => chooseStep(7));
  $("dashed").addEventListener("change", () => {
    state.hidden = $("dashed").checked ? 1 : 0;
    redraw();
  });
  $("language").addEventListener("change", () => {
    lang = $("language").value;
    setTranslations();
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
    if (key === "c" || key === "C") {
      // top, x100, y100, bottom, x0, y0, then off; Shift the other way.
      const order = [-1, 0, 1, 2, 3, 4, 5];
      const i = order.indexOf(state.face);
      chooseFace(order[(i + (event.shiftKey ? 6 : 1)) % 7]);
    } else if (key === "+" || key === "=") {
      if (state.face >= 0) chooseStep(state.step + 1);
    } else if (key === "-") {
      if (state.face >= 0) chooseStep(state.step - 1);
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
    let name = `parallelprojektion-az${state.azimuth}-el${state.elevation}`;
    if (state.face >= 0) name += `-${FACES[state.face]}-step${state.step}`;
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
  // The exporter's SVG file of the figure.
  function figureSvg() {
    return core.UTF8ToString(core._pp_svg(state.azimuth, state.elevation, state.hidden, state.face,
      state.step));
  }
  $("download-svg").addEventListener("click", () =>
    save(new Blob([figureSvg()], {type: "image/svg+xml"}), fileName("svg")));
  $("download-png").addEventListener("click", () => {
    // The picture as shown, drawn into a bitmap of the picture's size.
    const image = new Image();
    const source = new XMLSerializer().serializeToString(picture);
    image.onload = () => {
      const canvas = document.createElement("canvas");
      canvas.width = W;
      canvas.height = H;
      canvas.getContext("2d").drawImage(image, 0, 0, W, H);
      canvas.toBlob((blob) => save(blob, fileName("png")), "image/png");
    };
    image.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(source);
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

  const problems = readAddress();
  createParallelprojektion().then((module) => {
    core = module;
    setTranslations();
    buildProtocol();
    showProblems(problems);
    if (state.face >= 0) lastFace = state.face;
    redraw();
    // Load to first picture, for the benchmark: the figure is in the page.
    window.ppFirstPicture = performance.now();
    window.ppReady = true;
    document.documentElement.dataset.ready = "true";
  }, (error) => {
    const box = $("message");
    box.textContent = tr("Page", "The picture cannot be drawn: ") + error;
    box.hidden = false;
  });
  // For the tests and the benchmark: the core, once loaded.
  window.ppCore = () => core;
  window.ppState = state;
})();
