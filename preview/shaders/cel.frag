#version 120
// SPDX-License-Identifier: GPL-3.0-or-later
// uRamp 1: the cel fill, uColor (the front diffuse colour) times the shade ramp's intensity for
// the shade; nearest lookup into 128 entries, entry i covering [i/128, (i+1)/128). The shade is
// the one interpolated from the vertices, or with PER_PIXEL defined the cosine between normal
// and light worked out for this fragment's point, as the vertices work it out for theirs.
// uRamp 0: the plain colour (the outline).
uniform vec4 uColor;
uniform int uRamp;

#ifdef PER_PIXEL
varying vec3 vNormal;
varying vec3 vToLight;
#else
varying float vShade;
#endif

float RampIntensity(float shade) {
  float a = 2.0 * clamp(floor(shade * 128.0), 0.0, 127.0);
  if (a <= 100.0) return 150.0;
  if (a <= 150.0) return a + 50.0;
  if (a <= 230.0) return 230.0;
  return 255.0;
}

float Shade() {
#ifdef PER_PIXEL
  float lengths = dot(vNormal, vNormal) * dot(vToLight, vToLight);
  return lengths > 0.0 ? dot(vNormal, vToLight) * inversesqrt(lengths) : 0.0;
#else
  return vShade;
#endif
}

void main() {
  if (uRamp != 0) {
    gl_FragColor = vec4(uColor.rgb * (RampIntensity(Shade()) / 255.0), uColor.a);
  } else {
    gl_FragColor = uColor;
  }
}
