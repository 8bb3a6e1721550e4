#version 120
// SPDX-License-Identifier: GPL-3.0-or-later
// An outline segment's coverage of this pixel: across the line, one at most uAcross - 1 pixels
// from its centre line and falling to none at uAcross; along it, one up to half a pixel inside
// its ends and none half a pixel beyond them (at most the length, for segments shorter than a
// pixel). The colour is uColor with its alpha times the coverage; pixels of no coverage are
// left alone, depth included.
uniform vec4 uColor;
uniform float uAcross;

varying vec4 vEnds;

void main() {
  vec2 along = vEnds.zw - vEnds.xy;
  float len = sqrt(dot(along, along));
  vec2 dir = len > 1e-6 ? along / len : vec2(1.0, 0.0);
  vec2 p = gl_FragCoord.xy - vEnds.xy;
  float t = dot(p, dir);
  float across = abs(dot(p, vec2(-dir.y, dir.x)));
  float beyondEnd = max(-t, t - len);
  float coverage = clamp(uAcross - across, 0.0, 1.0) * min(clamp(0.5 - beyondEnd, 0.0, 1.0), len);
  if (coverage <= 0.0) discard;
  gl_FragColor = vec4(uColor.rgb, uColor.a * coverage);
}
