// Builds the Model from a scanned STEP file: the tree nodes (IfcProject and
// the products), the tree from the relationships, the property sets, the
// length unit and the boxes.
#include <algorithm>
#include <cstdio>

#include "entity_names.h"
#include "file_schema.h"
#include "ifc_model.h"
#include "product_geometry.h"
#include "step_file.h"
#include "step_text.h"

namespace ifc {
namespace {

using step::Attributes;
using step::Record;
using step::Value;
using VK = step::Value::Kind;

// One read of one file. read() must run its steps in this order because each uses what the earlier
// ones filled: the schema check, node objects and their record mapping, the length unit, parents,
// property sets, then boxes, which need the unit and the finished tree.
class Reader {
public:
    explicit Reader(std::string_view bytes) : file_(bytes), geometry_(file_) {}

    Model read() {
        // The schema is checked first, so a refused file fails before any record is parsed.
        model_.schema = readable_schema();
        model_.objects.emplace_back();  // the root
        node_of_type_.assign(file_.type_names().size(), nullptr);
        // For each type name of the file, the node entity it stands for, or null. Later loops then
        // test a record with one lookup by its type index.
        for (std::size_t t = 0; t < node_of_type_.size(); ++t) node_of_type_[t] = find_node_entity(file_.type_names()[t]);
        read_nodes();
        model_.length_unit = length_unit();
        read_tree();
        read_property_sets();
        read_boxes();
        return std::move(model_);
    }

private:
    // Every fault of a record is thrown with the record's line and its description from the file.
    [[noreturn]] void fail(const Record& r, const std::string& what) const {
        throw LoadError(r.line, file_.describe(r) + ": " + what);
    }

    // The schema the file names, when this reader reads it; else the file is refused.
    std::string readable_schema() const {
        const auto& names = file_.schemas();
        for (const std::string& n : names)
            if (is_readable_schema(n)) return n;
        std::string what;
        if (names.empty()) {
            what = "the header has no FILE_SCHEMA, so the file names no schema";
        } else {
            what = "FILE_SCHEMA names ";
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (i) what += ", ";
                what += "'" + names[i] + "'";
            }
            what += names.size() == 1 ? ", which is not" : ", none of which is";
            what += " an IFC schema this reader reads";
        }
        what += " (it reads ";
        what += readable_schemas;
        what += ")";
        throw LoadError(file_.schema_line(), what);
    }

    // Absent, $ and * attributes give an empty text; any other kind that is not a text is a fault
    // of the file.
    std::wstring text(const Record& r, const Attributes& a, std::size_t i, const char* what) const {
        if (!a.has(i)) return {};
        const Value& v = a[i];
        if (v.kind == VK::null || v.kind == VK::derived) return {};
        if (v.kind != VK::text) fail(r, std::string(what) + " (attribute " + std::to_string(i + 1) + ") is not a text");
        return step::decode_text(v.raw);
    }

    std::uint32_t type_index(std::string_view upper) const { return file_.type_of(upper); }

    // The record a reference points at; a reference to no record is a fault of the file.
    const Record* target(const Record& from, const Value& v) const {
        // A value that is not a reference is not a fault: it gives null, and callers treat it as
        // "none".
        if (v.kind != VK::reference) return nullptr;
        const Record* r = file_.find(v.ref);
        if (!r) fail(from, "refers to #" + std::to_string(v.ref) + ", which the file does not define");
        return r;
    }

    // no_index both for a value that is no reference and for a reference to a record that is not a
    // node, such as a type object.
    Index object_of(const Record& from, const Value& v) const {
        const Record* r = target(from, v);
        return r ? object_of_record_[file_.index_of(*r)] : no_index;
    }

