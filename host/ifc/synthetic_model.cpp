/*
 * Generates a complete IFC2X3 STEP model and two CSV files from a seeded generator, so the same
 * options give the same output. Random drives every choice, and synthetic_global_id turns a
 * running index into a 22-character GlobalId; each Unit keeps that index so the CSV pass can
 * rebuild an element's GlobalId without storing the string. Out collects text in 1 MiB blocks
 * before handing it to a sink. write_synthetic_model writes shared records first, then storeys,
 * elements and relationships, because each record refers by number to records already written. The
 * CSV pass runs after the IFC file is flushed and keeps drawing from the same generator.
 */
#include "synthetic_model.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace ifc {
namespace {

// Sixty-four symbols indexed by six-bit groups; the first character only ever uses indexes 0..3,
// because it carries just the top two bits of hi.
constexpr char ifc_alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

// Each xor-shift and each multiplication by an odd constant can be undone modulo 2^64, so distinct
// inputs always give distinct outputs.
std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A small generator whose sequence is fixed by its seed on every platform.
class Random {
public:
    // The seed is spread out before use, and each call advances the state by a fixed step and
    // mixes the result.
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next() { return mix(state_ += 0x9E3779B97F4A7C15ull); }
    // Returns 0 for n == 0 instead of dividing by zero.
    std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(next() % n) : 0; }
    // True with odds p in 100: percent(30) holds when below(100) yields 0..29, p >= 100 always
    // holds, and p == 0 never does.
    bool percent(unsigned p) { return below(100) < p; }

private:
    std::uint64_t state_;
};

// Text written in large blocks to a sink.
class Out {
public:
    // Only a reference to the sink is kept, so the sink must outlive this object; the reserve
    // matches the flush threshold.
    explicit Out(const TextSink& sink) : sink_(sink) { buf_.reserve(1 << 20); }
    // Destruction flushes, so text still in the buffer reaches the sink even without a final
    // flush() call.
    ~Out() { flush(); }
    Out& operator<<(std::string_view s) {
        buf_ += s;
        // The string is appended whole before the check, so a single block can exceed 1 MiB.
        if (buf_.size() >= (1 << 20)) flush();
        return *this;
    }
    Out& operator<<(std::uint64_t v) {
        char tmp[24];
        // 24 bytes hold any 64-bit decimal, which is at most 20 digits, so to_chars cannot run out
        // of room here.
        auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
        return *this << std::string_view(tmp, static_cast<std::size_t>(r.ptr - tmp));
    }
    // A STEP real with an integer value: "1200."
    Out& real(long long v) {
        char tmp[24];
        auto r = std::to_chars(tmp, tmp + sizeof tmp, v);
        *this << std::string_view(tmp, static_cast<std::size_t>(r.ptr - tmp));
        // Negative values keep their sign, so real(-5) writes "-5.".
        return *this << ".";
    }
    Out& ref(std::uint64_t id) { return *this << "#" << id; }
    void flush() {
        // The sink never receives an empty block.
        if (!buf_.empty()) sink_(buf_);
        buf_.clear();
    }

private:
    const TextSink& sink_;
    std::string buf_;
};

// One top-level element per loop pass, either a standalone column or beam or an assembly; assembly
// parts get no Unit.
struct Unit {
    std::uint64_t id = 0;          // the element or assembly record
    // The GlobalId counter at the moment the element's id was drawn, so synthetic_global_id(seed,
    // gid_index) gives the same string again for the CSV files.
    std::uint64_t gid_index = 0;
    std::size_t batch = 0;         // 1-based batch number of the unit
    bool assembly = false;
    bool has_property = false;
};

// Picked with below(5), so each status is equally likely.
const char* const status_names[] = {"Planned", "Ordered", "Delivered", "Mounted", "Checked"};

}  // namespace

std::string synthetic_global_id(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t hi = mix(index + seed * 0xD1B54A32D192ED03ull);  // one-to-one in index
    std::uint64_t lo = mix(hi ^ (seed + 0x2545F4914F6CDD1Dull));
    // 22 six-bit characters hold 132 bits, but only 128 are drawn, so the first character holds
    // two bits.
    std::string g(22, '0');
    g[0] = ifc_alphabet[hi >> 62];
    // The other 126 bits, six at a time: 62 bits of hi, then 64 of lo.
    for (int i = 1; i < 22; ++i) {
        int bit = 62 - 6 * i;  // position of the group's lowest bit within hi (negative: continues into lo)
        std::uint64_t v;
        // For i = 10 the group is hi bits 2..7. For i = 11 (bit -4) it is hi's low two bits
        // shifted up by four, joined with lo's top four bits. For i = 21 (bit -64) it is lo bits
        // 0..5.
        if (bit >= 0) v = (hi >> bit) & 63;
        else if (bit > -6) v = ((hi << -bit) | (lo >> (64 + bit))) & 63;
        else v = (lo >> (64 + bit)) & 63;
        g[static_cast<std::size_t>(i)] = ifc_alphabet[v];
    }
    return g;
}

