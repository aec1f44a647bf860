#pragma once
// Test helpers for the editors' engines: an observer that records every notification on the
// editor channel, and a state prepared for the Program editor.
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/app_state.h"
#include "core/editor_notify.h"
#include "core/model/name_tables.h"
#include "program/program_descriptors.h"

namespace qorvane::testing {

class EditorRecorder : public EditorObserver {
  public:
    struct Con {
        int index, value;
        std::string caption;
    };
    struct Op {
        EditorView view;
        ViewOperation op;
        int slot;
    };

    explicit EditorRecorder(AppState& state) : state_(state) { AddEditorObserver(state_, this); }
    ~EditorRecorder() override { RemoveEditorObserver(state_, this); }

    void ControlChanged(const ControlChange& c) override { changes.push_back(c); }
    void UpdateCon(int index, int value, const std::string& caption) override {
        cons.push_back({index, value, caption});
    }
    void ViewOperationRequested(EditorView view, ViewOperation op, int slot) override {
        ops.push_back({view, op, slot});
    }

    void Clear() {
        changes.clear();
        cons.clear();
        ops.clear();
    }

    // The last notification of that kind for (view, control, index), if any.
    std::optional<ControlChange> Last(EditorView view, const std::string& control, int index,
                                      ControlChange::Kind kind, int slot = -1) const {
        for (auto it = changes.rbegin(); it != changes.rend(); ++it)
            if (it->view == view && it->control == control && it->index == index &&
                it->kind == kind && it->slot == slot)
                return *it;
        return std::nullopt;
    }
    std::optional<std::string> Caption(EditorView view, const std::string& control, int index,
                                       int slot = -1) const {
        auto c = Last(view, control, index, ControlChange::Kind::Caption, slot);
        return c ? std::optional<std::string>(c->text) : std::nullopt;
    }
    std::optional<int> Value(EditorView view, const std::string& control, int index,
                             ControlChange::Kind kind = ControlChange::Kind::Value,
                             int slot = -1) const {
        auto c = Last(view, control, index, kind, slot);
        return c ? std::optional<int>(c->value) : std::nullopt;
    }
    bool HasOp(EditorView view, ViewOperation op) const {
        return std::any_of(ops.begin(), ops.end(),
                           [&](const Op& o) { return o.view == view && o.op == op; });
    }
    size_t CountKind(ControlChange::Kind kind) const {
        return static_cast<size_t>(
            std::count_if(changes.begin(), changes.end(),
                          [&](const ControlChange& c) { return c.kind == kind; }));
    }

    std::vector<ControlChange> changes;
    std::vector<Con> cons;
    std::vector<Op> ops;

  private:
    AppState& state_;
};

// A state ready for the Program editor: the model set up, the name tables and descriptor tables
// built. Pattern and kit names, which belong to a subsystem not built yet, answer "Name(value)"
// so that a test sees which lookup a caption came from.
inline void PrepareProgramState(AppState& state) {
    SetUpModel(state, "99");
    BuildProgramNameTables(state.names);
    BuildProgramDescriptorTables(state);
    state.hooks.ArpPatternName = [](const CoreState&, int p) {
        return "ArpPatternName(" + std::to_string(p) + ")";
    };
    state.hooks.DrumKitName = [](const CoreState&, int k) {
        return "DrumKitName(" + std::to_string(k) + ")";
    };
}

}  // namespace qorvane::testing