    void read_nodes() {
        const auto& records = file_.records();
        object_of_record_.assign(records.size(), no_index);
        // Nodes are counted first so the objects, the GlobalId map and the product list are each
        // allocated once.
        std::size_t nodes = 1;
        for (const Record& r : records) nodes += node_of_type_[r.type] != nullptr;
        model_.objects.reserve(nodes);
        model_.by_global_id.reserve(nodes);
        product_records_.reserve(nodes);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const Record& r = records[i];
            const NodeEntity* e = node_of_type_[r.type];
            if (!e) continue;
            Attributes a = file_.parse(r);
            // The attributes each kind needs: a project needs Description at 3 and an element its
            // Tag at 7. A proxy needs its Tag at 8; any other product needs Representation at 6,
            // which read_boxes reads without a size check.
            std::size_t needed = e->kind == NodeKind::project ? 4 : e->kind == NodeKind::element ? 8 : e->kind == NodeKind::proxy ? 9 : 7;
            if (a.size() < needed)
                fail(r, "has " + std::to_string(a.size()) + " attributes, at least " + std::to_string(needed) + " expected");
            Object o;
            o.step_id = r.id;
            o.entity = std::string(e->name);
            if (a[0].kind == VK::text) o.global_id = step::decode_ascii(a[0].raw);
            else if (a[0].kind != VK::null) fail(r, "GlobalId (attribute 1) is not a text");
            o.name = text(r, a, 2, "Name");
            o.description = text(r, a, 3, "Description");
            if (e->kind == NodeKind::element) o.tag = text(r, a, 7, "Tag");
            if (e->kind == NodeKind::proxy) o.tag = text(r, a, 8, "Tag");
            Index index = static_cast<Index>(model_.objects.size());
            object_of_record_[i] = index;
            // emplace leaves an existing entry alone, so a repeated GlobalId keeps the first
            // object.
            if (!o.global_id.empty()) model_.by_global_id.emplace(o.global_id, index);
            // Only products reach product_records_, so read_boxes never looks for geometry on a
            // project.
            if (e->kind == NodeKind::project) projects_.push_back(index);
            else product_records_.push_back(&r);
            model_.objects.push_back(std::move(o));
        }
    }

    // The first project whose units yield a length factor decides. Without one, the file is taken
    // to be in metres.
    double length_unit() {
        // The project's UnitsInContext (attribute 9): the length unit, SI with
        // its prefix or converted (feet, inches).
        for (Index p : projects_) {
            const Record* pr = file_.find(model_.objects[p].step_id);
            Attributes a = file_.parse(*pr);
            // UnitsInContext is the ninth attribute of IfcProject; a $ or a missing attribute
            // moves on to the next project.
            const Record* assignment = a.has(8) ? target(*pr, a[8]) : nullptr;
            if (!assignment) continue;
            Attributes u = file_.parse(*assignment);
            if (!u.has(0) || u[0].kind != VK::list) continue;
            for (std::size_t m : u.members(u[0])) {
                const Record* unit = target(*assignment, u.node(m));
                double f = 0;
                // Units that are not length units, or whose factor cannot be found, are passed
                // over; the first one that works wins.
                if (unit && length_factor(*unit, f, 0)) return f;
            }
        }
        return 1.0;
    }

    // The factor is in metres per unit. depth bounds chains of conversion units that refer to
    // further units: at most five levels are followed, so a loop cannot recurse forever.
    bool length_factor(const Record& unit, double& factor, int depth) {
        if (depth > 4) return false;
        const std::string& type = file_.type_name(unit.type);
        Attributes a = file_.parse(unit);
        if (type == "IFCSIUNIT") {  // (Dimensions, UnitType, Prefix, Name)
            if (!a.has(3) || a[1].kind != VK::enumeration || a[1].raw != "LENGTHUNIT") return false;
            static const std::pair<std::string_view, double> prefixes[] = {
                {"EXA", 1e18}, {"PETA", 1e15}, {"TERA", 1e12}, {"GIGA", 1e9}, {"MEGA", 1e6}, {"KILO", 1e3},
                {"HECTO", 1e2}, {"DECA", 1e1}, {"DECI", 1e-1}, {"CENTI", 1e-2}, {"MILLI", 1e-3}, {"MICRO", 1e-6},
                {"NANO", 1e-9}, {"PICO", 1e-12}, {"FEMTO", 1e-15}, {"ATTO", 1e-18}};
            // No prefix ($) gives 1.0. Example: .MILLI. gives 1e-3, so 2500 in the file becomes
            // 2.5 m; an unknown prefix also leaves 1.0.
            factor = 1.0;
            if (a[2].kind == VK::enumeration)
                for (const auto& [name, f] : prefixes)
                    if (a[2].raw == name) factor = f;
            return true;
        }
        if (type == "IFCCONVERSIONBASEDUNIT") {  // (Dimensions, UnitType, Name, ConversionFactor)
            if (!a.has(3) || a[1].kind != VK::enumeration || a[1].raw != "LENGTHUNIT") return false;
            const Record* measure = target(unit, a[3]);  // IfcMeasureWithUnit(ValueComponent, UnitComponent)
            if (!measure) return false;
            Attributes m = file_.parse(*measure);
            if (!m.has(1)) return false;
            double value = 0;
            const Value& v = m[0];
            // The ValueComponent is usually typed, as in IFCLENGTHMEASURE(0.3048); its number is
            // then the next node.
            if (v.kind == VK::typed && v.span > 1) value = m.node(m.index_of(v) + 1).real;
            else if (v.kind == VK::real || v.kind == VK::integer) value = v.real;
            double base = 1.0;
            // If the base unit cannot be resolved, base stays 1.0. Example: 304.8 against a
            // millimetre base gives 304.8 × 1e-3 = 0.3048.
            if (const Record* u = target(*measure, m[1])) length_factor(*u, base, depth + 1);
            factor = value * base;
            // A zero or negative factor counts as not found, so the caller goes on to the next
            // unit.
            return factor > 0;
        }
        return false;
    }

