/*
 * Writes a synthetic IFC2X3 STEP file in which one faceted brep, held in a single representation
 * map, is reused by a number of building element proxies, each through its own mapped item. The
 * text builds up in one string that is handed to `sink` in pieces of at least 1 MiB, always at
 * record boundaries, with the rest sent at the end. `rec()` numbers records from #1 upward, and
 * each later record points to earlier ones by the id captured just after writing them.
 */
#include "shared_shape_model.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace ifc {

namespace {

// Appends texts and numbers to the file's text.
struct Text {
    std::string& s;
    Text& operator<<(std::string_view v) { s.append(v); return *this; }
    Text& operator<<(std::size_t v) { s.append(std::to_string(v)); return *this; }
};

}  // namespace

void write_shared_shape_model(const SharedShapeOptions& o, const TextSink& sink) {
    // A grid below 2 is raised to 2, so there is always at least one cell: k = 3 gives 9 points
    // and 4 faces.
    const std::size_t k = std::max<std::size_t>(o.grid, 2);
    std::string f;
    std::size_t id = 0;
    auto flush = [&] {
        // This is checked only when a record starts, so no record is split across two sink calls.
        if (f.size() >= (1 << 20)) {
            sink(f);
            f.clear();
        }
    };
    Text t{f};
    auto rec = [&]() -> Text& {
        flush();
        // The fixed references #1, #2, #3 and #5 written below depend on this numbering starting
        // at 1 and on the exact order of the first records.
        return t << "#" << ++id << "=";
    };
    auto ref = [](std::size_t n) {
        std::string r(1, '#');
        r += std::to_string(n);
        return r;
    };
    std::size_t gid = 0;
    auto next_gid = [&] {
        std::string g(1, '\'');
        g += synthetic_global_id(7, gid++);
        g += '\'';
        return g;
    };

    f += "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\r\n"
         "FILE_NAME('shared_shape.ifc','2024-01-01T00:00:00',('YOLM'),('YOLM'),'YOLM synthetic model generator','YOLM','');\r\n"
         "FILE_SCHEMA(('IFC2X3'));\r\nENDSEC;\r\nDATA;\r\n";
    rec() << "IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\r\n";
    rec() << "IFCUNITASSIGNMENT((#1));\r\n";
    rec() << "IFCCARTESIANPOINT((0.,0.,0.));\r\n";
    rec() << "IFCAXIS2PLACEMENT3D(#3,$,$);\r\n";
    const std::size_t world = id;
    rec() << "IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#4,$);\r\n";
    const std::size_t context = id;
    rec() << "IFCPROJECT(" << next_gid() << ",$,'Shared shape',$,$,$,$,(#5),#2);\r\n";
    const std::size_t project = id;
    rec() << "IFCLOCALPLACEMENT($," << ref(world) << ");\r\n";
    const std::size_t place = id;
    rec() << "IFCSITE(" << next_gid() << ",$,'Site',$,$," << ref(place) << ",$,$,.ELEMENT.,$,$,$,$,$);\r\n";
    const std::size_t site = id;
    rec() << "IFCBUILDING(" << next_gid() << ",$,'Building',$,$," << ref(place) << ",$,$,.ELEMENT.,$,$,$);\r\n";
    const std::size_t building = id;
    rec() << "IFCBUILDINGSTOREY(" << next_gid() << ",$,'Storey',$,$," << ref(place) << ",$,$,.ELEMENT.,0.);\r\n";
    const std::size_t storey = id;
    rec() << "IFCRELAGGREGATES(" << next_gid() << ",$,$,$," << ref(project) << ",(" << ref(site) << "));\r\n";
    rec() << "IFCRELAGGREGATES(" << next_gid() << ",$,$,$," << ref(site) << ",(" << ref(building) << "));\r\n";
    rec() << "IFCRELAGGREGATES(" << next_gid() << ",$,$,$," << ref(building) << ",(" << ref(storey) << "));\r\n";

    // The brep: grid points, then one quadrilateral face per grid cell.
    const std::size_t first_point = id + 1;
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = 0; j < k; ++j)
            rec() << "IFCCARTESIANPOINT((" << i * 100 << ".," << j * 100 << ".," << (i * j) % 7 * 10 << ".));\r\n";
    // Points were written row by row, so grid point (i, j) is record first_point + i*k + j.
    auto point = [&](std::size_t i, std::size_t j) { return ref(first_point + i * k + j); };
    std::string faces;
    for (std::size_t i = 0; i + 1 < k; ++i)
        for (std::size_t j = 0; j + 1 < k; ++j) {
            rec() << "IFCPOLYLOOP((" << point(i, j) << "," << point(i + 1, j) << "," << point(i + 1, j + 1) << "," << point(i, j + 1) << "));\r\n";
            // Since C++17, `<<` operands are evaluated left to right, so rec() has already
            // advanced id and id - 1 is the polyloop just written.
            rec() << "IFCFACEOUTERBOUND(" << ref(id - 1) << ",.T.);\r\n";
            rec() << "IFCFACE((" << ref(id - 1) << "));\r\n";
            if (!faces.empty()) faces += ',';
            // After the face record, id is the face itself.
            faces += ref(id);
        }
    rec() << "IFCCLOSEDSHELL((" << faces << "));\r\n";
    faces.clear();
    rec() << "IFCFACETEDBREP(" << ref(id - 1) << ");\r\n";
    rec() << "IFCSHAPEREPRESENTATION(" << ref(context) << ",'Body','Brep',(" << ref(id - 1) << "));\r\n";
    rec() << "IFCREPRESENTATIONMAP(" << ref(world) << "," << ref(id - 1) << ");\r\n";
    const std::size_t map = id;

    // The placements.
    std::string proxies;
    for (std::size_t n = 0; n < o.placements; ++n) {
        // Proxy n is shifted 20000*n along x: the first sits at the origin.
        rec() << "IFCCARTESIANPOINT((" << n * 20000 << ".,0.,0.));\r\n";
        rec() << "IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$," << ref(id - 1) << ",$,$);\r\n";
        rec() << "IFCMAPPEDITEM(" << ref(map) << "," << ref(id - 1) << ");\r\n";
        rec() << "IFCSHAPEREPRESENTATION(" << ref(context) << ",'Body','MappedRepresentation',(" << ref(id - 1) << "));\r\n";
        rec() << "IFCPRODUCTDEFINITIONSHAPE($,$,(" << ref(id - 1) << "));\r\n";
        // Every proxy shares the same local placement, so its offset comes only from the
        // transformation operator.
        rec() << "IFCBUILDINGELEMENTPROXY(" << next_gid() << ",$,'Proxy " << n + 1 << "',$,$," << ref(place) << ","
              << ref(id - 1) << ",$,$);\r\n";
        if (!proxies.empty()) proxies += ',';
        proxies += ref(id);
    }
    // With zero placements, no containment relation is written.
    if (!proxies.empty())
        rec() << "IFCRELCONTAINEDINSPATIALSTRUCTURE(" << next_gid() << ",$,$,$,(" << proxies << ")," << ref(storey) << ");\r\n";
    f += "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    // This last call gets everything not yet flushed, including the file's closing lines.
    sink(f);
}

}  // namespace ifc
