#include "core/shell/online_help.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace qorvane {

// The tutorials are our own help pages, shipped with the program, so they open without a
// network and never lead to a page that does not exist.
std::string OnLineTutorialAddress() { return "index.html"; }

std::string HelpOnLineAddress(const std::string& topic) {
    std::string key = topic;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::array<std::pair<const char*, const char*>, 4> pages = {{
        {"prg_lib", "program.html#library"},
        {"prg_gen", "genetics.html"},
        {"cmb_lib", "combination.html#library"},
        {"cmb_arr", "combination.html#arranger"},
    }};
    for (const auto& [name, page] : pages)
        if (key == name) return page;
    return {};
}

}  // namespace qorvane
