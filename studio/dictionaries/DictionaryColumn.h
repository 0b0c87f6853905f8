#pragma once
// One column of a dictionary: what the dictionary view shows in its header and how it treats the column's
// values. The view finds the name, type, value and comment columns by their kind.

#include "studio/dictionaries/DictionaryValue.h"

#include <cstdint>
#include <string>

namespace studio {

enum class DictionaryColumnKind : std::int32_t { Name = 1, Value = 2, Type = 3, SizeOrNumber = 4, Comment = 5 };

class DictionaryColumn {
public:
    DictionaryColumn(std::string caption, DictionaryValueType valueType, std::int32_t width, DictionaryColumnKind kind)
        : caption_(std::move(caption)), valueType_(valueType), width_(width), kind_(kind) {}

    const std::string& GetCaption() const { return caption_; }
    DictionaryValueType GetValueType() const { return valueType_; }
    // The size of the column's table field: 64 for a text, 4 for an integer.
    std::int32_t GetWidth() const { return width_; }
    DictionaryColumnKind GetKind() const { return kind_; }

private:
    std::string caption_;
    DictionaryValueType valueType_;
    std::int32_t width_;
    DictionaryColumnKind kind_;
};

} // namespace studio
