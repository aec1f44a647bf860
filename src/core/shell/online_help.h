#pragma once
// The tutorial pages that the Help menu and the library, Genetics and arranger windows open in
// the help window (pages of the help folder, with their section).
#include <string>

namespace qorvane {

// The tutorial's first page ("&Help Contents", "On-Line Tutorial").
std::string OnLineTutorialAddress();

// The page of a topic, whatever its case: "prg_lib" program library, "prg_gen" Genetics,
// "cmb_lib" combination library, "cmb_arr" Combination Arranger; empty for any other topic.
std::string HelpOnLineAddress(const std::string& topic);

}  // namespace qorvane
