#version 120
// SPDX-License-Identifier: GPL-3.0-or-later
// One outline segment drawn as a screen-aligned quad. Every vertex of the quad carries both
// ends of the segment (world coordinates) and its corner: x 0 at the first end, 1 at the
// second; y -1 or +1, the side. The quad reaches uAcross pixels either side of the centre line
// and uAlong pixels beyond each end, every corner at the depth of the end it stands by: the
// shape and depth of the quad a GL implementation draws for a smooth wide line.
attribute vec3 aEnd0;
attribute vec3 aEnd1;
attribute vec2 aCorner;

uniform mat4 uViewProjection;
uniform vec2 uViewport;  // in pixels
uniform float uAcross;
uniform float uAlong;

// The segment's ends in window pixels (the same for the whole quad).
varying vec4 vEnds;

void main() {
  vec4 c0 = uViewProjection * vec4(aEnd0, 1.0);
  vec4 c1 = uViewProjection * vec4(aEnd1, 1.0);
  // Cut at the near plane (z = -w) as GL clips a line; a segment wholly behind it draws nothing.
  float d0 = c0.z + c0.w, d1 = c1.z + c1.w;
  if (d0 < 0.0 && d1 < 0.0) {
    gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
    vEnds = vec4(0.0);
    return;
  }
  if (d0 < 0.0) c0 = mix(c0, c1, d0 / (d0 - d1));
  if (d1 < 0.0) c1 = mix(c1, c0, d1 / (d1 - d0));

  vec2 s0 = (c0.xy / c0.w * 0.5 + 0.5) * uViewport;
  vec2 s1 = (c1.xy / c1.w * 0.5 + 0.5) * uViewport;
  vec2 along = s1 - s0;
  float len = sqrt(dot(along, along));
  vec2 dir = len > 1e-6 ? along / len : vec2(1.0, 0.0);
  vec2 side = vec2(-dir.y, dir.x);

  bool first = aCorner.x < 0.5;
  vec4 end = first ? c0 : c1;
  vec2 offset = (first ? -uAlong : uAlong) * dir + aCorner.y * uAcross * side;
  gl_Position = vec4(end.xy + offset / uViewport * 2.0 * end.w, end.zw);
  vEnds = vec4(s0, s1);
}
