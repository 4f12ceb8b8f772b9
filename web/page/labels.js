// Labels on a small screen: a figure shown smaller than its size (a phone,
// a narrow window) would draw its labels below 12 CSS pixels: each such
// label then grows about its own centre, where the placer put it, to 12,
// moved only as far as it takes to stay inside the figure.
import {figureSize} from "./core.js";
import {$, setAttribute} from "./dom.js";
import {pointDrag} from "./drag.js";

export const SMALLEST_LABEL = 12;
let labelsGrown = false; // whether a label has a transform of its own
export function fitLabels(shown) {
  const texts = $("figure").getElementsByTagName("text");
  const sizes = Array.from(texts, (text) =>
    parseFloat(text.pp ? text.pp["font-size"] : text.getAttribute("font-size")));
  // Shown large enough, as on a desktop, and nothing grown before:
  // nothing to do, and nothing laid out for it.
  if (!labelsGrown && !(shown > 0 && SMALLEST_LABEL > shown * Math.min(...sizes))) return;
  labelsGrown = false;
  // Inside the figure; while a point is dragged, the figure as the drag
  // found it, where the shift keeps what stays.
  const dragged = pointDrag();
  const [width, height] = dragged ? dragged.size : figureSize();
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
export function grownLabel(box, ax, ay, zoom, width, height) {
  const inside = (centre, size, extent) =>
    Math.min(Math.max(centre, zoom * size / 2), Math.max(zoom * size / 2, extent - zoom * size / 2));
  const cx = box.x + box.width / 2, cy = box.y + box.height / 2;
  return [inside(ax + cx, box.width, width) - ax, inside(ay + cy, box.height, height) - ay, cx, cy];
}
// A label's box as the SVG text had it (see textBox), or as the canvas
// measures it where the SVG has not shown that text.
export function labelBox(content, size, ctx) {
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