    void read_tree() {
        // Parents by strength: decomposition (aggregates, nests) over spatial
        // containment over the opening an element voids. Among equals the
        // first relationship in the file wins.
        std::vector<std::uint8_t> strength(model_.objects.size(), 0);
        // A parent replaces an earlier one only with a strictly higher strength. Self-links and
        // ends that are no node are dropped.
        auto link = [&](Index parent, Index child, std::uint8_t s) {
            if (parent == no_index || child == no_index || parent == child) return;
            if (strength[child] >= s) return;
            strength[child] = s;
            model_.objects[child].parent = parent;
        };
        std::uint32_t aggregates = type_index("IFCRELAGGREGATES"), nests = type_index("IFCRELNESTS");
        std::uint32_t contained = type_index("IFCRELCONTAINEDINSPATIALSTRUCTURE"), voids = type_index("IFCRELVOIDSELEMENT");
        for (const Record& r : file_.records()) {
            if (r.type != aggregates && r.type != nests && r.type != contained && r.type != voids) continue;
            Attributes a = file_.parse(r);
            // All four relationship kinds carry GlobalId, OwnerHistory, Name and Description
            // before their two ends, so six attributes are needed.
            if (a.size() < 6) fail(r, "has " + std::to_string(a.size()) + " attributes, 6 expected");
            if (r.type == voids) {  // (..., RelatingBuildingElement, RelatedOpeningElement)
                link(object_of(r, a[4]), object_of(r, a[5]), 1);
                continue;
            }
            bool decomposes = r.type != contained;
            // In IfcRelContainedInSpatialStructure the elements come first (attribute 5) and the
            // structure second (attribute 6); decomposition relationships have them the other way
            // round.
            const Value& parent = decomposes ? a[4] : a[5];
            const Value& children = decomposes ? a[5] : a[4];
            if (parent.kind != VK::reference) fail(r, "the relating object is not a reference");
            if (children.kind != VK::list) fail(r, "the related objects are not a list");
            Index p = object_of(r, parent);
            // Example: a wall contained in a storey (strength 2) and also aggregated into an
            // assembly (3) ends under the assembly, whatever the file order.
            for (std::size_t m : a.members(children)) link(p, object_of(r, a.node(m)), decomposes ? 3 : 2);
        }
        // A project always hangs under the root, even if a relationship named a parent for it.
        for (Index p : projects_) model_.objects[p].parent = Model::root;

        // Children lists in file order; then everything the root does not
        // reach (no parent, or a loop of parents) hangs under the root.
        auto& objs = model_.objects;
        // Objects are visited in index order, which is the file order of their records, so every
        // children list is in file order.
        for (Index i = 1; i < objs.size(); ++i) {
            if (objs[i].parent == no_index) objs[i].parent = Model::root;
            objs[objs[i].parent].children.push_back(i);
        }
        // An object in a loop of parents is never reached from the root. Example: A under B and B
        // under A form two children lists that nothing else points into.
        std::vector<std::uint8_t> reached(objs.size(), 0);
        auto mark = [&](Index from) {
            std::vector<Index> stack{from};
            reached[from] = 1;
            while (!stack.empty()) {
                Index n = stack.back();
                stack.pop_back();
                for (Index c : objs[n].children)
                    if (!reached[c]) { reached[c] = 1; stack.push_back(c); }
            }
        };
        mark(Model::root);
        // Each unreached object in index order is moved to the root. Its subtree is marked at
        // once, so the rest of its loop stays beneath it. Example: for the loop A, B with A first,
        // A moves to the root and B stays under A.
        for (Index i = 1; i < objs.size(); ++i) {
            if (reached[i]) continue;
            auto& siblings = objs[objs[i].parent].children;
            siblings.erase(std::find(siblings.begin(), siblings.end(), i));
            objs[i].parent = Model::root;
            auto& top = objs[Model::root].children;
            // The object is inserted at its sorted place, keeping the root's children in index
            // order, which is file order.
            top.insert(std::upper_bound(top.begin(), top.end(), i), i);
            mark(i);
        }
    }

