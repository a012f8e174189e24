/*
 * Reads each named file whole, merges the texts and prints the result. The first unreadable file
 * ends the run before anything reaches standard output.
 */
#include <iostream>

#include "app/lab_merge.h"
#include "app/runners.h"
#include "engine/content/text_file.h"

namespace zw::app {

int run_lab_merge(const Options& options) {
    std::vector<LabOutput> outputs;
    for (const std::filesystem::path& file : options.lab_files) {
        std::optional<std::string> text = read_text_file(file);
        if (!text) {
            std::cerr << "lab merge: " << file.string() << ": cannot be read\n";
            return 1;
        }
        outputs.push_back({file.string(), std::move(*text)});
    }
    const LabMerge merge = merge_lab_outputs(outputs);
    if (!merge.problem.empty()) {
        std::cerr << "lab merge: " << merge.problem << "\n";
        return 1;
    }
    // Flushed before the stream is tested, so that a failed write gives exit code 1.
    std::cout << merge.merged << std::flush;
    return std::cout ? 0 : 1;
}

}  // namespace zw::app
