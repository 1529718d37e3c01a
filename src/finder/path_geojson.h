// The path of an eclipse as GeoJSON (RFC 7946) for maps: a FeatureCollection
// of its lines (the central line, the limits of the umbral path and of the
// penumbra), of the umbral path as a polygon and of the central line's
// place at every ten minutes of UT.
#pragma once

#include <string>

#include "eclipse/eclipse_path.h"

// The GeoJSON text, UTF-8: a Feature per line that has at least two points
// (a LineString, or a MultiLineString where it leaves the Earth and comes
// back or crosses the antimeridian or a pole), properties name, kind (the
// catalog's letter: T, A, H, P), central (true or false) and lunation; the
// Feature umbral_path, the outline of the umbral (or antumbral) path as a
// Polygon (a MultiPolygon where it crosses the antimeridian), with the same
// properties, for every kind but partial; then a Point per mark of the
// central line with the property ut, an ISO 8601 instant (table_fields.h).
// Positions are [longitude, latitude] in degrees with 5 decimals (about a
// metre); neighbouring ones of a line from eclipse_path and of the polygon
// lie at most kPathVertexKm apart.
// `more_features` are further Features, each "{...}", parted by ",\n",
// written after the rest.
std::string path_geojson(const EclipsePath& path, const std::string& more_features = {});

// The geometry member of a line's Feature, "geometry":{...}, as
// path_geojson writes it, appended to *out; false, with nothing appended,
// for a line without a piece of two points or more.
bool append_line_geometry(std::string* out, const PathLine& line);
