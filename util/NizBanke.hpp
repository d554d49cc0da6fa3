#pragma once
// A 1-based question-bank array of fixed capacity. Slots are stored only once written, so the
// large banks cost nothing until their game loads them; an unwritten slot reads as the empty
// value. Slot 0 stays unused. A write past the capacity goes nowhere (it is logged once).

#include <cstddef>
#include <vector>

namespace niz_banke_detail {
void PrijaviPrekoracenje(std::size_t indeks, std::size_t kapacitet);
}

template <class T>
class NizBanke {
public:
    explicit NizBanke(std::size_t kapacitet) : kapacitet_(kapacitet) {}

    // The capacity, as the array's length.
    std::size_t Length() const { return kapacitet_; }

    T& operator[](std::size_t i) {
        if (i >= kapacitet_) {
            niz_banke_detail::PrijaviPrekoracenje(i, kapacitet_);
            ponor_ = T{};
            return ponor_;
        }
        if (i >= slotovi_.size()) slotovi_.resize(i + 1);
        return slotovi_[i];
    }
    const T& operator[](std::size_t i) const {
        static const T prazno{};
        return i < slotovi_.size() ? slotovi_[i] : prazno;
    }

    // Frees every slot (program state reset).
    void Isprazni() { std::vector<T>().swap(slotovi_); }
    // Slots actually held in memory.
    std::size_t Zauzeto() const { return slotovi_.size(); }

private:
    std::size_t kapacitet_;
    std::vector<T> slotovi_;
    T ponor_{};
};
