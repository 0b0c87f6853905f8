#pragma once
// The boundary of a COM method: nothing thrown inside a server may reach its client.

#include "platform/com/HResult.h"

#include <type_traits>

namespace com {

// Runs a method's body and returns its HRESULT (S_OK for a body that returns nothing). Whatever the body throws
// becomes the HRESULT that `failure` returns; `failure` runs while the exception is being handled, so that it can
// rethrow it to tell the kinds of failure apart and set error information for each.
template <class Body, class Failure> HRESULT Guarded(Body&& body, Failure&& failure) {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
            body();
            return S_OK;
        } else {
            return body();
        }
    } catch (...) {
        return failure();
    }
}

} // namespace com
