#pragma once
// Fixed arrays with the index range the game uses (seats 1..4, hand slots 1..9, tricks 1..9).
// A plain aggregate: no pointers, copied as a block. Out-of-range indexes stop debug builds.

#include <cassert>
#include <cstddef>

namespace duzo {

template <class T, int Lo, int Hi>
struct Feld {
    static_assert(Hi >= Lo);
    static constexpr int Von = Lo;
    static constexpr int Bis = Hi;
    static constexpr std::size_t Groesse = static_cast<std::size_t>(Hi - Lo + 1);

    T w[Groesse];

    constexpr T& operator[](int i) {
        assert(i >= Lo && i <= Hi);
        return w[i - Lo];
    }
    constexpr const T& operator[](int i) const {
        assert(i >= Lo && i <= Hi);
        return w[i - Lo];
    }
    constexpr T* begin() { return w; }
    constexpr T* end() { return w + Groesse; }
    constexpr const T* begin() const { return w; }
    constexpr const T* end() const { return w + Groesse; }
};

// Indexed by seat 1..4.
template <class T>
using ProSitz = Feld<T, 1, 4>;
// Indexed by KartenIndex 0..35.
template <class T>
using ProKarte = Feld<T, 0, 35>;
// Indexed by suit 0..3.
template <class T>
using ProFarbe = Feld<T, 0, 3>;

}  // namespace duzo
