#version 120
// SPDX-License-Identifier: GPL-3.0-or-later
// The head-up sprite: a quad given in normalized device coordinates.
attribute vec2 aPosition;
attribute vec2 aTexCoord;

varying vec2 vTexCoord;

void main() {
  vTexCoord = aTexCoord;
  gl_Position = vec4(aPosition, 0.0, 1.0);
}