SyntheticCounts write_synthetic_model(const SyntheticOptions& o, const TextSink& ifc_sink,
                                      const TextSink& status_sink, const TextSink& batch_sink) {
    SyntheticCounts counts;
    Random rng(o.seed);
    // Four is the least that fits a site, a building, one storey and one element; the project is
    // not counted as a product.
    std::size_t products = std::max<std::size_t>(o.products, 4);
    // By default 10,000 products give 5 storeys.
    std::size_t storeys = o.storeys ? o.storeys : std::clamp<std::size_t>(products / 2000, 1, 200);
    // Leaves room for at least one element: with 4 products there is 1 storey and 1 element.
    storeys = std::min(storeys, products - 3);
    std::size_t elements = products - 2 - storeys;
    // At least one batch, so below(batches) and the batch lists are never empty.
    std::size_t batches = std::max<std::size_t>(o.batches, 1);
    std::uint64_t gid = 0;
    // gid counts GlobalIds in the order they appear in the file; a Unit captures it just before
    // calling next_gid.
    auto next_gid = [&] { return synthetic_global_id(o.seed, gid++); };

    Out f(ifc_sink);
    std::uint64_t id = 0;
    // Writes "#n=" with the next entity number, starting at 1. A value taken as id + 1 before a
    // call names the record that call writes, while id and id - 1 after it name the last and
    // second-last records written.
    auto rec = [&]() -> Out& { return f << "#" << ++id << "="; };

    f << "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\r\n"
         "FILE_NAME('synthetic.ifc','2024-01-01T00:00:00',('YOLM'),('YOLM'),'YOLM synthetic model generator','YOLM','');\r\n"
         "FILE_SCHEMA(('IFC2X3'));\r\nENDSEC;\r\nDATA;\r\n";
    rec() << "IFCPERSON($,'Generator',$,$,$,$,$,$);\r\n";
    rec() << "IFCORGANIZATION($,'YOLM',$,$,$);\r\n";
    // The hard-coded #1..#4 are the person, organization, pair and application, in the order of
    // these rec calls.
    rec() << "IFCPERSONANDORGANIZATION(#1,#2,$);\r\n";
    rec() << "IFCAPPLICATION(#2,'1.0','YOLM synthetic model generator','YOLMGEN');\r\n";
    const std::uint64_t owner = id + 1;
    rec() << "IFCOWNERHISTORY(#3,#4,$,.ADDED.,$,$,$,0);\r\n";
    const std::uint64_t millimetre = id + 1;
    rec() << "IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\r\n";
    rec() << "IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\r\n";
    const std::uint64_t units = id + 1;
    // millimetre + 1 is the radian unit written right after the length unit.
    rec() << "IFCUNITASSIGNMENT((#" << millimetre << ",#" << millimetre + 1 << "));\r\n";
    const std::uint64_t origin = id + 1;
    rec() << "IFCCARTESIANPOINT((0.,0.,0.));\r\n";
    const std::uint64_t z_dir = id + 1;
    rec() << "IFCDIRECTION((0.,0.,1.));\r\n";
    const std::uint64_t x_dir = id + 1;
    rec() << "IFCDIRECTION((1.,0.,0.));\r\n";
    const std::uint64_t y_dir = id + 1;
    rec() << "IFCDIRECTION((0.,1.,0.));\r\n";
    const std::uint64_t world = id + 1;
    rec() << "IFCAXIS2PLACEMENT3D(#" << origin << ",#" << z_dir << ",#" << x_dir << ");\r\n";
    const std::uint64_t context = id + 1;
    rec() << "IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#" << world << ",$);\r\n";
    const std::uint64_t project = id + 1;
    rec() << "IFCPROJECT('" << next_gid() << "',#" << owner << ",'Synthetic project',$,$,$,$,(#" << context << "),#" << units << ");\r\n";

    // Three shapes, each shared by its kind of product: a column, a beam along x, a plate.
    const std::uint64_t profile_origin = id + 1;
    rec() << "IFCCARTESIANPOINT((0.,0.));\r\n";
    rec() << "IFCAXIS2PLACEMENT2D(#" << profile_origin << ",$);\r\n";
    // Here id itself is the 2D placement just written, unlike the id + 1 captures elsewhere.
    const std::uint64_t profile_place = id;
    struct Shape { long long w, h, depth; bool along_x; };
    // Sizes are in millimetres, the model's length unit: a 300 x 300 column 2,800 high, a 200 x
    // 400 beam 4,000 long, and a 1,000 x 1,000 plate 20 thick.
    const Shape shapes[3] = {{300, 300, 2800, false}, {200, 400, 4000, true}, {1000, 1000, 20, false}};
    std::uint64_t shape_ids[3];
    const std::uint64_t along_x = id + 1;
    // A placement whose z axis is world x, so extruding along its z runs the beam along x.
    rec() << "IFCAXIS2PLACEMENT3D(#" << origin << ",#" << x_dir << ",#" << y_dir << ");\r\n";
    for (int s = 0; s < 3; ++s) {
        rec() << "IFCRECTANGLEPROFILEDEF(.AREA.,$,#" << profile_place << ",";
        f.real(shapes[s].w) << ",";
        f.real(shapes[s].h) << ");\r\n";
        rec() << "IFCEXTRUDEDAREASOLID(#" << id - 1 << ",#" << (shapes[s].along_x ? along_x : world) << ",#" << z_dir << ",";
        f.real(shapes[s].depth) << ");\r\n";
        rec() << "IFCSHAPEREPRESENTATION(#" << context << ",'Body','SweptSolid',(#" << id - 1 << "));\r\n";
        // Each shape writes four records; the product shape is the fourth, and it refers to the
        // representation written just before it.
        shape_ids[s] = id + 1;
        rec() << "IFCPRODUCTDEFINITIONSHAPE($,$,(#" << id - 1 << "));\r\n";
    }

    // Spatial structure.
    const std::uint64_t site_place = id + 1;
    rec() << "IFCLOCALPLACEMENT($,#" << world << ");\r\n";
    const std::uint64_t site = id + 1;
    rec() << "IFCSITE('" << next_gid() << "',#" << owner << ",'Site',$,$,#" << site_place << ",$,$,.ELEMENT.,$,$,$,$,$);\r\n";
    const std::uint64_t building_place = id + 1;
    rec() << "IFCLOCALPLACEMENT(#" << site_place << ",#" << world << ");\r\n";
    const std::uint64_t building = id + 1;
    rec() << "IFCBUILDING('" << next_gid() << "',#" << owner << ",'Building',$,$,#" << building_place << ",$,$,.ELEMENT.,$,$,$);\r\n";
    rec() << "IFCRELAGGREGATES('" << next_gid() << "',#" << owner << ",$,$,#" << project << ",(#" << site << "));\r\n";
    rec() << "IFCRELAGGREGATES('" << next_gid() << "',#" << owner << ",$,$,#" << site << ",(#" << building << "));\r\n";
    std::vector<std::uint64_t> storey_ids, storey_places;
    for (std::size_t s = 0; s < storeys; ++s) {
        rec() << "IFCCARTESIANPOINT((0.,0.,";
        // Storey s stands 3,000 mm above the previous one, so s = 2 sits at 6,000. The same height
        // is written as the storey's elevation.
        f.real(static_cast<long long>(s) * 3000) << "));\r\n";
        rec() << "IFCAXIS2PLACEMENT3D(#" << id - 1 << ",$,$);\r\n";
        // The local placement written next is relative to the building, and this storey's elements
        // are placed relative to it.
        storey_places.push_back(id + 1);
        rec() << "IFCLOCALPLACEMENT(#" << building_place << ",#" << id - 1 << ");\r\n";
        storey_ids.push_back(id + 1);
        rec() << "IFCBUILDINGSTOREY('" << next_gid() << "',#" << owner << ",'Storey " << s + 1 << "',$,$,#" << id - 1
              << ",$,$,.ELEMENT.,";
        f.real(static_cast<long long>(s) * 3000) << ");\r\n";
    }
    {
        rec() << "IFCRELAGGREGATES('" << next_gid() << "',#" << owner << ",$,$,#" << building << ",(";
        for (std::size_t s = 0; s < storeys; ++s) f << (s ? ",#" : "#") << storey_ids[s];
        f << "));\r\n";
    }

    // Elements: standalone columns and beams, and assemblies of plates and beams.
    std::vector<std::vector<std::uint64_t>> contained(storeys);
    // Element ids per batch; index 0 holds Batch 1.
    std::vector<std::vector<std::uint64_t>> with_batch(batches);
    std::vector<Unit> top;
    // Writes a point, an axis placement and a local placement, and returns the local placement's
    // id, the last record written.
    auto place = [&](std::uint64_t relative_to, long long x, long long y, long long z) {
        rec() << "IFCCARTESIANPOINT((";
        f.real(x) << ",";
        f.real(y) << ",";
        f.real(z) << "));\r\n";
        rec() << "IFCAXIS2PLACEMENT3D(#" << id - 1 << ",$,$);\r\n";
        rec() << "IFCLOCALPLACEMENT(#" << relative_to << ",#" << id - 1 << ");\r\n";
        return id;
    };
    std::size_t remaining = elements, n = 0;
    while (remaining > 0) {
        // Elements go round-robin over the storeys, and the slot within a storey picks a point on
        // a 100 x 100 grid spaced 5 m. With 3 storeys, n = 305 goes to storey 2, slot 101, at x =
        // 5,000 and y = 5,000. Slot 10,000 returns to the origin.
        std::size_t storey = n % storeys;
        std::size_t slot = n / storeys;
        long long x = static_cast<long long>(slot % 100) * 5000, y = static_cast<long long>(slot / 100 % 100) * 5000;
        Unit u;
        // The draws come in a fixed order per element (batch, property, assembly, then kind or
        // part count), so every later draw depends on them.
        u.batch = 1 + rng.below(batches);
        u.has_property = rng.percent(o.property_percent);
        // With one element left the generator is not consulted, since an assembly needs itself
        // plus at least one part.
        bool assembly = remaining >= 2 && rng.percent(o.assembly_percent);
        // n counts top-level elements from 1; the name number comes from it, while the storey and
        // slot above were taken from its value before this increment.
        std::size_t number = ++n;
        if (!assembly) {
            bool column = rng.percent(50);
            std::uint64_t pl = place(storey_places[storey], x, y, 0);
            // Captured before next_gid() runs inside the record, so it is the index of this
            // element's GlobalId.
            u.gid_index = gid;
            u.id = id + 1;
            rec() << (column ? "IFCCOLUMN('" : "IFCBEAM('") << next_gid() << "',#" << owner << ",'" << (column ? "Column " : "Beam ")
                  << number << "','Generated " << (column ? "column" : "beam") << "',$,#" << pl << ",#" << shape_ids[column ? 0 : 1]
                  << ",'" << (column ? "C-" : "B-") << number << "');\r\n";
            --remaining;
            ++counts.standalone;
        } else {
            u.assembly = true;
            // From 1 to parts_per_assembly parts, capped so the assembly and its parts fit in
            // remaining: remaining 3 and a draw of 4 give 2 parts.
            std::size_t parts = 1 + rng.below(std::max<std::size_t>(o.parts_per_assembly, 1));
            parts = std::min(parts, remaining - 1);
            std::uint64_t pl = place(storey_places[storey], x, y, 0);
            u.gid_index = gid;
            u.id = id + 1;
            rec() << "IFCELEMENTASSEMBLY('" << next_gid() << "',#" << owner << ",'Assembly " << number << "','Generated assembly',$,#"
                  << pl << ",$,'A/" << number << "',.NOTDEFINED.,.RIGID_FRAME.);\r\n";
            std::vector<std::uint64_t> part_ids;
            for (std::size_t p = 0; p < parts; ++p) {
                // Parts alternate plate, beam, plate and so on, each 400 mm higher than the one
                // before within the assembly's placement.
                bool plate = p % 2 == 0;
                std::uint64_t ppl = place(pl, 0, 0, static_cast<long long>(p) * 400);
                part_ids.push_back(id + 1);
                rec() << (plate ? "IFCPLATE('" : "IFCBEAM('") << next_gid() << "',#" << owner << ",'Part " << number << "." << p + 1
                      << "',$,$,#" << ppl << ",#" << shape_ids[plate ? 2 : 1] << ",'P/" << number << "/" << p + 1 << "');\r\n";
                // A part can only carry the property when its assembly does not, and it then gets
                // its own random batch, separate from u.batch; such parts are counted in
                // with_property too.
                if (!u.has_property && rng.percent(o.property_percent)) {
                    with_batch[rng.below(batches)].push_back(id);
                    ++counts.with_property;
                }
            }
            rec() << "IFCRELAGGREGATES('" << next_gid() << "',#" << owner << ",$,$,#" << u.id << ",(";
            for (std::size_t p = 0; p < part_ids.size(); ++p) f << (p ? ",#" : "#") << part_ids[p];
            f << "));\r\n";
            // Cannot underflow, since parts <= remaining - 1.
            remaining -= 1 + parts;
            ++counts.assemblies;
            counts.parts += parts;
        }
        if (u.has_property) {
            // u.batch is 1-based.
            with_batch[u.batch - 1].push_back(u.id);
            ++counts.with_property;
        }
        // Only top-level elements are contained in the storey; parts belong to it through their
        // assembly's aggregation.
        contained[storey].push_back(u.id);
        top.push_back(u);
    }

    // Relationships, at most 1,000 objects to a record.
    auto related_lists = [&](const std::vector<std::uint64_t>& ids, auto&& write) {
        // 2,500 ids give records for 0..999, 1000..1999 and 2000..2499; an empty list writes none.
        for (std::size_t from = 0; from < ids.size(); from += 1000) {
            std::size_t to = std::min(ids.size(), from + 1000);
            write(from, to);
        }
    };
    // A storey with no elements gets no containment record, which happens when there are more
    // storeys than elements.
    for (std::size_t s = 0; s < storeys; ++s)
        related_lists(contained[s], [&](std::size_t from, std::size_t to) {
            rec() << "IFCRELCONTAINEDINSPATIALSTRUCTURE('" << next_gid() << "',#" << owner << ",$,$,(";
            for (std::size_t i = from; i < to; ++i) f << (i > from ? ",#" : "#") << contained[s][i];
            f << "),#" << storey_ids[s] << ");\r\n";
        });
    for (std::size_t b = 0; b < batches; ++b) {
        // A batch that was never drawn gets no property set.
        if (with_batch[b].empty()) continue;
        rec() << "IFCPROPERTYSINGLEVALUE('USER_FIELD_4',$,IFCLABEL('Batch " << b + 1 << "'),$);\r\n";
        // id - 1 is the value just written; each batch has one property set, shared by all of its
        // elements.
        rec() << "IFCPROPERTYSET('" << next_gid() << "',#" << owner << ",'BIM',$,(#" << id - 1 << "));\r\n";
        ++counts.property_sets;
        // Saved here because the relationship records below advance id.
        std::uint64_t pset = id;
        related_lists(with_batch[b], [&](std::size_t from, std::size_t to) {
            rec() << "IFCRELDEFINESBYPROPERTIES('" << next_gid() << "',#" << owner << ",$,$,(";
            for (std::size_t i = from; i < to; ++i) f << (i > from ? ",#" : "#") << with_batch[b][i];
            f << "),#" << pset << ");\r\n";
        });
    }
    f << "ENDSEC;\r\nEND-ISO-10303-21;\r\n";
    // Flushed explicitly so the IFC sink has the whole file before either CSV sink receives
    // anything; otherwise f would flush on return, after them.
    f.flush();

    // The category files name some top-level elements (assemblies and standalone elements).
    Out status(status_sink), batch(batch_sink);
    status << "IFC GUID,STATUS\r\n";
    batch << "IFC GUID,BATCH\r\n";
    // Runs over the units in model order, continuing the generator after the model: per file one
    // draw, plus one more for a status line.
    for (const Unit& u : top) {
        std::string g = synthetic_global_id(o.seed, u.gid_index);
        if (rng.percent(o.csv_percent)) {
            status << g << "," << status_names[rng.below(std::size(status_names))] << "\r\n";
            ++counts.status_lines;
        }
        if (rng.percent(o.csv_percent)) {
            // The batch column always matches the unit's own batch, even for units that carry no
            // property in the model.
            batch << g << ",Batch " << u.batch << "\r\n";
            ++counts.batch_lines;
        }
    }
    status.flush();
    batch.flush();

    counts.storeys = storeys;
    // Site, building, storeys, elements and parts, without the project: the defaults give 2 + 1 +
    // 997 = 1000.
    counts.products = 2 + storeys + counts.standalone + counts.assemblies + counts.parts;
    return counts;
}

}  // namespace ifc