    // A property set shared by several relationships is read once: pset_index maps its record id
    // to a single entry, and every related object gets that same index.
    void read_property_sets() {
        std::uint32_t defines = type_index("IFCRELDEFINESBYPROPERTIES");
        std::uint32_t pset_type = type_index("IFCPROPERTYSET");
        std::uint32_t single = type_index("IFCPROPERTYSINGLEVALUE");
        std::unordered_map<std::uint32_t, std::uint32_t> pset_index;  // record id -> index
        for (const Record& r : file_.records()) {
            if (r.type != defines) continue;
            Attributes a = file_.parse(r);  // (..., RelatedObjects, RelatingPropertyDefinition)
            if (a.size() < 6) fail(r, "has " + std::to_string(a.size()) + " attributes, 6 expected");
            // The list of related objects is checked even when the definition is then skipped.
            if (a[4].kind != VK::list) fail(r, "the related objects are not a list");
            const Record* def = target(r, a[5]);
            if (!def || def->type != pset_type) continue;  // quantities and other definitions are not read
            auto [it, added] = pset_index.emplace(def->id, static_cast<std::uint32_t>(model_.property_sets.size()));
            if (added) model_.property_sets.push_back(read_pset(*def, single));
            for (std::size_t m : a.members(a[4])) {
                Index o = object_of(r, a.node(m));
                // Related records that are not nodes, such as type objects, are skipped.
                if (o != no_index) model_.objects[o].property_sets.push_back(it->second);
            }
        }
    }

    PropertySet read_pset(const Record& r, std::uint32_t single) const {
        Attributes a = file_.parse(r);  // (GlobalId, OwnerHistory, Name, Description, HasProperties)
        if (a.size() < 5) fail(r, "has " + std::to_string(a.size()) + " attributes, 5 expected");
        PropertySet set;
        set.name = text(r, a, 2, "Name");
        if (a[4].kind != VK::list) fail(r, "HasProperties (attribute 5) is not a list");
        for (std::size_t m : a.members(a[4])) {
            const Record* p = target(r, a.node(m));
            if (!p || p->type != single) continue;  // enumerated, list, table... values are not read
            Attributes pa = file_.parse(*p);  // (Name, Description, NominalValue, Unit)
            if (pa.size() < 3) fail(*p, "has " + std::to_string(pa.size()) + " attributes, 4 expected");
            Property prop;
            prop.name = text(*p, pa, 0, "Name");
            // Properties whose value is $, untyped, or an unknown logical are left out; such a
            // property is then not found by find_property.
            if (!typed_value(pa, pa[2], prop.value)) continue;  // no value ($) or an unknown logical
            set.properties.push_back(std::move(prop));
        }
        return set;
    }

    // Reads a value written as TYPE(inner); span below 2 means there is no inner node. .T. and .F.
    // become 1 and 0, .U. is dropped, and any other enumeration keeps its raw name as text. A
    // number counts as an integer only under IFCINTEGER or IFCCOUNTMEASURE.
    static bool typed_value(const Attributes& a, const Value& v, PropertyValue& out) {
        if (v.kind != VK::typed || v.span < 2) return false;
        const Value& inner = a.node(a.index_of(v) + 1);
        std::string_view type = v.raw;
        switch (inner.kind) {
        case VK::text: out.type = ValueType::text; out.text = step::decode_text(inner.raw); return true;
        case VK::enumeration:
            if (inner.raw == "T" || inner.raw == "F") {
                out.type = ValueType::boolean;
                out.number = inner.raw == "T" ? 1.0 : 0.0;
                return true;
            }
            if (inner.raw == "U") return false;
            out.type = ValueType::text;
            out.text.assign(inner.raw.begin(), inner.raw.end());
            return true;
        case VK::integer:
        case VK::real:
            out.number = inner.real;
            out.type = type == "IFCINTEGER" || type == "IFCCOUNTMEASURE" ? ValueType::integer : ValueType::number;
            return true;
        default: return false;
        }
    }

