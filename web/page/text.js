// The page's texts in its language (the state's). Every text the page
// shows is a tr() call with its English text as written in the translation
// file; the German comes from that file at build time (web/ts2js.py, which
// fails the build for a text it lacks). The tables are functions: they are
// read in the language of the moment.
import {lang} from "./state.js";

export function tr(context, english) {
  if (lang !== "de") return english;
  const table = window.PP_TEXTS && window.PP_TEXTS.de[context];
  return (table && table[english]) || english;
}
// The texts the page's HTML names in data-text ("Context|English"): the
// build checks them as it checks the tr() calls.
export const trText = (context, english) => tr(context, english);
// Qt's placeholders: "%1 of %2" with its arguments.
export const arg = (text, ...values) =>
  text.replace(/%(\d)/g, (m, d) => String(values[Number(d) - 1]));
// A number as the page shows it (the address and the core's words keep
// theirs): a decimal comma in German, a real minus sign in every language.
export const shownNumber = (text) => {
  const s = String(text).replace(/-/g, "\u2212");
  return lang === "de" ? s.replace(/\./g, ",") : s;
};
// A label without its mnemonic marker: "Fa&ce:" -> "Face:".
export const plain = (text) => text.replace(/&(.)/g, "$1");

// The browser's first language the page has, English otherwise.
export function browserLanguage() {
  const langs = navigator.languages && navigator.languages.length ? navigator.languages
    : [navigator.language || "en"];
  for (const l of langs) {
    const code = String(l).toLowerCase().slice(0, 2);
    if (code === "de" || code === "en") return code;
  }
  return "en";
}

// A face of the cube by the core's name.
export const faceText = (name) => ({
  top: tr("TProtocolWindow", "top (Z = 100)"), x100: tr("TProtocolWindow", "x100 (X = 100)"),
  y100: tr("TProtocolWindow", "y100 (Y = 100)"), bottom: tr("TProtocolWindow", "bottom (Z = 0)"),
  x0: tr("TProtocolWindow", "x0 (X = 0)"), y0: tr("TProtocolWindow", "y0 (Y = 0)"),
})[name] || name;
// A solid by the core's name.
export const solidText = (name) => ({cylinder: tr("Solid", "cylinder"),
  cone: tr("Solid", "cone")})[name] || name;
// A standard view's button and its name.
export const viewTexts = (name) => ({
  isometric: [tr("TProtocolWindow", "&Isometric"), tr("TProtocolWindow", "isometric")],
  dimetric: [tr("TProtocolWindow", "&Dimetric"), tr("TProtocolWindow", "dimetric")],
  front: [tr("TProtocolWindow", "&Front"), tr("TProtocolWindow", "front view")],
  side: [tr("TProtocolWindow", "&Side"), tr("TProtocolWindow", "side view")],
  top: [tr("TProtocolWindow", "&Top"), tr("TProtocolWindow", "top view")],
})[name];
export const turnText = (i) => [tr("TProtocolWindow", "larger circle"),
  tr("TProtocolWindow", "left"), tr("TProtocolWindow", "right")][i];
export const projectionText = (name) => ({
  orthogonal: tr("TProjectionBox", "orthogonal (azimuth and elevation)"),
  cavalier: tr("TProjectionBox", "cavalier (x 225°, 1)"),
  cabinet: tr("TProjectionBox", "cabinet (x 225°, ½)"),
  military: tr("TProjectionBox", "military (x 225°, y 315°)"),
  free: tr("TProjectionBox", "free axis cross"),
})[name] || name;
export const axisName = (i) => [tr("TProjectionBox", "x axis"), tr("TProjectionBox", "y axis"),
  tr("TProjectionBox", "z axis")][i];
