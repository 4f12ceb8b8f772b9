// The one drag at a time: the picture's, where the pointer steers the
// sliders ({picture: true, box}), or a point's of the free pair ({point:
// name, matrix, origin, box, size, pointer}).
let drag = null;
export function beginDrag(d) {
  drag = d;
}
export function endDrag() {
  drag = null;
}
export const pictureDrag = () => drag && drag.picture ? drag : null;
export const pointDrag = () => drag && drag.point ? drag : null;
