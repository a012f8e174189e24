/*
 * Turns the text of dressing.json into a Dressing, or into one problem that says where reading
 * stopped. load_dressing reads the file and hands its text to read_dressing, which goes through
 * the entries with read_entry and read_piece. They share one JsonFields: the first failed check
 * returns false up the chain, and its error becomes the load's problem, so a half-filled Dressing
 * never reaches the caller. Host and material names are kept with their places in the file, and
 * nothing here checks that they exist.
 */
#include "render/dressing.h"

#include "engine/content/json_fields.h"
#include "engine/content/text_file.h"
#include "render/figure/figure_fields.h"

namespace zw::render {
namespace {

using Json = nlohmann::json;

constexpr const char* dressing_file = "dressing.json";
// A piece stands on or beside its host: the arena's longest wall is 62 m.
constexpr Range at_range = from_to(-40.0, 40.0);
constexpr Range size_range = above_to(0.0, 80.0);
constexpr Range turn_range = from_to(-360.0, 360.0);
constexpr Range step_range = from_to(-10.0, 10.0);
// The copies of one piece: a fence's pickets along a whole wall.
constexpr Range count_range = from_to(1, 400);

// The preset "box" stands when the field is absent. An unknown word is refused, not drawn as a
// box.
bool read_shape(JsonFields& fields, const Json& item, const std::string& at, DressingShape& out) {
    std::string shape = "box";
    if (!fields.read(item, at, "shape", shape, Need::Optional)) return false;
    if (shape == "box") {
        out = DressingShape::Box;
    } else if (shape == "sphere") {
        out = DressingShape::Sphere;
    } else if (shape == "cylinder") {
        out = DressingShape::Cylinder;
    } else {
        return fields.fail(pointer_to(at, "shape"), "is \"box\", \"sphere\" or \"cylinder\", not \"" + shape + "\"");
    }
    return true;
}

bool read_least_detail(JsonFields& fields, const Json& item, const std::string& at, ShadingDetail& out) {
    std::string level = "low";
    if (!fields.read(item, at, "from_graphics", level, Need::Optional)) return false;
    if (level == "low") {
        out = ShadingDetail::Low;
    } else if (level == "medium") {
        out = ShadingDetail::Medium;
    } else if (level == "high") {
        out = ShadingDetail::High;
    } else {
        return fields.fail(pointer_to(at, "from_graphics"), "is \"low\", \"medium\" or \"high\", not \"" + level + "\"");
    }
    return true;
}

bool read_piece(JsonFields& fields, const Json& item, const std::string& at, DressingPiece& piece) {
    if (!fields.check_object(item, at, {"shape", "at", "size", "turn", "material", "count", "step", "from_graphics"})) {
        return false;
    }
    // The chain stops at the first failed read, so the order here decides which of several bad
    // fields is reported. Optional fields left out keep the defaults of DressingPiece, such as one
    // copy.
    if (!read_shape(fields, item, at, piece.shape) ||
        !read_vector(fields, item, at, "at", piece.at, at_range, Need::Required) ||
        !read_vector(fields, item, at, "size", piece.size, size_range, Need::Required) ||
        !read_vector(fields, item, at, "turn", piece.turn, turn_range, Need::Optional) ||
        !fields.read(item, at, "material", piece.material, Need::Required) ||
        !fields.read(item, at, "count", piece.count, Need::Optional, count_range) ||
        !read_vector(fields, item, at, "step", piece.step, step_range, Need::Optional) ||
        !read_least_detail(fields, item, at, piece.least_detail)) {
        return false;
    }
    if (piece.material.empty()) return fields.fail(pointer_to(at, "material"), "must not be empty");
    // Looks in the file and not at piece.step, which cannot tell a missing step from a written
    // default. Count 3 without a step is refused; count 1, given or by default, passes.
    if (piece.count > 1 && item.find("step") == item.end()) {
        return fields.fail(pointer_to(at, "step"), "is needed where there are several copies");
    }
    return true;
}

// One entry: the hosts it dresses, and the pieces each of them gets.
bool read_entry(JsonFields& fields, const Json& entry, const std::string& at, Dressing& dressing) {
    const Json* hosts = nullptr;
    const Json* pieces = nullptr;
    if (!fields.check_object(entry, at, {"on", "pieces"}) || !fields.read_array(entry, at, "on", hosts, Need::Required) ||
        !fields.read_array(entry, at, "pieces", pieces, Need::Required)) {
        return false;
    }
    if (hosts->empty()) return fields.fail(pointer_to(at, "on"), "names no shape to put the pieces on");
    // The pieces are read once, before the hosts, and then copied to each host: 2 hosts and 3
    // pieces make 3 calls of name_material and 6 of add.
    std::vector<DressingPiece> read(pieces->size());
    for (std::size_t i = 0; i < pieces->size(); ++i) {
        const std::string place = pointer_to(pointer_to(at, "pieces"), i);
        if (!read_piece(fields, (*pieces)[i], place, read[i])) return false;
        dressing.name_material({read[i].material, pointer_to(place, "material")});
    }
    for (std::size_t i = 0; i < hosts->size(); ++i) {
        const std::string place = pointer_to(pointer_to(at, "on"), i);
        const Json& host = (*hosts)[i];
        if (!host.is_string() || host.get<std::string>().empty()) {
            return fields.fail(place, "expected the name of a wall, prop or detail, found " + describe(host));
        }
        dressing.name_host({host.get<std::string>(), place});
        // A host named again, here or in a later entry, gains these pieces after the ones it has.
        for (const DressingPiece& piece : read) dressing.add(host.get<std::string>(), piece);
    }
    return true;
}

}  // namespace

// Null means the host has no pieces. The pointer is to the map's own vector, and adding other
// hosts does not move it, as unordered_map keeps its elements in place when it grows.
const std::vector<DressingPiece>* Dressing::on(const std::string& host) const {
    if (pieces_.empty()) return nullptr;
    const auto found = pieces_.find(host);
    return found != pieces_.end() ? &found->second : nullptr;
}

DressingLoad read_dressing(const std::string& text, const std::string& file) {
    JsonFields fields(file);
    const std::optional<Json> root = fields.parse(text);
    const Json* list = nullptr;
    // The test of root comes first, so a failed parse is never dereferenced. The loop below still
    // uses list, so root must live as long as it does.
    if (!root || !fields.check_object(*root, "", {"dressing"}) ||
        !fields.read_array(*root, "", "dressing", list, Need::Required)) {
        return {std::nullopt, fields.error()};
    }
    Dressing dressing;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if (!read_entry(fields, (*list)[i], pointer_to("/dressing", i), dressing)) return {std::nullopt, fields.error()};
    }
    return {std::move(dressing), ""};
}

DressingLoad load_dressing(const std::filesystem::path& content_folder) {
    const ContentFileRead read = read_content_file(content_folder / dressing_file);
    if (!read.text) return {std::nullopt, std::string(dressing_file) + ": " + read.problem};
    return read_dressing(*read.text, dressing_file);
}

}  // namespace zw::render
