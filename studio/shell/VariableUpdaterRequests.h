#pragma once
// The requests of the online-value updater, which serves them on the debugger thread, and the records they carry.
// The watch panes and the diagram documents send them through the mediator.
//
// The records point at the diagram elements that show their values, which belong to the user-interface thread:
// the updater reads and writes them only while that thread waits in its send to the updater, and every document
// has the records cleared before its elements go.

#include "common/VariableReference.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace studio {

class CFBDElement;
class CProgramDoc;

namespace VariableUpdaterRequests {
inline constexpr std::uint32_t AddElement = 0x50000001;
inline constexpr std::uint32_t UpdateRecord = 0x50000003;
inline constexpr std::uint32_t RefreshAll = 0x50000004;
inline constexpr std::uint32_t ClearAll = 0x50000005;
inline constexpr std::uint32_t QueryWatch = 0x50000007;
inline constexpr std::uint32_t AddWatch = 0x50000008;
inline constexpr std::uint32_t WriteValue = 0x50000009;
inline constexpr std::uint32_t QueryWatchList = 0x5000000B;
} // namespace VariableUpdaterRequests

// The data of QueryWatch and AddWatch; AddWatch reads only the name.
struct WatchValueQuery {
    std::string name;
    com::Variant value;
    std::int32_t found = 0;
    std::int32_t indexValue = 0;
};

// The data of QueryWatchList: AddWatch and QueryWatch of every name at one crossing between the threads, so that
// a watch grid's refresh costs the user-interface thread one wait, not two per row.
struct WatchValueList {
    std::vector<WatchValueQuery> queries;
};

// The data of WriteValue.
struct WatchValueWrite {
    std::string name;
    com::Variant value;
};

// The data of AddElement: a diagram element and the document it belongs to.
struct OnlineElementRequest {
    CFBDElement* element = nullptr;
    CProgramDoc* document = nullptr;
};

// An element that shows a record's value, with its document; neither is owned.
using OnlineValueSubscriber = std::pair<CFBDElement*, CProgramDoc*>;

struct OnlineValueRecord {
    std::string name;
    // The document's name for records of variables and constants of a diagram.
    std::string schemeName;
    common::VariableReference reference;
    std::int32_t indexValue = 0;   // the index the last read used, for indexes given by a variable
    std::int32_t outputNumber = 1; // the element's output that shows the value
    com::Variant value;
    std::set<OnlineValueSubscriber> subscribers;
};

// The data of UpdateRecord: the record to read and show, and its value read.
struct OnlineRecordUpdate {
    OnlineValueRecord* record = nullptr;
    com::Variant value;
};

} // namespace studio
