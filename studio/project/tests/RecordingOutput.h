#pragma once
// An output window that keeps, in order, what the project commands did to it: "clear 1", "append 1", "reset 1",
// and every line with the place of a located one.

#include "studio/project/ProjectOutput.h"

#include <string>
#include <vector>

namespace studio {

class RecordingOutput : public ProjectOutput {
public:
    struct Line {
        std::int32_t flags;
        std::string text;
        std::string file;
        std::int32_t first = -1;
        std::int32_t second = -1;
    };

    void ClearOutput(std::int32_t flags) override { events.push_back("clear " + std::to_string(flags)); }
    void SetOutputAppendMode(std::int32_t flags) override { events.push_back("append " + std::to_string(flags)); }
    void ResetOutputAppendMode(std::int32_t flags) override { events.push_back("reset " + std::to_string(flags)); }
    void OutputText(std::int32_t flags, const std::string& text) override {
        events.push_back(text);
        lines.push_back({flags, text, {}});
    }
    void OutputLocatedText(std::int32_t flags, const std::string& text, const std::string& file,
                           std::unique_ptr<CErrorInfo> place) override {
        events.push_back(text);
        lines.push_back({flags, text, file, place ? place->first : -1, place ? place->second : -1});
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Line& line : lines)
            texts.push_back(line.text);
        return texts;
    }

    std::vector<std::string> events;
    std::vector<Line> lines;
};

} // namespace studio
