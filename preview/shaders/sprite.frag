#version 120
// SPDX-License-Identifier: GPL-3.0-or-later
// The texture replaces the surface colour; blending does the rest.
uniform sampler2D uTexture;

varying vec2 vTexCoord;

void main() {
  gl_FragColor = texture2D(uTexture, vTexCoord);
}
