#pragma once
// A list of subscriptions that interface components raise to whoever listens (a container passes on the
// pointer events of its slots). Subscribing appends a (subscriber, method) pair; unsubscribing removes the
// most recent equal pair and does nothing when there is none; raising with none does nothing. Raising calls
// the subscriptions in the order they were made, over the list as it stood when the raise began, so a
// handler may subscribe or unsubscribe while it runs.
//
// A subscriber must unsubscribe before it dies (components do it in onDestroy) unless the event dies first.
#include <array>
#include <cstring>
#include <vector>

namespace grim {

template <class... Args>
class Event {
public:
    template <class C>
    void subscribe(C* subscriber, void (C::*method)(Args...)) {
        entries_.push_back(entry(subscriber, method));
    }
    template <class C>
    void unsubscribe(C* subscriber, void (C::*method)(Args...)) {
        const Entry wanted = entry(subscriber, method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (*it == wanted) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    // Drops every subscription of `subscriber`, whatever its method.
    void unsubscribeAll(const void* subscriber) {
        std::erase_if(entries_, [subscriber](const Entry& e) { return e.subscriber == subscriber; });
    }
    void raise(Args... args) const {
        if (entries_.empty()) return;
        if (entries_.size() == 1) {
            const Entry e = entries_.front();
            e.call(e.subscriber, e.method.data(), args...);
            return;
        }
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) e.call(e.subscriber, e.method.data(), args...);
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    // A member-function pointer kept as bytes, so that subscriptions of any class compare and sit in one list.
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        void* subscriber = nullptr;
        MethodBytes method{};
        void (*call)(void*, const unsigned char*, Args...) = nullptr;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    template <class C>
    static Entry entry(C* subscriber, void (C::*method)(Args...)) {
        using Method = void (C::*)(Args...);
        static_assert(sizeof(Method) <= sizeof(MethodBytes));
        Entry e;
        e.subscriber = subscriber;
        std::memcpy(e.method.data(), &method, sizeof(Method));
        e.call = [](void* s, const unsigned char* bytes, Args... a) {
            Method m;
            std::memcpy(&m, bytes, sizeof(Method));
            (static_cast<C*>(s)->*m)(a...);
        };
        return e;
    }
    std::vector<Entry> entries_;
};

} // namespace grim
