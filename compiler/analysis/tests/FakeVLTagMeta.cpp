// A stand-in for VLTagMeta beside the attribute loaders' test: a controller table of two attributes of kind
// 0x200, and no server table.

#include "interfaces/VarAttrInfo.h"

#include <cstring>

namespace {

// Only Exists looks at the kind and rejects unknown numbers. The getters treat every number other
// than 1 as attribute 5, so their answers mean something only after Exists has returned true.
class FakeControllerTable : public VLTagMeta {
public:
    bool Exists(std::int32_t kind, std::int32_t number) const override {
        // Numbers 2 to 4 are absent, so attribute 5 lies behind a gap.
        return kind == 0x200 && (number == 1 || number == 5);
    }
    std::int32_t GetType(std::int32_t, std::int32_t number) const override { return number == 1 ? 4 : 8; }
    std::int32_t GetOffset(std::int32_t, std::int32_t number) const override { return number == 1 ? 103 : 4; }
    std::int32_t GetShift(std::int32_t, std::int32_t number) const override { return number == 1 ? 0 : 3; }
    std::int32_t GetId(std::int32_t, std::int32_t number) const override { return number == 1 ? 0 : 7; }
    std::int32_t GetSize(std::int32_t, std::int32_t number) const override { return number == 1 ? 0 : 8; }
    const char* GetName(std::int32_t, std::int32_t number) const override {
        return number == 1 ? "Значение" : "Позиция";
    }
};

FakeControllerTable table;

} // namespace

// C linkage and default visibility keep the plain symbol name exported. The returned table is a
// static object, so the caller must not delete it.
extern "C" __attribute__((visibility("default"))) VLTagMeta* GetControllerDbVarAttrInfo() {
    return &table;
}

extern "C" __attribute__((visibility("default"))) VLTagMeta* GetServerDbVarAttrInfo() {
    return nullptr;
}
