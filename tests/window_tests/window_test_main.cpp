#include "window_tests/window_test_main.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qorvane::window_tests {

namespace {

std::vector<std::pair<std::string, Entry>>& Entries() {
    static std::vector<std::pair<std::string, Entry>> entries;
    return entries;
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

bool Register(const char* file, Entry entry) {
    Entries().emplace_back(file, entry);
    return true;
}

}  // namespace qorvane::window_tests

// `program [test file] [QtTest arguments...]`: the test file is named by its path, or by the end
// of it ("program/ui/banks_prg_test.cpp"); without one, every test of the program runs in turn.
int main(int argc, char* argv[]) {
    using qorvane::window_tests::Entries;
    using qorvane::window_tests::EndsWith;
    if (argc > 1 && EndsWith(argv[1], ".cpp")) {
        for (auto& [file, entry] : Entries()) {
            if (!EndsWith(file, argv[1]) && !EndsWith(argv[1], file)) continue;
            argv[1] = argv[0];
            return entry(argc - 1, argv + 1);
        }
        std::fprintf(stderr, "No window test is built from %s\n", argv[1]);
        return 2;
    }
    int failed = 0;
    for (auto& [file, entry] : Entries()) {
        std::vector<char*> args(argv, argv + argc);
        args.push_back(nullptr);
        if (entry(argc, args.data()) != 0) ++failed;
    }
    return failed == 0 ? 0 : 1;
}
