#version 150 compatibility
// SPDX-License-Identifier: GPL-3.0-or-later
// One candidate outline line per vertex, drawn as a point that the geometry program turns into
// the line's quad or drops. Per vertex: the line's ends and the unit normals of its triangles A
// and B in the object's own coordinates, and its rule (0: a silhouette edge, drawn when exactly
// one of A and B faces the eye; 1: a side of triangle A, drawn when A faces away). Per object
// (an instanced attribute, or a constant one when drawn alone): the rows of its world matrix,
// and the eye in its own coordinates with the sign of its axes' determinant (0: nothing drawn,
// for a flattened placement or one whose lines another pass draws) times 1 + r: r 0 for no
// marks, else the marks of its neighbours for this mesh's candidates in row r - 1 of uMarks.
in vec3 aFrom;
in vec3 aTo;
in vec3 aNormalA;
in vec3 aNormalB;
in float aRule;
in vec3 aRow0;
in vec3 aRow1;
in vec3 aRow2;
in vec3 aRow3;
in vec4 aEye;

// Per candidate (x: the candidate's index) and row: which of the line's silhouettes the
// object's neighbours hide, 1 where A faces the eye, 2 where B does, as bytes.
uniform sampler2D uMarks;

out vec3 gFrom;  // world coordinates, the line running as in its back-facing triangle
out vec3 gTo;
out float gDraw;

void main() {
  // The eye in the object's coordinates, and the handedness of its placement: a mirroring
  // placement turns the facing around as it turns the winding on screen.
  vec3 toEye = aEye.xyz - aFrom;
  bool frontA = aEye.w * dot(aNormalA, toEye) > 0.0;
  bool frontB = aEye.w * dot(aNormalB, toEye) > 0.0;
  int row = int(abs(aEye.w) + 0.5) - 1;
  int marks = row > 0 ? int(texelFetch(uMarks, ivec2(gl_VertexID, row - 1), 0).r * 255.0 + 0.5)
                      : 0;
  bool hidden = frontA ? (marks & 1) != 0 : (marks & 2) != 0;
  bool draw = aRule > 0.5 ? !frontA : frontA != frontB && !hidden;
  gDraw = draw && aEye.w != 0.0 ? 1.0 : 0.0;
  bool reversed = aRule < 0.5 && !frontB;  // B faces away: the line runs as in B
  vec3 from = reversed ? aTo : aFrom;
  vec3 to = reversed ? aFrom : aTo;
  gFrom = from.x * aRow0 + from.y * aRow1 + from.z * aRow2 + aRow3;
  gTo = to.x * aRow0 + to.y * aRow1 + to.z * aRow2 + aRow3;
  gl_Position = vec4(gFrom, 1.0);
}
