#include "studio/fbd_model/FbdStyleGroups.h"

#include <algorithm>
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

bool HasField(const FbdRecord& record, std::string_view field) {
    return record.Table().FindField(field) != nullptr;
}

FbdPen ReadPen(const FbdRecord& record, std::string_view prefix) {
    return {record.GetInt(FieldName(prefix, "LineColor")), record.GetInt(FieldName(prefix, "LineWidth")),
            record.GetInt(FieldName(prefix, "LineStyle"))};
}

void WritePen(FbdRecord& record, std::string_view prefix, const FbdPen& pen) {
    record.SetInt(FieldName(prefix, "LineColor"), pen.color);
    record.SetInt(FieldName(prefix, "LineWidth"), pen.width);
    record.SetInt(FieldName(prefix, "LineStyle"), pen.style);
}

FbdBrush ReadBrush(const FbdRecord& record, std::string_view prefix) {
    return {record.GetInt(FieldName(prefix, "FillColor")), record.GetInt(FieldName(prefix, "FillStyle"))};
}

void WriteBrush(FbdRecord& record, std::string_view prefix, const FbdBrush& brush) {
    record.SetInt(FieldName(prefix, "FillColor"), brush.color);
    record.SetInt(FieldName(prefix, "FillStyle"), brush.style);
}

FbdFont ReadFont(const FbdRecord& record, std::string_view prefix) {
    FbdFont font;
    font.color = record.GetInt(FieldName(prefix, "Color"));
    font.face = record.GetText(FieldName(prefix, "Font"));
    const std::string language = FieldName(prefix, "Lang");
    if (HasField(record, language))
        font.language = record.GetInt(language);
    font.style = record.GetInt(FieldName(prefix, "Style"));
    font.alignment = record.GetInt(FieldName(prefix, "Allign"));
    font.height = ToSchemeUnits(record.GetFloat(FieldName(prefix, "Height")));
    return font;
}

void WriteFont(FbdRecord& record, std::string_view prefix, const FbdFont& font) {
    record.SetInt(FieldName(prefix, "Color"), font.color);
    record.SetText(FieldName(prefix, "Font"), font.face);
    const std::string language = FieldName(prefix, "Lang");
    if (HasField(record, language))
        record.SetInt(language, font.language);
    record.SetInt(FieldName(prefix, "Style"), font.style);
    record.SetInt(FieldName(prefix, "Allign"), font.alignment);
    record.SetFloat(FieldName(prefix, "Height"), static_cast<float>(font.height));
}

} // namespace studio
