/*
 * Looks up and updates entries of the list's map. The typed lookups answer nullptr both for a
 * number that holds nothing and for one that holds the other kind of entry, and `SetValue` relies
 * on that to pass over headers.
 */
#include "paramlist/parameter_list.h"

namespace qorvane {

const ParameterListRow* ParameterList::Row(int entry) const {
    auto it = entries_.find(entry);
    return it == entries_.end() ? nullptr : std::get_if<ParameterListRow>(&it->second);
}

ParameterListRow* ParameterList::Row(int entry) {
    auto it = entries_.find(entry);
    return it == entries_.end() ? nullptr : std::get_if<ParameterListRow>(&it->second);
}

const GroupHeaderRow* ParameterList::Header(int entry) const {
    auto it = entries_.find(entry);
    return it == entries_.end() ? nullptr : std::get_if<GroupHeaderRow>(&it->second);
}

void ParameterList::SetValue(int entry, int value, std::string display) {
    ParameterListRow* row = Row(entry);
    if (!row) return;
    row->value = value;
    row->display = std::move(display);
}

}  // namespace qorvane
