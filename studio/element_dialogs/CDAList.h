#pragma once
// One data array as the numbering dialog holds it: where the editor put it, its name and its entries.

#include "studio/element_dialogs/DataArrayEntries.h"

namespace studio {

struct CDAList {
    int index = 0;
    std::string name;
    int count = 0;
    DataArrayEntries numbers;
};

// A variable of a database kind as the variable list shows it.
struct DataArrayDbRow {
    int number = 0;
    std::string position;
    std::string name1;
    std::string name2;
};

// An array variable of the project, whose indexes the variable list offers.
struct DataArrayVariable {
    std::string name;
    int size = 0;
};

} // namespace studio
