#pragma once
// A part of the run state or of the view state that a chart part writes:
// reached mutable from the part's non-const members and const from its
// const ones (a plain reference or pointer member would stay mutable in a
// const member). It cannot be copied or assigned, so a const member cannot
// make itself a mutable copy to write through either.

#include <type_traits>

template <class T> class Owned {
public:
    explicit Owned(T &part) : m_part(&part) {}
    Owned(const Owned &) = delete;
    Owned &operator=(const Owned &) = delete;

    T &operator*() { return *m_part; }
    const T &operator*() const { return *m_part; }
    T *operator->() { return m_part; }
    const T *operator->() const { return m_part; }

private:
    T *m_part;
};

static_assert(!std::is_copy_constructible_v<
                  Owned<int>> && !std::is_copy_assignable_v<Owned<int>> && !std::is_move_constructible_v<Owned<int>>);
