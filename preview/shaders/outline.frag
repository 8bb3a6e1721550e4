#version 120
// SPDX-License-Identifier: GPL-3.0-or-later
// An outline segment's coverage of this pixel: across the line, one at most uAcross - 1 pixels
// from its centre line and falling to none at uAcross; along it, one up to half a pixel inside
// its ends and none half a pixel beyond them (at most the length, for segments shorter than a
// pixel). The colour is uColor with its alpha times the coverage; pixels of no coverage are
// left alone, depth included.
//
// Built with RUNS defined, a segment that is a row of lines (see outline.vert) covers the pixel
// as its lines would, drawn one after the other each with its own quad. A line's quad takes the
// depth of its ends out to its corners beyond them, so that along the line it stands a little
// behind the line itself on one half and before it on the other: the face the line lies on
// hides the half behind, and a line drawn before and standing nearer hides the next. The lines
// are taken in the order they would be drawn; each that the face and the lines before let
// through blends by its coverage (the alpha is one less the product of what each lets through),
// and the depth written is the last one's. Where the face hides all of them the pixel may lie
// off the face's edge: then they are taken as over the background.
uniform vec4 uColor;
uniform float uAcross;
#ifdef RUNS
uniform float uAlong;
#endif

varying vec4 vEnds;
#ifdef RUNS
varying vec4 vRun;
varying vec4 vClip;
varying vec2 vDepth;
varying vec3 vFace;

// The drawn part's fraction at `t` pixels along it.
float PartAt(float t, float len) {
  float f = clamp(t / max(len, 1e-30), 0.0, 1.0);
  return f * vClip.z / ((1.0 - f) * vClip.w + f * vClip.z);
}
#endif

void main() {
  vec2 along = vEnds.zw - vEnds.xy;
  float len = sqrt(dot(along, along));
  vec2 dir = len > 1e-6 ? along / len : vec2(1.0, 0.0);
  vec2 p = gl_FragCoord.xy - vEnds.xy;
  float t = dot(p, dir);
  float across = abs(dot(p, vec2(-dir.y, dir.x)));
#ifdef RUNS
  if (vRun.x > 1.5) {
    float cover = clamp(uAcross - across, 0.0, 1.0);
    if (cover <= 0.0) discard;
    // Where this pixel stands on the row, and how many pixels a fraction of the row spans
    // here: the lines that reach within half a pixel of it are placed by the perspective's
    // tangent, close enough over the pixel or two they span. The depth runs on evenly along
    // the row in the window.
    float pitch = vRun.y, length = vRun.z;
    float v = PartAt(t, len);
    float w = mix(vClip.z, vClip.w, v);
    float perRow = len * vClip.z * vClip.w / (w * w) / max(vClip.y - vClip.x, 1e-30);
    float u = mix(vClip.x, vClip.y, v);
    float reach = 0.51 / perRow;
    float first = max(0.0, ceil((u - reach - length) / pitch));
    float last = min(vRun.x - 1.0, floor((u + reach) / pitch));
    float nearEnd = vDepth.x, slope = vDepth.y;
    float lineLength = length * perRow;
    float quadShare = lineLength / (lineLength + 2.0 * uAlong);
    // The face the row lies on, at this pixel.
    float onFace = vFace.z + dot(vFace.xy, gl_FragCoord.xy - vEnds.xy);
    // Over the face, and over the background: what the lines let through, the depth last
    // written, and whether any line was drawn.
    float throughFace = 1.0, throughBack = 1.0;
    float depthFace = onFace, depthBack = 1.0;
    bool onAny = false, backAny = false;
    for (int k = 0; k < 64; ++k) {
      float i = vRun.w > 0.0 ? first + float(k) : last - float(k);
      if (i > last || i < first) break;
      float t0 = t + (i * pitch - u) * perRow;
      float beyondEnd = max(t0 - t, t - t0 - lineLength);
      float coverage = cover * min(clamp(0.5 - beyondEnd, 0.0, 1.0), lineLength);
      if (coverage <= 0.0) continue;
      // The depth of the line's own quad here (see outline.vert).
      float depth = nearEnd + slope * (t0 + quadShare * (t - t0 + uAlong));
      if (depth <= depthFace) {
        throughFace *= 1.0 - uColor.a * coverage;
        depthFace = depth;
        onAny = true;
      }
      if (depth <= depthBack) {
        throughBack *= 1.0 - uColor.a * coverage;
        depthBack = depth;
        backAny = true;
      }
    }
    float through = onAny ? throughFace : throughBack;
    if (!backAny || through >= 1.0) discard;
    gl_FragColor = vec4(uColor.rgb, 1.0 - through);
    gl_FragDepth = onAny ? depthFace : depthBack;
    return;
  }
#endif
  float beyondEnd = max(-t, t - len);
  float coverage = clamp(uAcross - across, 0.0, 1.0) * min(clamp(0.5 - beyondEnd, 0.0, 1.0), len);
  if (coverage <= 0.0) discard;
  gl_FragColor = vec4(uColor.rgb, uColor.a * coverage);
#ifdef RUNS
  gl_FragDepth = gl_FragCoord.z;  // as written where no depth is given
#endif
}
