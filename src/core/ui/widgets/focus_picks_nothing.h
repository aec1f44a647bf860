#pragma once
// The focus arriving in a list or grid picks nothing. Qt gives a view that has no current item
// its first one as the focus arrives (unless by a click), and reports that as a move onto the
// item: a bank grid would pick its first program when EDIT hides the grid before it or Tab
// passes through, a list would choose its first entry as it pops up. Only the user's press or
// step makes an item current; a view the focus reaches without one stays without until then
// (the first arrow key steps onto its first item).
//
// The rule is one filter on the application, installed by the window shell.

namespace qorvane {

void FocusPicksNothing();

}  // namespace qorvane
