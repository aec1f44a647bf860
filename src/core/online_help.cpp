/*
 * Builds the addresses of the online tutorial's pages from one common base: the start page, or the
 * page of a help topic found in a small fixed table.
 */
#include "core/online_help.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace qorvane {

namespace {
const char* const TutorialBase = "https://du-sondrel.example/tutorial/";
}

std::string OnLineTutorialAddress() {
    return std::string(TutorialBase) + "index.html";
}

std::string HelpOnLineAddress(const std::string& topic) {
    std::string key = topic;
    // Topics match in any letter case. The unsigned char matters because tolower is undefined for
    // negative character values.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const std::array<std::pair<const char*, const char*>, 4> pages = {{
        {"prg_lib", "program-library.html"},
        {"prg_gen", "genetics.html"},
        {"cmb_lib", "combination-library.html"},
        {"cmb_arr", "combination-arranger.html"},
    }};
    for (const auto& [name, page] : pages)
        if (key == name) return std::string(TutorialBase) + page;
    // An unknown topic gives the empty text, not the start page.
    return {};
}

}  // namespace qorvane
