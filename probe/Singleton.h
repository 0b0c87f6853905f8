#pragma once
// One shared instance of T per module, counted: the first Instance creates it, every Instance adds a reference,
// and the Release that takes the last reference destroys it. All users live on one thread (the debugger
// objects' thread), so only the count needs to be atomic. SingletonReference holds one reference for the life
// of its owner.

#include <atomic>
#include <memory>

namespace probe {

template <class T> class Singleton {
public:
    virtual ~Singleton() = default;

    // Errors of T's construction pass to the caller, and no reference is added then.
    static T& Instance() {
        if (!Holder()) {
            Holder() = std::make_unique<T>();
        }
        References().fetch_add(1);
        return *Holder();
    }

    static void Release(T& instance) {
        if (&instance == Holder().get() && References().fetch_sub(1) == 1) {
            Holder().reset();
        }
    }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& Holder() {
        static std::unique_ptr<T> holder;
        return holder;
    }
    static std::atomic<int>& References() {
        static std::atomic<int> references{0};
        return references;
    }
};

template <class T> class SingletonReference {
public:
    SingletonReference() : instance_(T::Instance()) {}
    ~SingletonReference() { T::Release(instance_); }
    SingletonReference(const SingletonReference&) = delete;
    SingletonReference& operator=(const SingletonReference&) = delete;

    T& operator*() const { return instance_; }
    T* operator->() const { return &instance_; }

private:
    T& instance_;
};

} // namespace probe
