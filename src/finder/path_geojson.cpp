#include "finder/path_geojson.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "eclipse/fundamental_plane.h"
#include "ephemeris/sky_positions.h"
#include "finder/map_polygon.h"
#include "finder/report.h"
#include "finder/table_fields.h"
#include "timecal/calendar.h"
#include "timecal/numeric.h"

namespace {

constexpr int kPlaces = 5;                   // decimals of a degree: 1.1 m
// Consecutive points of a line, a step apart, whose longitudes differ by
// more than a quarter turn lie on either side of a pole (a step covers
// under 1000 km even where the shadow grazes the limb).
constexpr double kPoleTurn = 90.0;
constexpr double kPolarLatitude = 60.0;

using Position = MapPosition;
using Piece = std::vector<Position>;

double km_apart(const Position& a, const Position& b) {
    const EarthVector p = place_vector({a.latitude, a.longitude}, 0.0);
    const EarthVector q = place_vector({b.latitude, b.longitude}, 0.0);
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z)) *
           kEarthEquatorialKm;
}

// The positions strictly between the piece's last one and `to` that divide
// the step evenly into steps of at most kPathSpacingKm, in longitude and
// latitude as a map draws it, appended to the piece. The steps so long are
// those the map adds, along a meridian to a pole or along the antimeridian
// where a polygon is cut, and the joins of the outline's limits and end
// curves (path_outline.h): straight on the map, or a few tens of kilometres.
void divide_step(Piece* piece, const Position& to) {
    const Position from = piece->back();
    const double km = km_apart(from, to);
    const int parts = km > kPathSpacingKm ? static_cast<int>(std::ceil(km / kPathSpacingKm)) : 1;
    for (int k = 1; k < parts; ++k) {
        const double t = static_cast<double>(k) / parts;
        piece->push_back({from.longitude + t * (to.longitude - from.longitude),
                          from.latitude + t * (to.latitude - from.latitude)});
    }
}

// A ring with its long steps divided (divide_step).
MapRing divided_ring(const MapRing& ring) {
    MapRing out;
    for (const Position& p : ring) {
        if (!out.empty()) divide_step(&out, p);
        out.push_back(p);
    }
    return out;
}

// The pieces of one line as drawn on a map in longitude and latitude: a
// new piece where the line leaves the Earth and comes back; at the
// antimeridian the piece ends on ±180 at the latitude interpolated there and
// the next begins on ∓180; over a pole the piece ends at the pole under the
// last longitude and the next begins at the pole under the new one, the
// steps along the meridians to and from it divided (divide_step).
std::vector<Piece> map_pieces(const PathLine& line) {
    std::vector<Piece> pieces;
    Piece current;
    const auto flush = [&pieces, &current] {
        if (current.size() >= 2) pieces.push_back(current);
        current.clear();
    };
    Position last = {0.0, 0.0};
    for (int i = 0; i < line.count; ++i) {
        const PathPoint& point = line.points[i];
        const Position p = {point.longitude, point.latitude};
        if (point.starts_piece || current.empty()) {
            flush();
        } else {
            const double change = p.longitude - last.longitude;
            const double turn = change > 180.0 ? change - 360.0 : (change < -180.0 ? change + 360.0 : change);
            const bool polar = std::fabs(last.latitude) > kPolarLatitude && std::fabs(p.latitude) > kPolarLatitude &&
                               (last.latitude > 0.0) == (p.latitude > 0.0);
            if (std::fabs(turn) > kPoleTurn && polar) {
                const double pole = p.latitude > 0.0 ? 90.0 : -90.0;
                divide_step(&current, {last.longitude, pole});
                current.push_back({last.longitude, pole});
                flush();
                current.push_back({p.longitude, pole});
                divide_step(&current, p);
            } else if (turn != change) {
                const double side = last.longitude > 0.0 ? 180.0 : -180.0;
                const double latitude = last.latitude + (side - last.longitude) / turn * (p.latitude - last.latitude);
                current.push_back({side, latitude});
                flush();
                current.push_back({-side, latitude});
            }
        }
        current.push_back(p);
        last = p;
    }
    flush();
    return pieces;
}

void append_degrees(std::string* out, double value) {
    if (std::fabs(value) < 0.5e-5) value = 0.0;  // no "-0.00000"
    append_fixed(out, value, kPlaces);
}

void append_position(std::string* out, const Position& p) {
    *out += '[';
    append_degrees(out, p.longitude);
    *out += ',';
    append_degrees(out, p.latitude);
    *out += ']';
}

void append_piece(std::string* out, const Piece& piece) {
    *out += '[';
    for (size_t i = 0; i < piece.size(); ++i) {
        if (i > 0) *out += ',';
        append_position(out, piece[i]);
    }
    *out += ']';
}

