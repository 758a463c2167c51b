#pragma once
// The program's object and user tables: by them the kit's loader makes the
// objects that the screen file names by class identifier, and finds the user
// function "callback" by name.
//
// The tables are static and live for the whole run; nobody owns them.

#include "kit/object.h"

namespace kvt {

// The kit's classes, then the program's own field classes (3500 and up), ended
// by the row of value -1. A class not in it yet is left out of a window when
// loaded (and reported to the layout audit).
const UI_ITEM* ProgramObjectTable();
// The one user function, "callback", ended by the row of value -1.
const UI_ITEM* ProgramUserTable();

}  // namespace kvt
