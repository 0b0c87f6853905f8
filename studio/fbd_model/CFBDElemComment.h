#pragma once
// A comment: a box of word-wrapped text that takes no part in the program.

#include "studio/fbd_model/CFBDTextElement.h"

#include <memory>
#include <string>

namespace studio {

class CFBDElemComment final : public CFBDTextElement {
public:
    CFBDElemComment(const fbdformat::FbdRecord& style, const fbdformat::FbdRecord& record);
    CFBDElemComment(const fbdformat::FbdRecord& style, const CFBDElemComment& source);
    CFBDElemComment(NewElement, const fbdformat::FbdRecord& style, std::string text);
    CFBDElemComment(const CFBDElemComment&) = delete;
    // A new comment lies on the scheme itself, at level 0.
    static std::unique_ptr<CFBDElemComment> CreateNew(const fbdformat::FbdRecord& style, std::string text);

    void Accept(CFBDSchemeVisitor& visitor) override;
    const std::string& GetCommentText() const { return text_; }
    void SetCommentText(std::string text) { text_ = std::move(text); }

protected:
    void ReadFields(const fbdformat::FbdRecord& record) override;
    void WriteFields(fbdformat::FbdRecord& record) const override;

private:
    std::string text_;
};

} // namespace studio
