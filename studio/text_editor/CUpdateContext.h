#pragma once
// How a stored place moves after an edit of the text: the buffer hands one of these to its view with every
// insertion and deletion, and the view moves its caret, selection and other places with it.

#include "studio/text_editor/TextPosition.h"

namespace studio {

class CUpdateContext {
public:
    virtual ~CUpdateContext() = default;
    virtual void RecalcPoint(TextPosition& point) const = 0;
};

class CInsertContext : public CUpdateContext {
public:
    CInsertContext(TextPosition start, TextPosition end) : start_(start), end_(end) {}
    void RecalcPoint(TextPosition& point) const override;

private:
    TextPosition start_;
    TextPosition end_;
};

class CDeleteContext : public CUpdateContext {
public:
    CDeleteContext(TextPosition start, TextPosition end) : start_(start), end_(end) {}
    void RecalcPoint(TextPosition& point) const override;

private:
    TextPosition start_;
    TextPosition end_;
};

} // namespace studio
