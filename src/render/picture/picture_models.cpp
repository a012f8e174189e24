/*
 * Reads the picture list from JSON into models, checking each against the figure library as it
 * goes. The loader fetches the text and hands it to the reader, which can also be given text
 * directly. One JsonFields carries the error through the whole read, and the first failure ends
 * it, so a caller gets either the full list or a problem, not a part of the list.
 */
#include "render/picture/picture_models.h"


#include "engine/content/json_fields.h"
#include "engine/content/text_file.h"
#include "render/figure/figure_fields.h"

namespace zw::render {
namespace {

using Json = nlohmann::json;

constexpr const char* pictures_file = "pictures.json";
constexpr Range direction_range = from_to(-1.0, 1.0);

bool read_model(JsonFields& fields, const Json& value, const std::string& at, const FigureLibrary& library,
                PictureModel& model) {
    // The chain stops at the first field that fails, which leaves that field's error as the one
    // reported. Optional fields that are absent keep the defaults of PictureModel.
    if (!fields.check_object(value, at, {"mesh", "seen_from", "cut_below"}) ||
        !fields.read(value, at, "mesh", model.mesh, Need::Required) ||
        !fields.read(value, at, "cut_below", model.cut_below, Need::Optional, from_to(0.0, 0.9)) ||
        !read_vector(fields, value, at, "seen_from", model.seen_from, direction_range, Need::Optional)) {
        return false;
    }
    if (library.look_for(model.mesh).figure == nullptr) {
        return fields.fail(pointer_to(at, "mesh"), "no figure has a look \"" + model.mesh + "\"");
    }
    // Compares the squared length, so a direction shorter than 0.01 is refused as well as zero:
    // [0.005, 0, 0] gives 0.000025. Framing normalizes this vector and needs a usable direction.
    if (Vector3::dot(model.seen_from, model.seen_from) < 1e-4f) {
        return fields.fail(pointer_to(at, "seen_from"), "must point somewhere, not be [0, 0, 0]");
    }
    return true;
}

}  // namespace

PictureModelsLoad read_picture_models(const std::string& text, const std::string& file, const FigureLibrary& library) {
    JsonFields fields(file);
    const std::optional<Json> root = fields.parse(text);
    if (!root || !fields.check_object(*root, "", {"pictures"})) return {std::nullopt, fields.error()};
    const Json* pictures = fields.member(*root, "", "pictures", Need::Required);
    if (pictures == nullptr) return {std::nullopt, fields.error()};
    if (!pictures->is_object()) {
        fields.fail("/pictures", "expected an object of pictures by name, found " + describe(*pictures));
        return {std::nullopt, fields.error()};
    }
    std::vector<PictureModel> models;
    for (const auto& [name, value] : pictures->items()) {
        PictureModel model;
        model.name = name;
        if (!read_model(fields, value, pointer_to("/pictures", name), library, model)) {
            return {std::nullopt, fields.error()};
        }
        models.push_back(std::move(model));
    }
    // An empty "pictures" object arrives here too and gives an empty list, which is a success and
    // not a problem.
    return {std::move(models), ""};
}

PictureModelsLoad load_picture_models(const std::filesystem::path& content_folder, const FigureLibrary& library) {
    const ContentFileRead read = read_content_file(content_folder / pictures_file);
    // A failed read never reaches the JSON reader, so the file's name is put before the problem
    // here.
    if (!read.text) return {std::nullopt, std::string(pictures_file) + ": " + read.problem};
    return read_picture_models(*read.text, pictures_file, library);
}

}  // namespace zw::render
