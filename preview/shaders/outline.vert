#version 120
// SPDX-License-Identifier: GPL-3.0-or-later
// One outline segment drawn as a screen-aligned quad. Every vertex of the quad carries both
// ends of the segment (world coordinates) and its corner: x 0 at the first end, 1 at the
// second; y -1 or +1, the side. The quad reaches uAcross pixels either side of the centre line
// and uAlong pixels beyond each end, every corner at the depth of the end it stands by: the
// shape and depth of the quad a GL implementation draws for a smooth wide line.
//
// Built with RUNS defined, the segment may be a row of lines along it (aRun: how many, their
// pitch and length as fractions of the row, and the axis along which the face they lie on
// reaches away from them, plus 4 where they are drawn from the row's last end back), whose
// coverage the fragment stage works out line by line.
attribute vec3 aEnd0;
attribute vec3 aEnd1;
attribute vec2 aCorner;
#ifdef RUNS
attribute vec4 aRun;
varying vec4 vRun;  // count, pitch, length, and 1 drawn from the first end or -1
// The window depth of the face the row lies on: its slope across the window and its depth at
// the drawn part's first end.
varying vec3 vFace;
// Where the drawn part begins and ends as fractions of the row (short of the whole where the
// near plane cuts it), and the clip w at those two points.
varying vec4 vClip;
// The window depth at the drawn part's first end, and how it grows per pixel along it.
varying vec2 vDepth;
#endif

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
#ifdef RUNS
    vRun = vec4(1.0, 0.0, 1.0, 1.0);
    vClip = vec4(0.0, 1.0, 1.0, 1.0);
    vDepth = vec2(0.0);
    vFace = vec3(0.0);
#endif
    return;
  }
#ifdef RUNS
  float from = 0.0, to = 1.0;
  if (d0 < 0.0) from = d0 / (d0 - d1);
  if (d1 < 0.0) to = 1.0 - d1 / (d1 - d0);
#endif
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
#ifdef RUNS
  float across = aRun.w >= 3.5 ? aRun.w - 4.0 : aRun.w;
  vRun = vec4(aRun.xyz, aRun.w >= 3.5 ? -1.0 : 1.0);
  vClip = vec4(from, to, c0.w, c1.w);

  // A third point of the face, off the first end across the row by the row's length.
  vec3 away = across < 0.5   ? vec3(1.0, 0.0, 0.0)
              : across < 1.5 ? vec3(0.0, 1.0, 0.0)
                             : vec3(0.0, 0.0, 1.0);
  vec4 c2 = c0 + uViewProjection * vec4(away * length(aEnd1 - aEnd0), 0.0);
  float z0 = c0.z / c0.w * 0.5 + 0.5, z1 = c1.z / c1.w * 0.5 + 0.5;
  vDepth = vec2(z0, len > 1e-6 ? (z1 - z0) / len : 0.0);
  vFace = vec3(0.0, 0.0, z0);
  if (across >= 0.0 && c2.w > 0.0) {
    vec2 s2 = (c2.xy / c2.w * 0.5 + 0.5) * uViewport;
    float z2 = c2.z / c2.w * 0.5 + 0.5;
    vec2 a = s1 - s0, b = s2 - s0;
    float det = a.x * b.y - a.y * b.x;
    if (abs(det) > 1e-6) {
      vFace.xy = vec2((z1 - z0) * b.y - (z2 - z0) * a.y, (z2 - z0) * a.x - (z1 - z0) * b.x) / det;
    }
  }
#endif
}
