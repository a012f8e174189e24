#pragma once
// Puts the JSON outputs of `sim --shard` back together into the output the
// whole run gives, byte for byte: the rounds in player order and the
// summary worked out again from them. Outputs of different flags, seeds or
// content, players held twice and players held by none are refused.
#include <string>
#include <vector>

namespace zw::app {

struct LabOutput {
    std::string name;  // the file it came from, for messages
    std::string text;
};

struct LabMerge {
    std::string merged;   // the whole run's output, when `problem` is empty
    std::string problem;  // what is wrong, naming the files
};

LabMerge merge_lab_outputs(const std::vector<LabOutput>& outputs);

}  // namespace zw::app
