#include "studio/fbd_model/FbdStyleGroups.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace studio {

using fbdformat::FbdRecord;

int32_t ToSchemeUnits(float stored) {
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
    JoinedName(std::string_view prefix, std::string_view name) {
        if (prefix.size() + name.size() > short_.size()) {
            long_ = FieldName(prefix, name);
            view_ = long_;
            return;
        }
        std::copy(name.begin(), name.end(), std::copy(prefix.begin(), prefix.end(), short_.begin()));
        view_ = std::string_view(short_.data(), prefix.size() + name.size());
    }
    JoinedName(const JoinedName&) = delete;
    JoinedName& operator=(const JoinedName&) = delete;

    operator std::string_view() const { return view_; }

private:
    std::array<char, 64> short_;
    std::string long_;
    std::string_view view_;
};

} // namespace

bool HasField(const FbdRecord& record, std::string_view field) {
    return record.Table().FindField(field) != nullptr;
}

FbdPen ReadPen(const FbdRecord& record, std::string_view prefix) {
    return {record.GetInt(JoinedName(prefix, "LineColor")), record.GetInt(JoinedName(prefix, "LineWidth")),
            record.GetInt(JoinedName(prefix, "LineStyle"))};
}

void WritePen(FbdRecord& record, std::string_view prefix, const FbdPen& pen) {
    record.SetInt(JoinedName(prefix, "LineColor"), pen.color);
    record.SetInt(JoinedName(prefix, "LineWidth"), pen.width);
    record.SetInt(JoinedName(prefix, "LineStyle"), pen.style);
}

FbdBrush ReadBrush(const FbdRecord& record, std::string_view prefix) {
    return {record.GetInt(JoinedName(prefix, "FillColor")), record.GetInt(JoinedName(prefix, "FillStyle"))};
}

void WriteBrush(FbdRecord& record, std::string_view prefix, const FbdBrush& brush) {
    record.SetInt(JoinedName(prefix, "FillColor"), brush.color);
    record.SetInt(JoinedName(prefix, "FillStyle"), brush.style);
}

FbdFont ReadFont(const FbdRecord& record, std::string_view prefix) {
    FbdFont font;
    font.color = record.GetInt(JoinedName(prefix, "Color"));
    font.face = record.GetText(JoinedName(prefix, "Font"));
    const JoinedName language(prefix, "Lang");
    if (HasField(record, language))
        font.language = record.GetInt(language);
    font.style = record.GetInt(JoinedName(prefix, "Style"));
    font.alignment = record.GetInt(JoinedName(prefix, "Allign"));
    font.height = ToSchemeUnits(record.GetFloat(JoinedName(prefix, "Height")));
    return font;
}

void WriteFont(FbdRecord& record, std::string_view prefix, const FbdFont& font) {
    record.SetInt(JoinedName(prefix, "Color"), font.color);
    record.SetText(JoinedName(prefix, "Font"), font.face);
    const JoinedName language(prefix, "Lang");
    if (HasField(record, language))
        record.SetInt(language, font.language);
    record.SetInt(JoinedName(prefix, "Style"), font.style);
    record.SetInt(JoinedName(prefix, "Allign"), font.alignment);
    record.SetFloat(JoinedName(prefix, "Height"), static_cast<float>(font.height));
}

} // namespace studio
