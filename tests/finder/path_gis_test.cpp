// The path's file as GIS software reads it: GDAL's ogrinfo opens the
// GeoJSON of three central eclipses of NASA's catalog, finds its umbral
// path a valid geometry that holds the catalog's place of greatest eclipse
// (given to 0.1°) and not a place 2° north of it, and ogr2ogr turns the
// file into a GeoPackage with every feature (skipped where GDAL's tools are
// not installed); and the vertices of the lines and of the polygon's rings
// lie at most 25 km apart, on the ellipsoid and on the sphere of the mean
// radius that most map software measures on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "eclipse/eclipse_path.h"
#include "eclipse/fundamental_plane.h"
#include "support/csv_fields.h"
#include "support/json_reader.h"
#include "support/paths.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using testjson::Json;

bool gdal_installed() { return std::system("command -v ogrinfo >/dev/null 2>&1 && command -v ogr2ogr >/dev/null 2>&1") == 0; }

// A command's standard output and error, and its exit status.
std::string output_of(const std::string& command, int* status) {
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    if (pipe == nullptr) return out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int raw = pclose(pipe);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

struct CatalogPlace {
    double latitude, longitude;
};

// NASA's place of greatest eclipse on a date of its catalog of 1901–2000.
CatalogPlace catalog_place(const std::string& date) {
    std::istringstream in(testrun::read_file(testpaths::source_dir() + "/tests/eclipse/data/nasa-solar-eclipses-1901-2000.csv"));
    std::string line;
    while (std::getline(in, line)) {
        const auto f = testcsv::fields(line);
        if (f.size() > 10 && f[1] == date) return {std::stod(f[9]), std::stod(f[10])};
    }
    ADD_FAILURE() << "no eclipse on " << date << " in the catalog";
    return {0.0, 0.0};
}

// The distance of two positions [longitude, latitude]: the chord on the
// ellipsoid, as the program measures it, and the great circle on a sphere
// of the mean radius (the haversine formula).
double ellipsoid_km(const Json& a, const Json& b) {
    const EarthVector p = place_vector({a.items[1].number, a.items[0].number}, 0.0);
    const EarthVector q = place_vector({b.items[1].number, b.items[0].number}, 0.0);
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z)) *
           kEarthEquatorialKm;
}

double sphere_km(const Json& a, const Json& b) {
    constexpr double kMeanRadiusKm = 6371.0088, kRadians = M_PI / 180.0;
    const double lat1 = a.items[1].number * kRadians, lat2 = b.items[1].number * kRadians;
    const double half_lat = 0.5 * (lat2 - lat1), half_lon = 0.5 * (b.items[0].number - a.items[0].number) * kRadians;
    const double h = std::sin(half_lat) * std::sin(half_lat) +
                     std::cos(lat1) * std::cos(lat2) * std::sin(half_lon) * std::sin(half_lon);
    return 2.0 * kMeanRadiusKm * std::asin(std::sqrt(h));
}

// The vertex lists of a feature's geometry: a line's pieces, a polygon's rings.
std::vector<const Json*> vertex_lists(const Json& geometry) {
    std::vector<const Json*> lists;
    const std::string& type = geometry["type"].text;
    const Json& coordinates = geometry["coordinates"];
    if (type == "LineString") lists.push_back(&coordinates);
    if (type == "MultiLineString" || type == "Polygon") {
        for (const Json& list : coordinates.items) lists.push_back(&list);
    }
    if (type == "MultiPolygon") {
        for (const Json& polygon : coordinates.items) {
            for (const Json& ring : polygon.items) lists.push_back(&ring);
        }
    }
    return lists;
}

TEST(PathGis, GdalReadsThePathAndItsPolygonHoldsGreatestEclipse) {
    if (!gdal_installed()) GTEST_SKIP() << "GDAL's ogrinfo and ogr2ogr are not installed (Debian's gdal-bin)";
    for (const char* date : {"1973-06-30", "1994-05-10", "1999-08-11"}) {
        SCOPED_TRACE(date);
        const testrun::TempDir dir;
        testrun::Options options;
        options.trace = false;
        const testrun::Result r = testrun::run_korventa({"--precise", "--date", date, "--path", dir.file("path.geojson")}, options);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string file = dir.file("path.geojson");
        const Json root = testjson::read_json(testrun::read_file(file));

        const CatalogPlace greatest = catalog_place(date);
        char sql[512];
        std::snprintf(sql, sizeof sql,
                      "SELECT ST_IsValid(geometry) AS valid, ST_Contains(geometry, MakePoint(%.1f, %.1f, 4326)) AS holds, "
                      "ST_Contains(geometry, MakePoint(%.1f, %.1f, 4326)) AS north FROM path WHERE name = 'umbral_path'",
                      greatest.longitude, greatest.latitude, greatest.longitude, greatest.latitude + 2.0);
        int status = -1;
        const std::string info = output_of("ogrinfo -q -dialect SQLite -sql \"" + std::string(sql) + "\" '" + file + "'", &status);
        EXPECT_EQ(status, 0) << info;
        EXPECT_NE(info.find("valid (Integer) = 1"), std::string::npos) << info;
        EXPECT_NE(info.find("holds (Integer) = 1"), std::string::npos) << info;
        EXPECT_NE(info.find("north (Integer) = 0"), std::string::npos) << info;

        const std::string package = dir.file("path.gpkg");
        const std::string converted = output_of("ogr2ogr -f GPKG '" + package + "' '" + file + "'", &status);
        EXPECT_EQ(status, 0) << converted;
        const std::string counted = output_of("ogrinfo -q -sql 'SELECT COUNT(*) AS features FROM path' '" + package + "'", &status);
        EXPECT_EQ(status, 0) << counted;
        EXPECT_NE(counted.find("features (Integer) = " + std::to_string(root["features"].items.size())), std::string::npos)
            << counted;
    }
}

// Every line and the polygon of the path, its ends joining the limits and
// crossing the antimeridian or closing round a pole included: no two
// neighbouring vertices more than 25 km apart by either measure (a hybrid
// and an annular path had their polygon's end caps 25.7 km and, on the
// sphere, 25.1 km apart).
TEST(PathGis, VerticesAtMost25KmApart) {
    for (const char* date : {"1973-06-30", "1987-03-29", "1994-05-10", "1999-08-11",
                             "2012-11-13",     // across the antimeridian
                             "2021-06-10"}) {  // round the north pole
        SCOPED_TRACE(date);
        const testrun::TempDir dir;
        testrun::Options options;
        options.trace = false;
        const std::string file = dir.file("path.geojson");
        const testrun::Result r = testrun::run_korventa({"--precise", "--date", date, "--path", file}, options);
        ASSERT_EQ(r.status, 0) << r.err;
        const Json root = testjson::read_json(testrun::read_file(file));
        bool polygon = false;
        for (const Json& f : root["features"].items) {
            const std::string& name = f["properties"]["name"].text;
            polygon = polygon || name == "umbral_path";
            for (const Json* list : vertex_lists(f["geometry"])) {
                for (size_t i = 1; i < list->items.size(); ++i) {
                    const Json& a = list->items[i - 1];
                    const Json& b = list->items[i];
                    EXPECT_LE(ellipsoid_km(a, b), kPathVertexKm) << name << " vertex " << i;
                    EXPECT_LE(sphere_km(a, b), kPathVertexKm) << name << " vertex " << i;
                }
            }
        }
        EXPECT_TRUE(polygon);
    }
}

}  // namespace
