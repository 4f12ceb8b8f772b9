// The slider position that a pointer coordinate steers to, in integers: the
// window computes pointer / extent * span with each of the two operations
// rounded to a 64-bit significand (x87 extended precision) and the product
// rounded half to even. In wasm, long double has a 113-bit significand and
// settles some exact halves the other way (19 / 144 * 360: 48 instead of 47),
// so the page carries out the same two roundings on integers and gets the
// window's position on any machine.
#pragma once

// Not clamped, like SliderPositionFromPointer: the slider clamps. extent > 0,
// 0 < span < 2^16.
int SliderPositionFromPointerExact(int pointer, int extent, int span);
