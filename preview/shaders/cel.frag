#version 120
// SPDX-License-Identifier: GPL-3.0-or-later
// uRamp 1: the cel fill, uColor (the front diffuse colour) times the shade ramp's intensity for
// the interpolated shade; nearest lookup into 128 entries, entry i covering [i/128, (i+1)/128).
// uRamp 0: the plain colour (the outline).
uniform vec4 uColor;
uniform int uRamp;

varying float vShade;

float RampIntensity(float shade) {
  float a = 2.0 * clamp(floor(shade * 128.0), 0.0, 127.0);
  if (a <= 100.0) return 150.0;
  if (a <= 150.0) return a + 50.0;
  if (a <= 230.0) return 230.0;
  return 255.0;
}

void main() {
  if (uRamp != 0) {
    gl_FragColor = vec4(uColor.rgb * (RampIntensity(vShade) / 255.0), uColor.a);
  } else {
    gl_FragColor = uColor;
  }
}
