// The drawers: the core's calls as SVG elements (the exporter's SVG
// writer's shapes), written in place into the picture, or painted on the
// canvas that shows the figure while a point is dragged.
import {KIND} from "./core.js";
import {$, SVG_NS, setFlag} from "./dom.js";
import {SMALLEST_LABEL, grownLabel, labelBox} from "./labels.js";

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
export function callsToSvg(calls, target, shift) {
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
const picture = $("picture");
const dragCanvas = $("drag-picture");
export function showCanvas(on) {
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
export function callsToCanvas(calls, shift, box, shown, [width, height]) {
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
