// Writes the keyboard page of the help: the page as it stands in the sources, its table given one row per command
// of the IDE's menus that has default keys, as the command registry gives them.
//
//   velmor_help_keys <page> <written page>

#include "studio/shell/FrameCommandTable.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr std::string_view Rows = "<!-- menu keys -->\n";

std::string MenuKeyRows() {
    std::string rows;
    for (const studio::FrameCommand& command : studio::FrameCommandList()) {
        if (command.keys != nullptr) {
            rows += std::string("<tr><td>") + command.menu + "</td><td>" + studio::MenuText(command) + "</td><td>" +
                    command.keys + "</td></tr>\n";
        }
    }
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: velmor_help_keys <page> <written page>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream page;
    page << in.rdbuf();
    std::string text = page.str();
    const std::size_t place = text.find(Rows);
    if (!in || place == std::string::npos) {
        std::cerr << argv[1] << ": no place for the table's rows\n";
        return 1;
    }
    text.replace(place, Rows.size(), MenuKeyRows());
    std::ofstream out(argv[2], std::ios::binary);
    out << text;
    return out.good() ? 0 : 1;
}
