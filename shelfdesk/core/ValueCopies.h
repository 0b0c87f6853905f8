#pragma once
// Plain copies of functions, arguments and results, with no link to a library: what the clipboard holds and what
// the dialogs edit.

#include <cstdint>
#include <string>
#include <vector>

namespace shelfdesk {

struct FuncArgData {
    std::string name;
    std::uint16_t type = 0;
    int hasDefault = 0;
    std::string defaultText;
};

struct FuncRetData {
    std::string name;
    std::uint16_t type = 0;
};

struct FunctionData {
    std::uint32_t number = 0;
    std::string name1;
    std::string name2;
    std::string description;
    std::string executeName;
    int isNumbering = 0;
    int isArgsCountIndefinite = 0;
    int isRetsCountIndefinite = 0;
    std::vector<FuncArgData> args;
    std::vector<FuncRetData> rets;
};

} // namespace shelfdesk
