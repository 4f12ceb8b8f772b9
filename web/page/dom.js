// The page's elements, and their texts, attributes and values set only
// where they change: the same value set again would still have the browser
// lay the page out anew.

export const $ = (id) => document.getElementById(id);
export const SVG_NS = "http://www.w3.org/2000/svg";

export const setText = (e, text) => {
  const node = e.firstChild;
  if (node && node === e.lastChild && node.nodeType === Node.TEXT_NODE) {
    // The text node kept: its data changed costs less than a new node.
    if (node.data !== text) node.data = text;
  } else if (e.textContent !== text) {
    e.textContent = text;
  }
};
export const setAttribute = (e, name, value) => {
  value = String(value);
  if (e.getAttribute(name) !== value) e.setAttribute(name, value);
};
// A field's or a choice's value likewise, and a flag of a control.
export const setValue = (e, value) => {
  value = String(value);
  if (e.value !== value) e.value = value;
};
export const setFlag = (e, name, on) => {
  if (e[name] !== on) e[name] = on;
};

// An item of a choice.
export function option(value, text) {
  const o = document.createElement("option");
  o.value = value;
  o.textContent = text;
  return o;
}
