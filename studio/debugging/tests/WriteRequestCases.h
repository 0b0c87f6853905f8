#pragma once
// The writes of 42 that go the same way through the variable updater and through a watch document: the requests the
// debug manager is asked, the reads of an index variable first. Each test adds the names the two treat apart.

#include "platform/com/Variant.h"

#include <map>
#include <string>
#include <vector>

namespace studio {

struct WriteRequestCase {
    const char* name;
    bool written;
    std::vector<std::string> asked;
};

// The index variables the cases read: k and m 16-bit, n 32-bit.
inline std::map<std::string, com::Variant> WriteIndexValues() {
    return {
        {"132:k:1", com::Variant(SHORT(5))}, {"132:m:1", com::Variant(SHORT(-2))}, {"132:n:1", com::Variant(LONG(5))}};
}

inline std::vector<WriteRequestCase> CommonWriteCases() {
    return {
        {"ва3", true, {"129:512:3:-1=3/42"}},
        {"тч2", true, {"131:242:2=3/42"}},
        {"y", true, {"133:y=3/42"}},
        {"x[3]", true, {"135:x:3=3/42"}},
        {"пц[k]", true, {"132:k:1", "131:162:5=3/42"}},
        // A prefixed variable's number may be negative.
        {"пц[m]", true, {"132:m:1", "131:162:-2=3/42"}},
        {"ва[k].а1", true, {"132:k:1", "129:512:5:1=3/42"}},
        // An index that is no 16-bit integer writes nothing, but the name was one to write.
        {"ва[n]", true, {"132:n:1"}},
        {"1x", false, {}},
    };
}

} // namespace studio
