#pragma once
// Which addresses the game hands to the system's browser.
#include <string_view>

namespace zw {

// An http or https address with a host, and no white space or control
// characters: nothing an opener could take for an option, a file or a
// program to run.
bool is_web_address(std::string_view address);

}  // namespace zw
