#pragma once
// A view over a buffer with a known character cell (10 x 20 pixels) and a client area of 40 columns and 10
// rows right of the margin, with a clipboard in memory.

#include "studio/shell/dialogs/SearchProfile.h"
#include "studio/text_editor/TextEditActions.h"
#include "studio/text_editor/TextViewModel.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace studio {

class MemoryClipboard : public TextClipboard {
public:
    bool HasText() const override { return text.has_value(); }
    bool SetText(const std::string& value) override {
        if (refuse) {
            return false;
        }
        text = value;
        return true;
    }
    std::optional<std::string> GetText() const override { return text; }

    std::optional<std::string> text;
    bool refuse = false;
};

class TextViewFixture : public testing::Test {
protected:
    static constexpr int CharWidth = 10;
    static constexpr int LineHeight = 20;

    TextViewFixture() {
        view.SetCharMetrics(CharWidth, LineHeight);
        view.SetClientSize(TextViewModel::MarginWidth + 40 * CharWidth, 10 * LineHeight);
        view.SetClipboard(&clipboard);
        view.SetProjectChangedHandler([this] { ++projectChanges; });
    }

    // The text, CR LF between lines, as a freshly opened file: nothing to undo.
    void Load(const std::string& text) {
        std::string path = testing::TempDir() + "textviewXXXXXX";
        const int fd = ::mkstemp(path.data());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(fd);
        buffer.FreeAll();
        ASSERT_TRUE(buffer.LoadFromFile(path));
        std::remove(path.c_str());
        view.AttachToBuffer(&buffer);
    }

    std::string Text() const {
        return buffer.GetText(0, 0, buffer.GetLineCount() - 1, buffer.GetLineLength(buffer.GetLineCount() - 1));
    }

    // The point of a place's left edge, in the middle of its row; plus dx pixels.
    ClientPoint PointAt(TextPosition position, int dx = 0) const {
        const ClientPoint point = view.TextToClient(position);
        return {point.x + dx, point.y + LineHeight / 2};
    }

    void Type(std::string_view text) {
        for (const char character : text) {
            view.OnChar(static_cast<unsigned char>(character));
        }
    }

    std::pair<TextPosition, TextPosition> Selection() const {
        TextPosition start;
        TextPosition end;
        view.GetSelection(start, end);
        return {start, end};
    }

    CSTTextBuffer buffer;
    TextViewModel view;
    MemoryClipboard clipboard;
    int projectChanges = 0;
};

} // namespace studio
