// The figure beyond the screen: its files (the exporter's SVG, the picture
// as PNG), print on A4 at a scale, and the picture on the whole screen.
import {core, faces, formatNumber, largestA4Scale, minScale, quoted, solids, svgFile}
  from "./core.js";
import {$, setText} from "./dom.js";
import {shownSize} from "./redraw.js";
import {TURNS, figureWords, free, pointText, projectionName, state} from "./state.js";
import {arg, shownNumber, tr} from "./text.js";

const picture = $("picture");

// --- Downloads -------------------------------------------------------
function fileName(extension) {
  if (free.on)
    return `parallelprojektion-conjugate-${pointText(free.p)}-${pointText(free.q)}` +
      (state.exercise ? "-exercise" : `-step${state.step}`) +
      (state.turn ? `-${TURNS[state.turn]}` : "") + "." + extension;
  let name = "parallelprojektion-";
  if (!state.cross) name += `az${formatNumber(state.azimuth)}-el${formatNumber(state.elevation)}`;
  else name += projectionName() || "axes";
  if (state.face >= 0)
    name += `-${faces()[state.face]}` + (state.solid >= 0 ? `-${solids()[state.solid].name}` : "") +
      (state.exercise ? "-exercise" : `-step${state.step}`);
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
  return svgFile(words);
}
// The picture as shown, drawn into a bitmap of its size.
function savePng() {
  const image = new Image();
  const copy = picture.cloneNode(true);
  copy.querySelector("#handles").remove();
  const source = new XMLSerializer().serializeToString(copy);
  // The figure's own size: the picture's, or its frame's when fitted.
  const width = Number(picture.getAttribute("width"));
  const height = Number(picture.getAttribute("height"));
  // A bitmap larger than the browser can make has no context or gives no
  // file; the page says so instead of saving nothing.
  const refused = () => {
    const box = $("message");
    box.textContent = arg(tr("Page", "The PNG file cannot be made: a picture of %1 × %2 pixels is larger than this browser can draw."),
      width, height);
    box.hidden = false;
  };
  image.onload = () => {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.width === width && canvas.height === height
      ? canvas.getContext("2d") : null;
    if (!context) {
      refused();
      return;
    }
    context.drawImage(image, 0, 0, width, height);
    canvas.toBlob((blob) => {
      if (blob) save(blob, fileName("png"));
      else refused();
    }, "image/png");
  };
  image.onerror = refused;
  image.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(source);
}

// --- Print: the figure alone on A4 at a scale ---------------------------
// Millimetres on paper per model unit (the picture has 2 pixels to the
// unit), as the exporter's --scale; 0 for none: the figure is then as wide
// as the page.
const scaleInput = $("scale");
function printScale() {
  const text = scaleInput.value.trim();
  if (!text || !core) return 0;
  const scale = Number(text);
  const min = minScale(), largest = largestA4Scale(...shownSize());
  return scale >= min && scale <= largest ? scale : 0;
}
// The print size of the figure, and what the chosen scale gives or why
// it is not taken.
export function showPrintSize() {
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
      shownNumber(formatNumber(100 * scale)));
    return;
  }
  root.removeProperty("--print-width");
  root.removeProperty("--print-height");
  const min = minScale(), largest = largestA4Scale(...shownSize());
  const number = Number(text);
  if (!text) setText(box, "");
  else if (number > largest && number <= 15)
    box.textContent = arg(tr("Page", "At %1 mm per unit the figure does not fit on A4; the largest scale that fits is %2."),
      shownNumber(formatNumber(number)), shownNumber(formatNumber(largest)));
  else
    box.textContent = arg(tr("Page", "%1 is not a scale from %2 to %3 mm per unit; the figure fills the page's width."),
      quoted(text), shownNumber(formatNumber(min)), shownNumber(formatNumber(largest)));
}

// --- Full screen: the picture and its sliders alone --------------------
const form = $("form");
const fullscreenButton = $("fullscreen");
export function showFullscreen() {
  const on = document.fullscreenElement === form;
  fullscreenButton.setAttribute("aria-pressed", String(on));
  const name = on ? tr("Page", "Leave full screen") : tr("Page", "Full screen");
  fullscreenButton.setAttribute("aria-label", name);
  fullscreenButton.title = name;
}

export function wirePrint() {
  $("download-svg").addEventListener("click", () =>
    save(new Blob([figureSvg()], {type: "image/svg+xml"}), fileName("svg")));
  $("download-png").addEventListener("click", savePng);
  scaleInput.addEventListener("input", showPrintSize);
  $("print").addEventListener("click", () => window.print());
  fullscreenButton.hidden = !document.fullscreenEnabled;
  fullscreenButton.addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else form.requestFullscreen().catch(() => {});
  });
  document.addEventListener("fullscreenchange", showFullscreen);
}
