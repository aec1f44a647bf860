#pragma once
// A parameter list: every parameter of the item being edited in one mode as a flat table of
// rows, each with its name, range, the page and parameter number under which the instrument
// takes it, its current value and that value as text, gathered under group header rows. The
// table is indexed by entry number; numbers between the groups and rows hold nothing.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace qorvane {

struct ParameterListRow {
    std::string name;
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    // The parameter number of the change that sends the row. A row without one has no address
    // in its mode and is never sent (its page then plays no part); blank effect rows have none.
    std::optional<int> parameter;
    // The current raw value, signed, in the form in which it is sent; 0 until the first fill.
    int value = 0;
    std::string display;
};

// A group's rows are the row entries from `firstRow` to `lastRow`; a group whose last row lies
// below its first row has none.
struct GroupHeaderRow {
    std::string title;
    int firstRow = 0;
    int lastRow = 0;
};

class ParameterList {
  public:
    // Writes an entry whole, replacing whatever stood at that number.
    void Put(int entry, GroupHeaderRow header) { entries_[entry] = std::move(header); }
    void Put(int entry, ParameterListRow row) { entries_[entry] = std::move(row); }

    // The entry at a number when it is of that kind, else nullptr.
    const ParameterListRow* Row(int entry) const;
    ParameterListRow* Row(int entry);
    const GroupHeaderRow* Header(int entry) const;

    bool Has(int entry) const { return entries_.count(entry) != 0; }
    std::size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

    // Writes the value and display text of an existing row; a number that holds no row is left
    // alone, so a fill never creates rows in a list that has not been built.
    void SetValue(int entry, int value, std::string display);

  private:
    std::map<int, std::variant<GroupHeaderRow, ParameterListRow>> entries_;
};

}  // namespace qorvane
