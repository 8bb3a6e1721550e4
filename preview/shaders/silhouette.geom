#version 150 compatibility
// SPDX-License-Identifier: GPL-3.0-or-later
// A drawn candidate line as the screen-aligned quad of preview/shaders/outline.vert: uAcross pixels
// either side of the centre line, uAlong pixels beyond each end, every corner at the depth of
// the end it stands by, cut at the near plane as GL clips a line.
layout(points) in;
layout(triangle_strip, max_vertices = 4) out;

in vec3 gFrom[];
in vec3 gTo[];
in float gDraw[];

uniform mat4 uViewProjection;
uniform vec2 uViewport;  // in pixels
uniform float uAcross;
uniform float uAlong;

// The segment's ends in window pixels (the same for the whole quad).
out vec4 vEnds;

void main() {
  if (gDraw[0] < 0.5) return;
  vec4 c0 = uViewProjection * vec4(gFrom[0], 1.0);
  vec4 c1 = uViewProjection * vec4(gTo[0], 1.0);
  float d0 = c0.z + c0.w, d1 = c1.z + c1.w;
  if (d0 < 0.0 && d1 < 0.0) return;
  if (d0 < 0.0) c0 = mix(c0, c1, d0 / (d0 - d1));
  if (d1 < 0.0) c1 = mix(c1, c0, d1 / (d1 - d0));

  vec2 s0 = (c0.xy / c0.w * 0.5 + 0.5) * uViewport;
  vec2 s1 = (c1.xy / c1.w * 0.5 + 0.5) * uViewport;
  vec2 along = s1 - s0;
  float len = sqrt(dot(along, along));
  vec2 dir = len > 1e-6 ? along / len : vec2(1.0, 0.0);
  vec2 side = vec2(-dir.y, dir.x);
  vec4 ends = vec4(s0, s1);

  // The corners (end, side) (0,-1) (1,-1) (0,1) (1,1): as a strip, the two triangles of the
  // outline quads with their corners in the same order, so that depth comes out the same.
  for (int k = 0; k < 4; ++k) {
    bool first = k % 2 == 0;
    float across = k < 2 ? -1.0 : 1.0;
    vec4 end = first ? c0 : c1;
    vec2 offset = (first ? -uAlong : uAlong) * dir + across * uAcross * side;
    gl_Position = vec4(end.xy + offset / uViewport * 2.0 * end.w, end.zw);
    vEnds = ends;
    EmitVertex();
  }
  EndPrimitive();
}
