#pragma once
// The trend file "trendcfg.xml": the whole model written as one document in code page 866, and read back by
// item names, so that item order and extra items do not matter and absent items read as 0 or empty.

#include "curvesheet/CheckXML_DTD_presence.h"
#include "curvesheet/TrendConfig.h"

#include <string>
#include <string_view>

namespace curvesheet {

class CXML_Trends {
public:
    static constexpr const char* Encoding = "cp866";

    // The file's bytes for the model.
    static std::string Write(const TrendConfig& config);
    // Fills the model from a file's bytes that satisfy the document type text; false when the text does not
    // load (the model is then untouched) or lacks the "Global Setup" or "Plotters" table.
    static bool Read(std::string_view text, std::string_view documentType, TrendConfig& config);

    // Writes the model to its file through a temporary file, so that a failure leaves the previous file whole.
    // False when the program's document type is missing (nothing written) or the file cannot be written; the
    // user has been told either way.
    static bool Save(const TrendConfig& config, const CheckXML_DTD_presence& check);
    // Reads the model's file, validated against the document type beside it; see Read.
    static bool Load(TrendConfig& config, const CheckXML_DTD_presence& check);
};

} // namespace curvesheet