// A polygon's ring as it is written, closed, its positions rounded to kPlaces decimals:
// without a position that rounds to the one before it, nor one where the
// ring turns straight back (a spike, which GIS takes for the ring touching
// itself), counted in units of the last decimal so that the test is exact.
Piece written_ring(const MapRing& ring) {
    struct Unit {
        long long x, y;
    };
    const auto unit = [](const Position& p) {
        return Unit{std::llround(p.longitude * 1e5), std::llround(p.latitude * 1e5)};
    };
    const auto spike = [](const Unit& a, const Unit& b, const Unit& c) {
        const long long ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        return ux * vy - uy * vx == 0 && ux * vx + uy * vy <= 0;
    };
    std::vector<Unit> kept;
    for (size_t i = 0; i + 1 < ring.size(); ++i) {  // the ring's last position repeats its first
        const Unit p = unit(ring[i]);
        while (kept.size() >= 2 && spike(kept[kept.size() - 2], kept.back(), p)) kept.pop_back();
        if (!kept.empty() && kept.back().x == p.x && kept.back().y == p.y) continue;
        kept.push_back(p);
    }
    while (kept.size() >= 3 && spike(kept[kept.size() - 2], kept.back(), kept.front())) kept.pop_back();
    while (kept.size() >= 3 && spike(kept.back(), kept.front(), kept[1])) kept.erase(kept.begin());
    Piece closed;
    for (const Unit& u : kept) closed.push_back({u.x / 1e5, u.y / 1e5});
    if (!closed.empty()) closed.push_back(closed.front());
    return closed;
}

void append_properties(std::string* out, const char* name, const EclipsePath& path) {
    *out += "\"properties\":{\"name\":\"";
    *out += name;
    *out += "\",\"kind\":\"";
    *out += kind_row(path.kind).code;
    *out += "\",\"central\":";
    append_flag(out, kind_row(path.kind).central);
    *out += ",\"lunation\":";
    append_int(out, path.lunation);
}

}  // namespace

bool append_line_geometry(std::string* out, const PathLine& line) {
    const std::vector<Piece> pieces = map_pieces(line);
    if (pieces.empty()) return false;
    *out += pieces.size() == 1 ? "\"geometry\":{\"type\":\"LineString\",\"coordinates\":"
                               : "\"geometry\":{\"type\":\"MultiLineString\",\"coordinates\":[";
    for (size_t p = 0; p < pieces.size(); ++p) {
        if (p > 0) *out += ',';
        append_piece(out, pieces[p]);
    }
    *out += pieces.size() == 1 ? "}" : "]}";
    return true;
}

// The FeatureCollection of a path (see path_geojson.h). RFC 7946: positions
// longitude first, WGS 84, lines and polygons that cross the antimeridian
// cut in two (3.1.9), the polygons' exterior rings counter-clockwise (3.1.6,
// map_polygons).
std::string path_geojson(const EclipsePath& path, const std::string& more_features) {
    std::string out = "{\"type\":\"FeatureCollection\",\"features\":[";
    bool first = true;
    const auto begin_feature = [&out, &first] {
        out += first ? "\n" : ",\n";
        first = false;
        out += "{\"type\":\"Feature\",";
    };
    for (int i = 0; i < kPathLines; ++i) {
        std::string geometry;
        if (!append_line_geometry(&geometry, path.lines[i])) continue;
        begin_feature();
        append_properties(&out, path_line_name(static_cast<PathLineId>(i)), path);
        out += "},";
        out += geometry;
        out += '}';
    }
    std::vector<Piece> polygons;
    for (const MapRing& ring : map_polygons(path.outline.points, path.outline.count)) {
        Piece written = written_ring(divided_ring(ring));
        if (written.size() >= 4) polygons.push_back(written);  // a triangle at least, closed
    }
    if (!polygons.empty()) {
        begin_feature();
        append_properties(&out, "umbral_path", path);
        out += polygons.size() == 1 ? "},\"geometry\":{\"type\":\"Polygon\",\"coordinates\":"
                                    : "},\"geometry\":{\"type\":\"MultiPolygon\",\"coordinates\":[";
        for (size_t p = 0; p < polygons.size(); ++p) {
            out += p > 0 ? ",[" : "[";
            append_piece(&out, polygons[p]);
            out += ']';
        }
        out += polygons.size() == 1 ? "}}" : "]}}";
    }
    for (int m = 0; m < path.mark_count; ++m) {
        const PathPoint& mark = path.marks[m];
        begin_feature();
        append_properties(&out, "central_line_time", path);
        out += ",\"ut\":\"";
        append_iso_instant(&out, mark.ut, TimeScale::ut);
        out += "\"},\"geometry\":{\"type\":\"Point\",\"coordinates\":";
        append_position(&out, {mark.longitude, mark.latitude});
        out += "}}";
    }
    if (!more_features.empty()) {
        out += first ? "\n" : ",\n";
        out += more_features;
    }
    out += "\n]}\n";
    return out;
}
