/*
 * Moves pens, brushes and fonts between plain structs and the fields of a stored record. Each
 * reader and writer joins the caller's prefix to a fixed field name, looks the field up in the
 * record's table through StyleField and then gets or sets its value. A reader and its writer must
 * name the same fields, or a style would not survive being written and read back. Font heights are
 * floats in the record and pass through ToSchemeUnits on reading.
 */
#include "studio/fbd_model/FbdStyleGroups.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace studio {

using fbdformat::FbdRecord;

// 12.9 gives 12 and -12.9 gives -12, while 3e9 is held to 16777216.
int32_t ToSchemeUnits(float stored) {
    // This test must come first: clamp would let a NaN through, and converting one to an integer
    // is undefined.
    if (std::isnan(stored))
        return 0;
    const float limit = static_cast<float>(MaxSchemeCoordinate);
    return static_cast<int32_t>(std::clamp(stored, -limit, limit));
}

std::string FieldName(std::string_view prefix, std::string_view name) {
    std::string field(prefix);
    field += name;
    return field;
}

namespace {

// A field name joined from a style prefix and a field's own name, kept on the stack: the fields of every element
// are read this way when a scheme is loaded.
class JoinedName {
public:
    // "FBDExit" and "LineColor" take 16 of the 64 characters; only a longer name falls back to a
    // heap string.
    JoinedName(std::string_view prefix, std::string_view name) {
        if (prefix.size() + name.size() > short_.size()) {
            long_ = FieldName(prefix, name);
            view_ = long_;
            return;
        }
        // The inner copy returns the end of the prefix, which is where the outer one puts the
        // name.
        std::copy(name.begin(), name.end(), std::copy(prefix.begin(), prefix.end(), short_.begin()));
        view_ = std::string_view(short_.data(), prefix.size() + name.size());
    }
    // The view points into the object's own storage, so a copy would still refer to the original's
    // characters.
    JoinedName(const JoinedName&) = delete;
    JoinedName& operator=(const JoinedName&) = delete;

    operator std::string_view() const { return view_; }

private:
    std::array<char, 64> short_;
    std::string long_;
    std::string_view view_;
};

} // namespace

const fbdformat::FbdFieldDefinition& StyleField(const FbdRecord& record, std::string_view prefix,
                                                std::string_view name) {
    // The joined name lives only until this statement ends.
    return record.FieldNamed(JoinedName(prefix, name));
}

bool HasField(const FbdRecord& record, std::string_view field) {
    return record.Table().FindField(field) != nullptr;
}

FbdPen ReadPen(const FbdRecord& record, std::string_view prefix) {
    // The values fill FbdPen by position, so their order must follow its members.
    return {record.GetInt(StyleField(record, prefix, "LineColor")),
            record.GetInt(StyleField(record, prefix, "LineWidth")),
            record.GetInt(StyleField(record, prefix, "LineStyle"))};
}

void WritePen(FbdRecord& record, std::string_view prefix, const FbdPen& pen) {
    record.SetInt(StyleField(record, prefix, "LineColor"), pen.color);
    record.SetInt(StyleField(record, prefix, "LineWidth"), pen.width);
    record.SetInt(StyleField(record, prefix, "LineStyle"), pen.style);
}

FbdBrush ReadBrush(const FbdRecord& record, std::string_view prefix) {
    return {record.GetInt(StyleField(record, prefix, "FillColor")),
            record.GetInt(StyleField(record, prefix, "FillStyle"))};
}

void WriteBrush(FbdRecord& record, std::string_view prefix, const FbdBrush& brush) {
    record.SetInt(StyleField(record, prefix, "FillColor"), brush.color);
    record.SetInt(StyleField(record, prefix, "FillStyle"), brush.style);
}

FbdFont ReadFont(const FbdRecord& record, std::string_view prefix) {
    FbdFont font;
    font.color = record.GetInt(StyleField(record, prefix, "Color"));
    font.face = record.GetText(StyleField(record, prefix, "Font"));
    // Looked up with FindField, which gives null for a missing field, so the language keeps its
    // default of 0.
    if (const fbdformat::FbdFieldDefinition* language = record.Table().FindField(JoinedName(prefix, "Lang")))
        font.language = record.GetInt(*language);
    font.style = record.GetInt(StyleField(record, prefix, "Style"));
    font.alignment = record.GetInt(StyleField(record, prefix, "Allign"));
    font.height = ToSchemeUnits(record.GetFloat(StyleField(record, prefix, "Height")));
    return font;
}

void WriteFont(FbdRecord& record, std::string_view prefix, const FbdFont& font) {
    record.SetInt(StyleField(record, prefix, "Color"), font.color);
    record.SetText(StyleField(record, prefix, "Font"), font.face);
    if (const fbdformat::FbdFieldDefinition* language = record.Table().FindField(JoinedName(prefix, "Lang")))
        record.SetInt(*language, font.language);
    record.SetInt(StyleField(record, prefix, "Style"), font.style);
    record.SetInt(StyleField(record, prefix, "Allign"), font.alignment);
    record.SetFloat(StyleField(record, prefix, "Height"), static_cast<float>(font.height));
}

} // namespace studio
