#pragma once
// A contact of an element: the 9 × 9 box through which a line attaches, on the element's left edge for an input
// and on its right edge for an output. The owner lays its contacts out; an input takes one line.

#include "fbdformat/FbdRecord.h"
#include "studio/fbd_model/FbdGeometry.h"
#include "studio/fbd_model/FbdObjectMemory.h"

#include <cstdint>
#include <string>

namespace studio {

class CFBDElement;

class CFBDContact : public FbdPooledObject {
public:
    static constexpr int32_t Size = 9;

    CFBDContact(CFBDElement* owner, bool input, int32_t number, int32_t dataType, std::string name);
    // From a stored FbdContact row.
    CFBDContact(CFBDElement* owner, const fbdformat::FbdRecord& record);
    // A copy for another element: no row, no values, not connected.
    CFBDContact(CFBDElement* owner, const CFBDContact& source);
    CFBDContact(const CFBDContact&) = delete;
    CFBDContact& operator=(const CFBDContact&) = delete;

    // Where a line attaches: the box's left edge for an input, its right edge for an output, 5 below its top.
    FbdPoint GetConnectionPoint() const;
    bool HitTest(int32_t x, int32_t y) const;
    // Fills an FbdContact record; the owner's kind and id name the owner.
    void ToRecord(fbdformat::FbdRecord& record) const;

    CFBDElement* GetOwner() const { return owner_; }
    int32_t GetKind() const;
    int32_t GetId() const { return id_; }
    void SetId(int32_t id) { id_ = id; }
    bool IsInput() const { return input_; }
    int32_t GetNumber() const { return number_; }
    int32_t GetDataType() const { return dataType_; }
    void SetDataType(int32_t dataType) { dataType_ = dataType; }
    const std::string& GetName() const { return name_; }
    const std::string& GetCurrentValue() const { return currentValue_; }
    const std::string& GetPreviousValue() const { return previousValue_; }
    // The online value: the one shown so far becomes the previous one.
    void SetValue(const std::string& text);
    // No value shown, and none to compare the next one with.
    void ClearValues();
    int32_t GetX() const { return x_; }
    int32_t GetY() const { return y_; }
    void SetPosition(int32_t x, int32_t y);
    FbdRect GetRect() const { return {x_, y_, x_ + Size, y_ + Size}; }
    bool IsConnected() const { return connected_; }
    void SetConnected(bool connected) { connected_ = connected; }

private:
    CFBDElement* owner_;
    int32_t id_ = 0;
    bool input_;
    int32_t number_;
    int32_t dataType_;
    std::string currentValue_;
    std::string previousValue_;
    std::string name_;
    int32_t x_ = 0;
    int32_t y_ = 0;
    bool connected_ = false;
};

} // namespace studio
