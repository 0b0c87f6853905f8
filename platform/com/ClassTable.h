#pragma once
// The declarative description of the classes a server module offers. A module lists its classes
// once, and VELMOR_COM_SERVER (ServerModule.h) makes its class objects and its registration from
// that list:
//
//     const com::ClassEntry classes[] = {{
//         .clsid = CLSID_VelmorLibrarian,
//         .progId = "TAMO.VelmorLibrarian",
//         .description = "VelmorLibrarian Class",
//         .threadingModel = com::ThreadingModel::Apartment,
//         .typeLib = LIBID_VLSHELFLib,
//         .create = com::CreateObject<Librarian>,
//     }};
//     VELMOR_COM_SERVER(classes)

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

#include <string>
#include <string_view>
#include <vector>

namespace com {

// The "ThreadingModel" value of the class; None writes no value.
enum class ThreadingModel { None, Apartment, Free, Both };

struct ComponentCategory {
    CATID id;
    std::string_view description;
};

struct ClassEntry {
    CLSID clsid;
    // The version-independent ProgID; the versioned one adds VersionSuffix. Empty for none.
    std::string_view progId;
    std::string_view description;
    ThreadingModel threadingModel;
    // The component categories the class implements.
    std::vector<ComponentCategory> categories;
    // The class's type library, GUID_NULL for none.
    GUID typeLib;
    HRESULT (*create)(const IID& iid, void** object);
};

inline constexpr std::string_view VersionSuffix = ".1";

inline std::string VersionedProgId(const ClassEntry& entry) {
    return std::string(entry.progId) + std::string(VersionSuffix);
}

} // namespace com
