// Figure files, against the shipped skeleton, and the same bytes read as a
// skeleton file: both readers must refuse what they cannot draw with its place.
#include "fuzz/fuzz_support.h"
#include "render/figure/figure_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::shared_ptr<const zw::render::Skeleton> skeleton = [] {
        zw::fuzz::quiet_logs();
        const zw::render::SkeletonLoad load =
            zw::render::read_skeleton("skeleton.json", zw::fuzz::shipped_content("figures/skeleton.json"));
        if (!load.skeleton) {
            std::fprintf(stderr, "fuzz: the shipped skeleton is refused: %s\n", load.problem.c_str());
            std::abort();
        }
        return load.skeleton;
    }();
    const std::string text = zw::fuzz::text_of(data, size);
    const zw::render::FigureLoad figure = zw::render::read_figure("figure.json", text, skeleton);
    zw::fuzz::expect_refusal_names_the_place(figure.figure != nullptr, figure.problem, "figure.json");
    const zw::render::SkeletonLoad own = zw::render::read_skeleton("skeleton.json", text);
    zw::fuzz::expect_refusal_names_the_place(own.skeleton != nullptr, own.problem, "skeleton.json");
    return 0;
}
