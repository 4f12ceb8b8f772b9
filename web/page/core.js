// The core (WebAssembly): its C functions as the page calls them. The page
// states its figure as the exporter's argument words and the core reads
// them with the exporter's parser; a drag then changes the figure by
// numbers. The core's tables (faces, steps, views, projections, the
// pointer mapping) are read from it, not copied.

export let core = null;
export function useCore(module) {
  core = module;
}

const utf8 = (pointer) => core.UTF8ToString(pointer);
// A string in the core's memory for the length of one call.
function withString(text, use) {
  const p = core.allocateUTF8(text);
  try {
    return use(p);
  } finally {
    core._free(p);
  }
}
// Numbers in the core's memory (eight bytes each) for one call.
function withNumbers(values, use) {
  const p = core._malloc(8 * Math.max(values.length, 2));
  try {
    core.HEAPF64.set(values, p >> 3);
    return use(p);
  } finally {
    core._free(p);
  }
}
const readNumbers = (p, n) => Array.from(core.HEAPF64.subarray(p >> 3, (p >> 3) + n));
const readIntegers = (p, n) => Array.from(core.HEAP32.subarray(p >> 2, (p >> 2) + n));

// A value quoted and escaped as the exporter quotes it in its messages; by
// its length, since an address may hold a NUL, which would end a C string.
export function quoted(value) {
  const bytes = new TextEncoder().encode(String(value));
  const p = core._malloc(bytes.length + 1);
  try {
    core.HEAPU8.set(bytes, p);
    return utf8(core._pp_quoted(p, bytes.length));
  } finally {
    core._free(p);
  }
}
// An angle or ratio as the exporter writes it: shortest decimals.
export const formatNumber = (v) => utf8(core._pp_format_angle(v));

// --- Tables ------------------------------------------------------------
const tables = {};
const table = (name, read) => tables[name] || (tables[name] = read());
// The cube's faces by name, in drawing order.
export const faces = () => table("faces", () => {
  const names = [];
  for (let i = 0; i < core._pp_face_count(); ++i) names.push(utf8(core._pp_face_name(i)));
  return names;
});
// The standard views: name and exact angles.
export const namedViews = () => table("views", () => {
  const views = [];
  for (let i = 0; i < core._pp_named_view_count(); ++i)
    views.push({name: utf8(core._pp_named_view_name(i)),
      azimuth: core._pp_named_view_azimuth(i), elevation: core._pp_named_view_elevation(i)});
  return views;
});
// The named projections (cavalier, cabinet, military): name and cross.
export const namedProjections = () => table("projections", () => {
  const list = [];
  for (let i = 0; i < core._pp_named_projection_count(); ++i)
    list.push({name: utf8(core._pp_named_projection_name(i)),
      cross: withNumbers([0, 0, 0, 0, 0, 0], (p) => {
        core._pp_named_projection_cross(i, p);
        return readNumbers(p, 6);
      })});
  return list;
});
// The solids a face's circle carries, by the exporter's names (--solid),
// each with the last step of its construction.
export const solids = () => table("solids", () => {
  const list = [];
  for (let i = 0; i < core._pp_solid_count(); ++i)
    list.push({name: utf8(core._pp_solid_name(i)), last: core._pp_solid_last_step(i)});
  return list;
});
// The construction's steps, the base's and a solid's after them (solid:
// its index, -1 for none): their number, and the table of each one's
// title and sentence ([{id, title, sentence}], id from 1) in the language
// of the figure asked for last, a free pair's sentences where it is one.
export const stepCount = (solid) => solid >= 0 ? solids()[solid].last
  : core._pp_construction_steps();
export const stepTable = (solid) => JSON.parse(utf8(core._pp_step_table(solid + 1)));

// The command lines' options: rows of {name, short, value, default,
// address, needs, notWith, figure, exporter, node, page}, "address" the
// address's parameter(s) for it ("" for none), "page" whether the page's
// words may hold it.
export const optionTable = () => table("options", () => JSON.parse(utf8(core._pp_option_table())));

// --- Axis crosses ------------------------------------------------------
// A cross: six numbers, angle and ratio of the images of x, y and z.
export const crossText = (cross) => withNumbers(cross, (p) => utf8(core._pp_format_cross(p)));
export const namedCross = (name) => namedProjections().find((n) => n.name === name).cross.slice();
export const orthogonalCross = (azimuth, elevation) => withNumbers([0, 0, 0, 0, 0, 0], (p) => {
  core._pp_orthogonal_cross(azimuth, elevation, p);
  return readNumbers(p, 6);
});
// "" if the cross is a view, otherwise the core's short reason.
export const crossCheck = (cross) => withNumbers(cross, (p) => utf8(core._pp_check_cross(p)));
export const maxAxisRatio = () => core._pp_max_axis_ratio();

