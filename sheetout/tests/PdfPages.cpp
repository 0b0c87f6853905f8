/*
 * Counts the pages of a PDF by searching its raw bytes, so the page objects must be stored
 * uncompressed with this exact spacing; an unreadable file gives 0.
 */
#include "PdfPages.h"

#include <fstream>
#include <iterator>

namespace sheetout {

int CountPdfPages(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string marker = "/Type /Page";
    int pages = 0;
    for (auto at = content.find(marker); at != std::string::npos; at = content.find(marker, at + 1)) {
        if (content.compare(at + marker.size(), 1, "s") != 0)
            ++pages;
    }
    return pages;
}

} // namespace sheetout
