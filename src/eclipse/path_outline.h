// The outline of the umbral (or antumbral) path on the ground, the region
// from which the umbral phase is seen with the Sun above the geometric
// horizon: bounded along the path by its northern and southern limits, and
// at its ends by the places where the umbral phase ends just as the Sun
// rises or begins just as it sets.
#pragma once

#include "eclipse/eclipse_path.h"

// The outline from the eclipse's elements and its umbral limits (their
// pieces as eclipse_path gives them) into *out: a closed ring in either
// sense, its neighbouring points at most kPathSpacingKm apart but where a
// limit's end meets the curve at the path's end (a few tens of kilometres
// at most: the limit ends where the cone's edge grazes the Earth); count 0
// for a kind without an umbral path, and where the pieces do not close
// into one ring.
void path_outline(const ElementPolynomials& elements, EclipseKind kind, const PathLine& north,
                  const PathLine& south, PathOutline* out);
