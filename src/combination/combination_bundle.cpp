#include "combination/combination_bundle.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "app/app_state.h"

namespace qorvane {

namespace {

Bytes OpeningTag(int timbre) { return "p_r_o_g_" + std::string(1, static_cast<char>(timbre)) + ">"; }
Bytes ClosingTag(int timbre) { return "<p_r_o_g_" + std::string(1, static_cast<char>(timbre)); }

std::string FourDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%04d", std::clamp(n, 0, HighestArrangementItem));
    return text;
}

// The bytes between the first `open` and the first `close`, when `open` comes first; otherwise
// nothing.
Bytes Between(std::string_view text, std::string_view open, std::string_view close) {
    const size_t at = text.find(open);
    const size_t end = text.find(close);
    if (at == std::string_view::npos || end == std::string_view::npos) return {};
    if (end < at + open.size()) return {};
    return Bytes(text.substr(at + open.size(), end - at - open.size()));
}

}  // namespace

std::optional<std::array<Bytes, 8>> BundlePrograms(std::string_view bundle, long recordLength,
                                                  long programLength) {
    if (recordLength < 0 || programLength < 0 ||
        bundle.size() < static_cast<size_t>(recordLength))
        return std::nullopt;
    const BundleBlocks blocks =
        WalkBundleBlocks(bundle, static_cast<size_t>(recordLength), programLength);
    if (blocks.end != bundle.size()) return std::nullopt;
    std::array<Bytes, 8> programs;
    for (int t = 0; t < 8; ++t) {
        const size_t at = blocks.first[static_cast<size_t>(t)];
        if (at != std::string_view::npos)
            programs[static_cast<size_t>(t)] =
                Bytes(bundle.substr(at, static_cast<size_t>(programLength)));
    }
    return programs;
}

BundleBlocks WalkBundleBlocks(std::string_view text, size_t at, long programLength) {
    BundleBlocks blocks;
    blocks.first.fill(std::string_view::npos);
    const size_t program = static_cast<size_t>(std::max(0L, programLength));
    const size_t whole = program + 2 * BundleTagLength;
    while (at < text.size() && text[at] == 'p') {
        const std::string_view rest = text.substr(at);
        const int timbre = rest.size() > 8 ? static_cast<unsigned char>(rest[8]) : -1;
        // What begins like a block but ends with the text is a block cut short.
        if (rest.size() < whole) {
            const std::string_view opening = "p_r_o_g_";
            if (opening.substr(0, std::min(rest.size(), opening.size())) ==
                    rest.substr(0, std::min(rest.size(), opening.size())))
                blocks.cut = true;
            break;
        }
        if (timbre > 7 || rest.substr(0, BundleTagLength) != OpeningTag(timbre) ||
            rest.substr(BundleTagLength + program, BundleTagLength) != ClosingTag(timbre))
            break;
        size_t& first = blocks.first[static_cast<size_t>(timbre)];
        if (first == std::string_view::npos) first = at + BundleTagLength;
        at += whole;
    }
    blocks.end = at;
    return blocks;
}

Bytes GetTimbreProgramFromBundle(std::string_view bundle, int timbre, long programLength) {
    if (timbre < 0 || timbre > 7 || programLength <= 0) return {};
    // A record is shorter than a block, so what is left over after whole blocks is the record:
    // a bundle that reads that way is walked block by block, and no text inside a name can be
    // taken for a tag.
    const long block = programLength + 2 * BundleTagLength;
    const long record = static_cast<long>(bundle.size()) % block;
    if (const auto programs = BundlePrograms(bundle, record, programLength))
        return (*programs)[static_cast<size_t>(timbre)];
    // Anything else was not written whole by this system: the first tags found decide.
    Bytes program = Between(bundle, OpeningTag(timbre), ClosingTag(timbre));
    if (static_cast<long>(program.size()) != programLength) return {};
    return program;
}

Bytes MakeBundleBlock(int timbre, const Bytes& program) {
    return OpeningTag(timbre) + program + ClosingTag(timbre);
}

Bytes SetBundleProgram(std::string_view bundle, const Bytes& program, int timbre,
                       long recordLength, long programLength) {
    Bytes out = GetSpan(bundle, 1, recordLength);
    for (int t = 0; t < 8; ++t) {
        const Bytes p =
            t == timbre ? program : GetTimbreProgramFromBundle(bundle, t, programLength);
        if (!p.empty()) out += MakeBundleBlock(t, p);
    }
    return out;
}

