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
    // Fills the model from a file's bytes that satisfy the document type text. False, with the reason in
    // `failure` when given, when the text does not load (the model is then untouched) or lacks the "Plotters"
    // table; a missing "Global Setup" table leaves the archive path as it was.
    static bool Read(std::string_view text, std::string_view documentType, TrendConfig& config,
                     std::string* failure = nullptr);

    // Writes the model to its file through a temporary file, so that a failure leaves the previous file whole.
    // False when the program's document type is missing (nothing written) or the file cannot be written; the
    // user has been told either way.
    static bool Save(const TrendConfig& config, const CheckXML_DTD_presence& check);
    enum class LoadOutcome { Loaded, Missing, Damaged };
    struct LoadResult {
        LoadOutcome outcome;
        // Why a damaged file did not load, in the user's words.
        std::string failure;
    };
    // Reads the model's file, validated against the document type beside it (the program's own when none lies
    // there); see Read. A file that is not there is Missing, one that cannot be read or does not load Damaged.
    static LoadResult Load(TrendConfig& config, const CheckXML_DTD_presence& check);
};

} // namespace curvesheet
