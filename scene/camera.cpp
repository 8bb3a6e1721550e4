// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene/camera.h"

#include <cmath>
#include <numbers>

#include "scene/vector_math.h"

namespace veltrane::scene {
namespace {

// v rotated about the unit axis by `angle` radians, right-hand rule (Rodrigues' formula).
TAffineVector Rotate(TAffineVector v, TAffineVector axis, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return v * c + Cross(axis, v) * s + axis * (Dot(axis, v) * (1.0f - c));
}

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPolarMin = 0.025f;
constexpr float kPolarMax = kPi - 0.025f;  // 3.1165926 in single precision
constexpr float kDegToRad = kPi / 180.0f;

}  // namespace

TAffineVector TGLCamera::TargetPosition() const {
  if (!TargetObject) return {};
  const scene::TMatrix4f world = TargetObject->WorldMatrix();
  return {world[3][0], world[3][1], world[3][2]};
}

void TGLCamera::OrbitAroundTarget(float pitchDegrees, float turnDegrees) {
  if (!TargetObject) return;
  const TAffineVector camera = Position.AsAffineVector();
  const TAffineVector d = camera - TargetPosition();
  const float dist = Length(d);
  const TAffineVector n = dist > 0.0f ? d * (1.0f / dist) : TAffineVector{};

  TAffineVector up = Up.AsAffineVector();
  const float upLength = Length(up);
  up = upLength > 0.0f ? up * (1.0f / upLength) : TAffineVector{0, 1, 0};

  TAffineVector right = Cross(up, n);
  const float rightLength = Length(right);
  right = rightLength < 0.001f ? TAffineVector{1, 0, 0} : right * (1.0f / rightLength);

  // Rounding can push the cosine a hair beyond 1; arccos would give NaN there.
  const float cosPolar = std::fmax(-1.0f, std::fmin(1.0f, Dot(up, n)));
  float polar = std::acos(cosPolar) + pitchDegrees * kDegToRad;
  polar = std::fmax(kPolarMin, std::fmin(kPolarMax, polar));

  TAffineVector v = Rotate(up, right, polar);
  v = Rotate(v, up, turnDegrees * kDegToRad);
  v = v * dist;

  const TAffineVector moved = camera + (v - d);
  if (IsFinite(moved)) Position.SetPoint(moved);
}

void TGLCamera::ScaleDistanceToTarget(float factor) {
  if (!TargetObject) return;
  const TAffineVector camera = Position.AsAffineVector();
  const TAffineVector d = camera - TargetPosition();
  const TAffineVector moved = camera + d * (factor - 1.0f);
  // An overflowing factor would leave the camera at infinity or NaN for good.
  if (IsFinite(moved)) Position.SetPoint(moved);
}

float TGLCamera::WheelFactor(int wheelDelta) {
  const float e = static_cast<float>(static_cast<double>(wheelDelta) / 120.0);
  if (e == 0.0f) return 1.0f;
  if (e == std::trunc(e)) {
    const double steps = std::fabs(static_cast<double>(e));
    double power = 1.0;
    // Once the power overflows it stays infinite; no need to go on multiplying.
    for (double i = 0; i < steps && std::isfinite(power); i += 1) power *= 1.02;
    return static_cast<float>(e < 0.0f ? 1.0 / power : power);
  }
  return static_cast<float>(std::exp(static_cast<double>(e) * std::log(1.02)));
}

}  // namespace veltrane::scene
