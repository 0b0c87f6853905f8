#pragma once
// The owning pointer to a COM interface: one reference per ComPtr, released on destruction.

#include "platform/com/Unknown.h"

#include <cstddef>
#include <utility>

namespace com {

template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a reference of its own; the caller keeps its reference.
    explicit ComPtr(T* pointer) : pointer_(pointer) { AddRefHeld(); }
    ComPtr(const ComPtr& other) : pointer_(other.pointer_) { AddRefHeld(); }
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    template <class U> ComPtr(const ComPtr<U>& other) : pointer_(other.Get()) { AddRefHeld(); }
    ~ComPtr() { Reset(); }

    ComPtr& operator=(const ComPtr& other) {
        ComPtr(other).Swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept {
        ComPtr(std::move(other)).Swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    T* Get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    T& operator*() const { return *pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    void Reset() {
        if (T* held = std::exchange(pointer_, nullptr))
            held->Release();
    }
    // Takes over a reference the caller owns.
    void Attach(T* pointer) {
        Reset();
        pointer_ = pointer;
    }
    // Hands the reference to the caller.
    [[nodiscard]] T* Detach() { return std::exchange(pointer_, nullptr); }
    void Swap(ComPtr& other) noexcept { std::swap(pointer_, other.pointer_); }

    // For out parameters: releases what is held and gives the slot to fill.
    T** operator&() {
        Reset();
        return &pointer_;
    }
    void** VoidOut() {
        Reset();
        return reinterpret_cast<void**>(&pointer_);
    }

    // QueryInterface for another interface of the same object.
    template <class U> HRESULT As(ComPtr<U>& other) const {
        if (!pointer_)
            return E_POINTER;
        return pointer_->QueryInterface(IidOf<U>(), other.VoidOut());
    }

    // Hands out a new reference through an out parameter, as a COM method does.
    HRESULT CopyTo(T** out) const {
        if (!out)
            return E_POINTER;
        AddRefHeld();
        *out = pointer_;
        return S_OK;
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.pointer_ == b.pointer_; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.pointer_ == nullptr; }

private:
    void AddRefHeld() const {
        if (pointer_)
            pointer_->AddRef();
    }

    T* pointer_ = nullptr;
};

} // namespace com