// --- The pointer and the sliders -----------------------------------------
// The picture's size: the pixels a pointer is counted in.
export const pictureSize = () => [core._pp_picture_width(), core._pp_picture_height()];
// The slider positions a pointer on a pixel of the picture steers to.
export const positionsFromPointer = (x, y) => withNumbers([0], (p) => {
  core._pp_positions_from_pointer(x, y, p);
  return readIntegers(p, 2);
});
// Under a cross: the positions its x axis stands at, and the ratio a
// position of the vertical slider stands for.
export const crossSliderPositions = (cross) => withNumbers(cross.concat(0), (p) => {
  core._pp_cross_slider_positions(p, p + 48);
  return readIntegers(p + 48, 2);
});
export const ratioOfPosition = (position) => core._pp_cross_ratio_of_position(position);

// --- The figure ----------------------------------------------------------
// "" if the exporter takes these words for one figure, or its message.
const checkWords = (words) => withString(words.join("\n"),
  (p) => utf8(core._pp_check(p)));
export const takesWords = (words) => !checkWords(words);

// Hands these words to the core unless they are its figure already (a
// free pair's request constructs the figure to find its frame); returns
// "" or the core's refusal, after which the core has its default figure.
let requested = null;
export function requestWords(words) {
  const joined = words.join("\n");
  if (joined === requested) return "";
  const error = withString(joined, (p) => utf8(core._pp_request(p)));
  requested = error ? null : joined;
  return error;
}
// The figure changed by numbers: the angles of an orthogonal view, a
// cross, a point of the free pair (0: M, 1: P, 2: Q, as --centre and
// --conjugate take them). Each returns "" or the core's refusal, after
// which the figure is as it was; `words` are the figure's words, which
// the core then has.
function changed(error, words) {
  if (!error) requested = words.join("\n");
  return error;
}
export const setAngles = (azimuth, elevation, words) =>
  changed(utf8(core._pp_set_angles(azimuth, elevation)), words);
export const setCross = (cross, named, words) =>
  changed(withNumbers(cross, (p) => utf8(core._pp_set_cross(p, named ? 1 : 0))), words);
export const setFreePoint = (point, [x, y], words) =>
  changed(utf8(core._pp_set_free_point(point, x, y)), words);

// Call kinds, as the core's canvas records them.
export const KIND = {Move: 0, Line: 1, Pen: 2, Fill: 3, Text: 4, Style: 5, Width: 6,
  TextColor: 7, TextSize: 8, Group: 9, EndGroup: 10, Ellipse: 11, Dot: 12};
// The calls of the figure asked for, as the core recorded them: seven
// integers a call (kind, x, y, x2, y2, colour, text index) copied in one
// piece, and the texts of those that have one. A drag redraws many times
// a second, and what it leaves behind the browser must collect, in one of
// them.
export function drawFigure() {
  const count = core._pp_draw(1);
  const base = core._pp_calls() >> 2;
  const fields = core.HEAP32.slice(base, base + 7 * count);
  const texts = new Map();
  for (let i = 0; i < count; ++i)
    if (fields[7 * i + 6] >= 0)
      texts.set(i, [utf8(core._pp_call_text(i)),
        fields[7 * i] === KIND.Group ? utf8(core._pp_call_title(i)) : ""]);
  return {count, fields, texts};
}
// The size of the figure drawn (the picture's, or its frame's when fitted).
export const figureSize = () => [core._pp_figure_width(), core._pp_figure_height()];
// A free pair's figure: the pixel of a model point in the figure drawn.
export const freePixel = (point) => withNumbers([0], (p) => {
  core._pp_free_pixel(point[0], point[1], p);
  return readIntegers(p, 2);
});
// The conjugate semi-diameters of the face the figure constructs: P and Q
// relative to M (model units, y up), or null.
export const facePair = () => withNumbers([0, 0, 0, 0], (p) =>
  core._pp_face_pair(p) ? readNumbers(p, 4) : null);
// The exporter's SVG file of the figure of these words.
export const svgFile = (words) => withString(words.join("\n"), (p) => utf8(core._pp_svg(p)));
// Print: the smallest scale, and the largest at which a figure of these
// pixels fits on A4 (millimetres per model unit).
export const minScale = () => core._pp_min_scale();
export const largestA4Scale = (width, height) => core._pp_largest_a4_scale(width, height);

// Every language's texts, in every context, into the core's catalogues:
// texts[language][context][English] = translation. A figure writes those
// of its --language.
export function addTranslations(texts) {
  for (const [language, contexts] of Object.entries(texts))
    for (const [context, table] of Object.entries(contexts))
      for (const [english, translated] of Object.entries(table))
        withString(language, (l) => withString(context, (c) => withString(english,
          (a) => withString(translated, (b) => core._pp_add_text(l, c, a, b)))));
}
