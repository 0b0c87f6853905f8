// libFuzzer entry over the trend file reader: the input is a trend file, validated against the editor's document
// type; what it reads is written and read once more, as a save after the load would.

#include "curvesheet/CXML_Trends.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string& DocumentType() {
    static const std::string text = [] {
        std::ifstream file(CURVESHEET_DTD, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }();
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    curvesheet::TrendConfig config;
    if (curvesheet::CXML_Trends::Read(std::string_view(reinterpret_cast<const char*>(data), size), DocumentType(),
                                      config)) {
        curvesheet::TrendConfig again;
        curvesheet::CXML_Trends::Read(curvesheet::CXML_Trends::Write(config), DocumentType(), again);
    }
    return 0;
}
