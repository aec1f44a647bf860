#pragma once
// A scripted source of uniform draws for breeding tests: the given values in turn, then the last
// one again and again; `Count` tells how many were taken.
#include <memory>
#include <vector>

#include "tools/genetics_breeding.h"

namespace qorvane {

struct ScriptedDraws {
    explicit ScriptedDraws(std::vector<double> values)
        : state(std::make_shared<State>(State{std::move(values), 0})) {}

    UniformSource Source() const {
        return [s = state] {
            double r =
                s->values.empty() ? 0.0 : s->values[std::min(s->taken, s->values.size() - 1)];
            ++s->taken;
            return r;
        };
    }
    size_t Count() const { return state->taken; }

    struct State {
        std::vector<double> values;
        size_t taken;
    };
    std::shared_ptr<State> state;
};

}  // namespace qorvane
