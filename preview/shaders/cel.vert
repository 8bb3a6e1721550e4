#version 120
// SPDX-License-Identifier: GPL-3.0-or-later
// Cel fill and outline of the scene's meshes. Per vertex: position and normal in the object's
// own coordinates. Per object (an instanced attribute, or a constant one when drawn alone): the
// rows of its world matrix (scaled X, Y, Z axes and the translation) and the light's position
// in the object's own coordinates. Built with PER_PIXEL defined, it hands the normal and the
// way to the light on for the fragments to shade (see cel.frag).
attribute vec3 aPosition;
attribute vec3 aNormal;
attribute vec3 aRow0;
attribute vec3 aRow1;
attribute vec3 aRow2;
attribute vec3 aRow3;
attribute vec3 aLight;

uniform mat4 uViewProjection;

#ifdef PER_PIXEL
// The normal, and the vector from the point to the light: linear in the point, so interpolated
// it is the vector from each fragment's point.
varying vec3 vNormal;
varying vec3 vToLight;
#else
// The cosine between the unit normal and the unit vector from the vertex to the light.
varying float vShade;
#endif

void main() {
  vec3 world = aPosition.x * aRow0 + aPosition.y * aRow1 + aPosition.z * aRow2 + aRow3;
  gl_Position = uViewProjection * vec4(world, 1.0);

  vec3 toLight = aLight - aPosition;
#ifdef PER_PIXEL
  vNormal = aNormal;
  vToLight = toLight;
#else
  float lengths = dot(aNormal, aNormal) * dot(toLight, toLight);
  // A zero normal (or a vertex on the light) has no direction: it takes the ramp's first entry.
  vShade = lengths > 0.0 ? dot(aNormal, toLight) * inversesqrt(lengths) : 0.0;
#endif
}
