#version 120
// The texture replaces the surface colour; blending does the rest.
uniform sampler2D uTexture;

varying vec2 vTexCoord;

void main() {
  gl_FragColor = texture2D(uTexture, vTexCoord);
}