    // Each product's box and body are scaled from file units to metres. Then every node's box is
    // widened by its children's boxes.
    void read_boxes() {
        auto& objs = model_.objects;
        double unit = model_.length_unit;
        ProductShape shape;
        model_.bodies.reserve(product_records_.size());
        for (const Record* r : product_records_) {
            Index index = object_of_record_[file_.index_of(*r)];
            Object& o = objs[index];
            Attributes a = file_.parse(*r);
            // For products, attribute 6 is the Representation and attribute 5 is the
            // ObjectPlacement.
            o.has_representation = a[6].kind == VK::reference;
            // These lookups only make a dangling placement or representation reference a fault of
            // the file; geometry_ itself would ignore it.
            if (o.has_representation) target(*r, a[6]);
            if (a[5].kind == VK::reference) target(*r, a[5]);
            // The shape is reset for each product, so nothing is carried over from the previous
            // one.
            shape = ProductShape{};
            if (!geometry_.shape(a[5], a[6], shape)) continue;
            for (int k = 0; k < 3; ++k) o.box.min[k] = shape.box.min[k] * unit, o.box.max[k] = shape.box.max[k] * unit;
            o.has_box = true;
            // Annotations are drawings whatever their geometry.
            if (shape.flat || o.entity == "IfcAnnotation") continue;
            OrientedBox& b = shape.body;
            for (int k = 0; k < 3; ++k) {
                b.corner[k] *= unit;
                for (auto& e : b.edge) e[k] *= unit;
            }
            o.body = static_cast<Index>(model_.bodies.size());
            model_.bodies.push_back(b);
        }
        // Every node's box also holds its children's, openings left out:
        // post-order over the tree.
        std::vector<std::pair<Index, bool>> stack{{Model::root, false}};
        while (!stack.empty()) {
            auto [n, done] = stack.back();
            stack.pop_back();
            if (!done) {
                stack.push_back({n, true});
                for (Index c : objs[n].children) stack.push_back({c, false});
                continue;
            }
            for (Index c : objs[n].children) {
                const Object& child = objs[c];
                // Openings are left out: they cut into the element they hang under and must not
                // enlarge its box.
                if (!child.has_box || Model::is_opening(child.entity)) continue;
                Object& o = objs[n];
                for (int k = 0; k < 3; ++k) {
                    if (!o.has_box || child.box.min[k] < o.box.min[k]) o.box.min[k] = child.box.min[k];
                    if (!o.has_box || child.box.max[k] > o.box.max[k]) o.box.max[k] = child.box.max[k];
                }
                o.has_box = true;
            }
        }
    }

    step::File file_;
    ProductGeometry geometry_;
    Model model_;
    // Indexed by the file's type-name index, as filled in read().
    std::vector<const NodeEntity*> node_of_type_;
    std::vector<Index> object_of_record_;  // by record index; no_index for records that are not nodes
    std::vector<Index> projects_;
    // Pointers into file_'s record list; they stay valid as long as file_ lives.
    std::vector<const Record*> product_records_;
};

}  // namespace

// The Reader lives only for this call, and the model is moved out of it.
Model load_model_from_memory(std::string_view bytes) { return Reader(bytes).read(); }

Index Model::find(std::string_view global_id) const {
    // The lookup builds a std::string key because by_global_id is keyed by std::string.
    auto it = by_global_id.find(std::string(global_id));
    return it == by_global_id.end() ? no_index : it->second;
}

const PropertyValue* Model::find_property(Index object, std::wstring_view pset, std::wstring_view property) const {
    // An index out of range gives null rather than a fault.
    if (object >= objects.size()) return nullptr;
    for (std::uint32_t s : objects[object].property_sets) {
        const PropertySet& set = property_sets[s];
        if (set.name != pset) continue;
        for (const Property& p : set.properties)
            if (p.name == property) return &p.value;
    }
    return nullptr;
}

bool Model::is_opening(std::string_view entity) {
    return entity == "IfcOpeningElement" || entity == "IfcOpeningStandardCase" || entity == "IfcVoidingFeature";
}

std::size_t Model::count(std::string_view entity) const {
    return static_cast<std::size_t>(std::count_if(objects.begin(), objects.end(), [&](const Object& o) { return o.entity == entity; }));
}

}  // namespace ifc