Bytes MakeCombinationArrangement(int n, std::string_view bundle) {
    const std::string digits = FourDigits(n);
    return ">c_arr" + digits + Bytes(bundle) + "<c_arr" + digits;
}

Bytes GetArrangementItem(int n, std::string_view text) {
    if (n < 0 || n > HighestArrangementItem) return {};
    const std::string digits = FourDigits(n);
    return Between(text, ">c_arr" + digits, "<c_arr" + digits);
}

std::vector<Bytes> ReadArrangementItems(std::string_view text) {
    // The first opening and closing tag of every number. A tag's "c_arr" never starts inside
    // another tag (the digits hold no "c"), so visiting every "c_arr" finds every tag.
    constexpr size_t none = std::string_view::npos;
    std::vector<size_t> opens(HighestArrangementItem + 1, none), closes(opens);
    for (size_t at = text.find("c_arr", 1); at != none; at = text.find("c_arr", at + 5)) {
        const char kind = text[at - 1];
        if ((kind != '>' && kind != '<') || at + 9 > text.size()) continue;
        int n = 0;
        bool digits = true;
        for (size_t i = at + 5; i < at + 9; ++i) {
            if (text[i] < '0' || text[i] > '9') digits = false;
            n = n * 10 + (text[i] - '0');
        }
        if (!digits) continue;
        std::vector<size_t>& first = kind == '>' ? opens : closes;
        if (first[static_cast<size_t>(n)] == none) first[static_cast<size_t>(n)] = at - 1;
    }
    std::vector<Bytes> items;
    for (size_t n = 0; n <= HighestArrangementItem; ++n) {
        if (opens[n] == none || closes[n] == none || closes[n] < opens[n] + ArrangementTagLength)
            break;
        items.push_back(Bytes(text.substr(opens[n] + ArrangementTagLength,
                                          closes[n] - opens[n] - ArrangementTagLength)));
    }
    return items;
}

std::optional<std::vector<Bytes>> WalkArrangementItems(std::string_view file, long recordLength,
                                                       long programLength, std::string* refusal) {
    using Items = std::optional<std::vector<Bytes>>;
    const auto refuse = [refusal](std::string why) -> Items {
        if (refusal) *refusal = std::move(why);
        return std::nullopt;
    };
    constexpr std::string_view OpeningTag = ">c_arr", ClosingTag = "<c_arr";
    const size_t recordSize = static_cast<size_t>(std::max(0L, recordLength));
    const size_t tag = ArrangementTagLength;
    std::vector<Bytes> items;
    const auto cut = [&] {
        return refuse(items.empty() ? std::string("cut inside its first item")
                                    : "cut after item " + std::to_string(items.size()));
    };
    const auto damaged = [&] {
        return refuse("item " + std::to_string(items.size() + 1) + " is no whole combination");
    };
    // Whether the bytes from `at` agree with `text` as far as they go; `ends` when the file ends
    // before the whole of `text`.
    const auto begins = [&](size_t at, std::string_view text, bool& ends) {
        const std::string_view there = file.substr(std::min(at, file.size()), text.size());
        ends = there.size() < text.size();
        return there == text.substr(0, there.size());
    };
    // A file that ends with a whole closing tag was not cut: an item in it is wrong inside.
    const bool closedAtEnd =
        file.size() >= tag && file.substr(file.size() - tag, ClosingTag.size()) == ClosingTag;
    size_t at = 0;
    while (at < file.size()) {
        bool ends = false;
        if (!begins(at, OpeningTag, ends)) return damaged();
        if (ends) return cut();
        const size_t record = at + tag;
        if (record + recordSize > file.size()) return closedAtEnd ? damaged() : cut();
        const BundleBlocks blocks = WalkBundleBlocks(file, record + recordSize, programLength);
        if (blocks.cut) return closedAtEnd ? damaged() : cut();
        if (!begins(blocks.end, ClosingTag, ends)) return damaged();
        if (ends || blocks.end + tag > file.size()) return cut();
        items.emplace_back(file.substr(record, blocks.end - record));
        at = blocks.end + tag;
    }
    return items;
}

void ConnectCombinationBundles(AppState& state) {
    state.hooks.GetTimbreProgramFromBundle = [&state](const Bytes& bundle, int timbre) {
        return GetTimbreProgramFromBundle(bundle, timbre, state.model.ProgramRecordSize);
    };
}

}  // namespace qorvane
